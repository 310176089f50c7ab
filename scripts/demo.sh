#!/usr/bin/env bash
# The main job's demo, from the package to marks: a sample workstation in a fresh Wine prefix, the Windows
# Installer package installed silently, Benchmate.exe started from its Start-menu shortcut pressing "&Full
# Installation" in its real window, then the simulated Illustrator and CorelDRAW drawing with the plug-in files
# the installer put into their folders, and at the end the package uninstalled again. Everything lands in out/,
# with out/index.html.
#   scripts/demo.sh [PDF...]   (./run demo lays out dist/ and starts the display first; Markwell marks the PDF
#                               files given besides its own sample)
set -euo pipefail
ORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
given_pdfs=()
for pdf in "$@"; do
  [ -f "$pdf" ] || { echo "demo: $pdf is no file" >&2; exit 2; }
  given_pdfs+=("$(realpath "$pdf")")
done
cd "$ORVAN_ROOT"
# Wine's menu builder would turn the package's Start-menu shortcut into a launcher in this machine's own menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
source scripts/wine-env.sh
: "${DISPLAY:?a display is needed (./run demo starts one)}"
build=$ORVAN_BUILD_ROOT
out=$ORVAN_ROOT/out
[ -f "$build/dist/Benchmate.exe" ] || { echo "demo: $build/dist/Benchmate.exe is missing; run ./run dist first" >&2; exit 1; }
[ -f "$build/win32/bin/shortcut_target.exe" ] || { echo "demo: $build/win32/bin/shortcut_target.exe is missing; build win32 first" >&2; exit 1; }

# A prefix of its own, new each time, so the demo shows what a fresh machine does.
export WINEPREFIX=$build/demo-prefix
ORVAN_WINE_LOG=$build/demo-wine.log
trap wine_down EXIT

started=$(date +%s)
total=11
n=0
step() {
  n=$((n + 1))
  printf '[%d/%d %3ds] %s\n' "$n" "$total" "$(($(date +%s) - started))" "$*"
}
source "$ORVAN_ROOT/scripts/demo-common.sh"
source "$ORVAN_ROOT/package/package-common.sh"
drive_c=$WINEPREFIX/drive_c

step "A fresh Wine prefix in $WINEPREFIX"
wine_down
rm -rf "$WINEPREFIX" "$out"
mkdir -p "$out/package" "$out/installer" "$out/illustrator" "$out/coreldraw"
wine_up

step "The sample workstation: Illustrator CC 2019 64-bit with its 32-bit twin, CS5.1, 2026, CorelDRAW X6, 2018, 2022, 2025"
# CorelDRAW 2025 runs the simulated CorelDRAW as its CorelDRW.exe, so the plug-in finds its icons as it
# would on a designer's PC; Illustrator 2026 runs the simulated Illustrator as its Illustrator.exe.
description=$build/demo-workstation.json
cat >"$description" <<JSON
{
  "root": "C:\\\\",
  "scribo": true,
  "illustrator": [
    {"version": "23", "bits": 64, "twin": true},
    {"version": "15.1", "bits": 32},
    {"version": "30", "bits": 64,
     "files": [{"from": "$(winpath "$build/win64/bin/ai_host.exe" | sed 's/\\/\\\\/g')", "to": "Support Files\\\\Contents\\\\Windows\\\\Illustrator.exe"}]}
  ],
  "corel": [
    {"version": "16", "bits": 32},
    {"version": "20", "bits": 64},
    {"version": "24", "bits": 64},
    {"version": "26", "bits": 64,
     "files": [{"from": "$(winpath "$build/win64/bin/CorelSim.exe" | sed 's/\\/\\\\/g')", "to": "Programs64\\\\CorelDRW.exe"}]}
  ],
  "programFolder": false
}
JSON

step "The package, built with the sample flatbed template, installed silently: msiexec /i /qn /l*v"
# A package of its own: the release's package beside dist/ has no template.
version=$(package_fact version)
package=$build/demo-package/OrvanCutbench-$version.msi
scripts/build-package.sh --template hosts/coreldraw/samples/flatbed_template.json --out "$package" >/dev/null
msiexec_logged() {  # msiexec_logged LOG ARGS...: msiexec silently with a verbose log; prints its exit code
  local log=$1 rc=0
  shift
  wine msiexec "$@" /qn /l*v "$(winpath "$log")" </dev/null >>"$ORVAN_WINE_LOG" 2>&1 || rc=$?
  echo "$rc"
}
installed=$(msiexec_logged "$out/package/install.log" /i "$(winpath "$package")")
[ "$installed" = 0 ] || { echo "demo: msiexec /i ended with $installed (log: $out/package/install.log)" >&2; exit 1; }
entry_of_package() {  # the installed-programs entry of Orvan Cutbench, as "reg query" shows it
  package_entries | while IFS= read -r key; do
    wine reg query "$key" /reg:32 </dev/null 2>/dev/null | tr -d '\r'
  done
}
{
  echo "msiexec /i $(basename "$package") /qn /l*v install.log -> exit code $installed"
  tr -d '\r' <"$out/package/install.log" |
    grep -E '^Property\(S\): (ProductName|ProductVersion|Manufacturer|INSTALLDIR|CommonAppDataFolder|ProgramMenuFolder) =|Action ended .*: (InstallFiles|WriteRegistryValues|CreateShortcuts|RegisterProduct|INSTALL)\.' |
    awk '!seen[$0]++' | sed 's/^/    /'
  echo "HKLM\\SOFTWARE\\Orvan\\Cutbench (32-bit view):"
  wine reg query 'HKLM\SOFTWARE\Orvan\Cutbench' /reg:32 </dev/null 2>/dev/null | tr -d '\r' | grep REG_ | sed 's/^ */    /'
  echo "Explorer's right-click entry for PDF files:"
  wine reg query 'HKLM\SOFTWARE\Classes\SystemFileAssociations\.pdf\shell\OrvanMarkwell' /s /reg:64 </dev/null 2>/dev/null |
    tr -d '\r' | grep -E 'REG_|^HKEY' | sed 's/^ */    /'
  sendto=$(package_log_folder "$out/package/install.log" SendToFolder)
  echo "Send To: $sendto\\Orvan Markwell.lnk $([ -f "$(linux_path "$sendto\\Orvan Markwell.lnk")" ] && echo present || echo MISSING)"
} >"$out/package/install-summary.txt"
entry_of_package >"$out/package/entry.txt"
sed 's/^/    /' "$out/package/install-summary.txt"

step "Benchmate.exe from its Start-menu shortcut: every page, \"&Full Installation\", the report and the About dialog"
menu=$(package_menu_folder "$out/package/install.log")
shortcut=$(linux_path "$menu\\Benchmate.lnk")
[ -f "$shortcut" ] || { echo "demo: the package made no Start-menu shortcut $shortcut" >&2; exit 1; }
target=$(wine "$build/win32/bin/shortcut_target.exe" "$(winpath "$shortcut")" </dev/null 2>/dev/null | tr -d '\r' | head -1)
program_folder=$(dirname "$(linux_path "$target")")
echo "    the shortcut leads to $target"
echo "$target" >"$out/package/shortcut-target.txt"
scripts/demo-installer.sh "$build" "$out/installer" --workstation "$description" --program-folder "$program_folder" --keep \
  >"$out/installer/log.txt"

step "The host folders after the installation"
host_folders() {
  for folder in "Program Files/Adobe" "Program Files (x86)/Adobe" "Program Files/Corel" "Program Files (x86)/Corel"; do
    [ -d "$drive_c/$folder" ] || continue
    (cd "$drive_c" && find "$folder" -type f \( -name 'Markwell*' -o -name 'Q_series*' -o -name '*.cpg' -o -name '*.ico' \) \
      -printf 'C:/%p  %s bytes\n' | sort)
  done
}
host_folders | sed 's|/|\\|g' >"$out/host-folders.txt"
cat "$out/host-folders.txt" | sed 's/^/    /'

find_installed() { (cd "$drive_c" && find . -path "*$1" -print -quit | sed 's|^\./||'); }
ai64=$(find_installed "Program Files/Adobe/Adobe Illustrator 2026/*/MarkwellCC2018.aip")
ai64_host=$(find_installed "Program Files/Adobe/Adobe Illustrator 2026/*/Illustrator.exe")
ai32=$(find_installed "Adobe Illustrator CS5.1/*/MarkwellCS1.aip")
cpg=$(find_installed "CorelDRAW Graphics Suite 2025/Draw/Plugins64/Tablebar.cpg")
for found in ai64 ai64_host ai32 cpg; do
  [ -n "${!found}" ] || { echo "demo: the installer left no plug-in for $found in the host folders" >&2; exit 1; }
done

step "The simulated Illustrator, both editions, both commands, with the plug-ins installed into Illustrator 2026 and CS5.1"
scripts/demo-illustrator.sh "$build" "$out/illustrator" --plugin64 "$drive_c/$ai64" --plugin32 "$drive_c/$ai32" \
  --host64 "$drive_c/$ai64_host" >"$out/illustrator/log.txt"

step "The simulated CorelDRAW 2025 (26) with the installed Tablebar.cpg: marks, marks with squares, Publish PDF, the template"
corel_root=$drive_c/${cpg%/Draw/Plugins64/Tablebar.cpg}
scripts/demo-coreldraw.sh "$build" "$out/coreldraw" --installed "$corel_root" --version 26 \
  >"$out/coreldraw/log.txt"

step "Markwell: a sample PDF marked with the program folder's Markwell.exe (out/markwell/, when the build has it)"
# ---- Markwell: its own demo script writes out/markwell/section.html, which the page includes.
if [ -x scripts/demo-markwell.sh ]; then
  scripts/demo-markwell.sh "$build" "$out/markwell" ${given_pdfs[@]+"${given_pdfs[@]}"} >"$out/markwell.log"
  echo "    out/markwell/section.html"
fi
# ---- end of Markwell

step "Uninstall: msiexec /x /qn; the package's files go, the plug-ins Benchmate copied into the hosts stay"
removed=$(msiexec_logged "$out/package/uninstall.log" /x "$(winpath "$package")")
{
  echo "msiexec /x $(basename "$package") /qn /l*v uninstall.log -> exit code $removed"
  for left in "${target%\\*}" 'C:\ProgramData\Orvan Palettes' "$menu"; do
    if [ -e "$(linux_path "$left")" ]; then
      echo "    still there: $left"
    else
      echo "    removed: $left"
    fi
  done
  if wine reg query 'HKLM\SOFTWARE\Orvan\Cutbench' /reg:32 </dev/null >/dev/null 2>&1; then
    echo "    still there: HKLM\SOFTWARE\Orvan\Cutbench"
  else
    echo "    removed: HKLM\SOFTWARE\Orvan\Cutbench"
  fi
  if [ -n "$(entry_of_package)" ]; then echo "    still there: the installed-programs entry"; else echo "    removed: the installed-programs entry"; fi
  echo "The plug-ins in the host folders after the uninstall:"
  host_folders | sed 's|/|\\|g; s/^/    /'
} >"$out/package/uninstall.txt"
sed 's/^/    /' "$out/package/uninstall.txt"
[ "$removed" = 0 ] || { echo "demo: msiexec /x ended with $removed" >&2; exit 1; }

step "out/index.html"
scripts/demo-page.sh "$out" "$(($(date +%s) - started))"

step "Done in $(($(date +%s) - started)) s. Open $out/index.html"
