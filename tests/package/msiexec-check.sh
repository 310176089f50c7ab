#!/usr/bin/env bash
# The package under Wine's own msiexec, in a fresh prefix of its own (the shared test prefix must never get the
# home-folder value): a silent install, then every installed file, the registry value in both plug-in editions'
# views, the Start-menu shortcuts and the installed-programs entry; the Explorer entries for PDF files, their
# commands run as Explorer runs them on two files (both end in one window of Markwell Desk, which marks them in
# one run), and the Active Setup entry that gives them to other users; Benchmate and Markwell Desk started from
# the shortcuts' targets show their versions; the simulated CorelDRAW of both editions opens
# the template and both palettes from the installed folders (version 16 from the home folder, 24 from the shared
# folder); uninstall by product code leaves nothing of the package but keeps the plug-ins that Benchmate had
# copied into the hosts. Then an older package installed into a chosen folder, a newer package that fails late
# (the failure reported, the older one removed only after InstallInitialize), the upgrade, the refusal of the older
# package over the newer one, the same package again (a maintenance run, no second product), a repair (what
# msiexec /famus asks for), and an uninstall with a rebuilt package of the same version (the same product), all in
# the chosen folder.
#   msiexec-check.sh BUILD_ROOT    (the laid-out release and the win32/win64 builds; a display for Benchmate)
set -euo pipefail
build=$(cd "${1:?usage: msiexec-check.sh BUILD_ROOT}" && pwd)
ORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
node=${ORVAN_NODE:-node}
work=$build/package-check
for needed in "$build/dist/Benchmate.exe" "$build/dist-home/Corel/Q_series.xml" "$build/win32/bin/shortcut_target.exe" \
              "$build/win32/bin/window_caption.exe" "$build/win32/bin/desk_windows.exe" "$build/win32/bin/CorelSim.exe" \
              "$build/win64/bin/CorelSim.exe"; do
  [ -f "$needed" ] || { echo "FAILED: $needed is missing (./run dist builds and lays out everything)"; exit 1; }
done
: "${DISPLAY:?FAILED: Benchmate and Markwell Desk need a display (./run test and ./run ctest start one)}"

export WINEPREFIX=$work/prefix
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
source "$ORVAN_ROOT/scripts/wine-env.sh"
ORVAN_WINE_LOG=$work/wine.log
source "$ORVAN_ROOT/scripts/demo-common.sh"
source "$ORVAN_ROOT/package/package-common.sh"
mkdir -p "$work"
wine_down  # a server that an interrupted run left on the old prefix
rm -rf "$work"
mkdir -p "$work"
trap wine_down EXIT
wine_up

failed=0
fail() { echo "FAILED: $*"; failed=1; }
started=$(date +%s)
note() { printf '[%3ds] %s\n' "$(($(date +%s) - started))" "$*"; }

# --- the packages: this version with the sample template, and an older one with a file this one no longer has
template=$ORVAN_ROOT/hosts/coreldraw/samples/flatbed_template.json
"$ORVAN_ROOT/scripts/build-package.sh" --template "$template" --out "$work/new.msi" >"$work/package.log" 2>&1
version=$(package_fact version)
publisher=$(package_fact publisher)
mkdir -p "$work/old"
cp -r "$build/dist" "$build/dist-home" "$work/old/"
echo "retired" >"$work/old/dist/Adobe/Retired.aip"
echo "<!-- older palette -->" >>"$work/old/dist-home/Corel/Q_series.xml"
"$ORVAN_ROOT/scripts/build-package.sh" --dist "$work/old/dist" --home "$work/old/dist-home" --version 0.0.1 \
  --out "$work/old.msi" >>"$work/package.log" 2>&1

# What an installation must hold, file for file: the program folder as laid out plus the home folder.
mkdir -p "$work/expected/program/Home/Templates" "$work/expected/shared"
cp -r "$build/dist/." "$work/expected/program/"
cp -r "$build/dist-home/Corel" "$work/expected/program/Home/"
cp "$template" "$work/expected/program/Home/Templates/Orvan_Q_Series.cdt"
cp -r "$build/dist-home/Corel" "$work/expected/shared/"

drive_c=$WINEPREFIX/drive_c
shared_linux="$drive_c/ProgramData/Orvan Palettes"

msi() { wine msiexec "$@" </dev/null >>"$ORVAN_WINE_LOG" 2>&1; }
reg_value() {  # reg_value VIEW KEY NAME: the value's data, empty when missing; NAME "(Default)": the key's own
  local which=(/v "$3")
  [ "$3" = "(Default)" ] && which=(/ve)
  wine reg query "$2" "${which[@]}" /reg:"$1" </dev/null 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$3 *REG_[A-Z_]* *//p"
}
same_tree() {  # same_tree WHAT EXPECTED INSTALLED
  diff -r "$2" "$3" >"$work/diff.txt" 2>&1 || { fail "$1 differs from its sources:"; sed 's/^/  /' "$work/diff.txt"; }
}
start_menu() {  # the package's Start-menu folder as a Linux path, from the installation's log
  local menu
  menu=$(package_menu_folder "$1") && linux_path "$menu"
}

# --- 1. a silent install into the default folder
note "install"
folder='C:\Program Files (x86)\Orvan Cutbench'
msi /i "$(winpath "$work/new.msi")" /qn /l*v "$(winpath "$work/install.log")" || { fail "msiexec /i ended with $?"; exit 1; }
folder_linux="$drive_c/Program Files (x86)/Orvan Cutbench"
same_tree "the installed program folder" "$work/expected/program" "$folder_linux"
same_tree "the shared palette folder" "$work/expected/shared" "$shared_linux"

# Tablebar reads HKLM\SOFTWARE\Orvan\Cutbench, then SOFTWARE\Wow6432Node\...: the 32-bit edition finds it at
# once in its view, the 64-bit edition by the second lookup.
[ "$(reg_value 32 'HKLM\SOFTWARE\Orvan\Cutbench' HomeDir)" = "$folder\\Home" ] ||
  fail "HomeDir in the 32-bit view is \"$(reg_value 32 'HKLM\SOFTWARE\Orvan\Cutbench' HomeDir)\", not $folder\\Home"
[ "$(reg_value 64 'HKLM\SOFTWARE\Wow6432Node\Orvan\Cutbench' Homedir)" = "$folder\\Home" ] ||
  fail "the 64-bit plug-in's lookup SOFTWARE\\Wow6432Node\\Orvan\\Cutbench finds no HomeDir"

menu=$(start_menu "$work/install.log")
declare -A targets=()
# Each Start-menu entry and its program: "Markwell" opens the window, the program for people.
for entry in Benchmate:Benchmate.exe Markwell:MarkwellDesk.exe; do
  program=${entry%%:*}
  if [ -f "$menu/$program.lnk" ]; then
    targets[$program]=$(wine "$build/win32/bin/shortcut_target.exe" "$(winpath "$menu/$program.lnk")" </dev/null 2>&1 | tr -d '\r' | head -1)
    [ "${targets[$program]}" = "$folder\\${entry#*:}" ] ||
      fail "the Start-menu shortcut $program leads to \"${targets[$program]}\""
  else
    fail "no Start-menu shortcut $menu/$program.lnk"
  fi
done

# --- the Explorer entries for PDF files
note "the Explorer entries: Send To and the right-click entry, run as Explorer runs them on two files"
pdf_verb='HKLM\SOFTWARE\Classes\SystemFileAssociations\.pdf\shell\OrvanMarkwell'
sendto_folder=$(package_log_folder "$work/install.log" SendToFolder)
sendto_link=$(linux_path "$sendto_folder\\Orvan Markwell.lnk")
# two_pdfs FOLDER: two one-page PDF files there, unmarked.
two_pdfs() {
  rm -rf "$1" && mkdir -p "$1"
  /usr/bin/python3 - "$1" <<'PY'
import sys
for name in ("first sheet", "second sheet"):
    content = b"0 0 1 rg 60 60 300 177 re f"
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 297] /Contents 4 0 R >>",
               b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content)]
    out, offsets = b"%PDF-1.4\n", []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % at for at in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%EOF\n" % (len(objects) + 1, xref)
    open(f"{sys.argv[1]}/{name}.pdf", "wb").write(out)
PY
}
# one_window WHAT FOLDER PIDS...: the starts end in one window of Markwell Desk that marked both files, each
# beside itself, in one run; the window is closed and every start has ended.
one_window() {
  local what=$1 dir=$2 sheet pid seen expected
  shift 2
  # The starts of a right-click race for the window: the files come in either order.
  seen=$(wine "$build/win32/bin/desk_windows.exe" 90000 </dev/null 2>>"$ORVAN_WINE_LOG" | tr -d '\r' |
         { IFS= read -r window && echo "$window"; sort; })
  expected=$(printf 'window Markwell Desk %s\nfirst sheet.pdf | Marked | %s\nsecond sheet.pdf | Marked | %s' "$version" \
             "$(winpath "$dir/first sheet-marks.pdf")" "$(winpath "$dir/second sheet-marks.pdf")")
  [ "$seen" = "$expected" ] || fail "$what on two files: the window showed"$'\n'"$seen"$'\n'"instead of"$'\n'"$expected"
  for sheet in "first sheet" "second sheet"; do
    [ -s "$dir/$sheet-marks.pdf" ] || fail "$what: $sheet.pdf was not marked"
  done
  for pid in "$@"; do
    for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$pid" 2>/dev/null; then
      fail "$what: a start of Markwell Desk still runs"
      kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
}
if [ -f "$sendto_link" ]; then
  mapfile -t sendto < <(wine "$build/win32/bin/shortcut_target.exe" "$(winpath "$sendto_link")" </dev/null 2>&1 | tr -d '\r')
  [ "${sendto[0]:-}" = "$folder\\MarkwellDesk.exe" ] || fail "Send To > Orvan Markwell leads to \"${sendto[0]:-}\""
  [ "${sendto[2]:-}" = "--mark" ] || fail "Send To > Orvan Markwell gives the arguments \"${sendto[2]:-}\", not --mark"
  # Explorer drops the whole selection on the shortcut: its program starts once, with the shortcut's arguments
  # and every file on the command line.
  two_pdfs "$work/sendto"
  wine "${sendto[0]}" ${sendto[2]:-} "$(winpath "$work/sendto/first sheet.pdf")" "$(winpath "$work/sendto/second sheet.pdf")" \
    </dev/null >>"$ORVAN_WINE_LOG" 2>&1 &
  one_window "Send To" "$work/sendto" $!
else
  fail "no Send To entry $sendto_link"
fi
[ "$(reg_value 64 "$pdf_verb" MUIVerb)" = "Add registration marks" ] ||
  fail "the right-click entry of PDF files is \"$(reg_value 64 "$pdf_verb" MUIVerb)\", not \"Add registration marks\""
[ "$(reg_value 64 "$pdf_verb" MultiSelectModel)" = Player ] || fail "the right-click entry is not offered for several files"
verb_command=$(reg_value 64 "$pdf_verb\\command" "(Default)")
if [ "$verb_command" = "\"$folder\\MarkwellDesk.exe\" --mark \"%1\"" ]; then
  # A command-line verb: Explorer starts the command once for each selected file, with %1 replaced by its path,
  # one start right after the other.
  two_pdfs "$work/verb"
  starts=()
  for sheet in "first sheet" "second sheet"; do
    command=${verb_command//%1/$(winpath "$work/verb/$sheet.pdf")}
    eval "set -- $(sed 's/\\/\\\\/g' <<<"$command")"
    wine "$@" </dev/null >>"$ORVAN_WINE_LOG" 2>&1 &
    starts+=($!)
  done
  one_window "the right-click entry" "$work/verb" "${starts[@]}"
else
  fail "the right-click entry runs \"$verb_command\""
fi
# Another user of the workstation gets the per-user entries from Active Setup at the next logon: its command,
# run with that user's entries missing, puts them back.
active_setup="HKLM\\SOFTWARE\\Microsoft\\Active Setup\\Installed Components\\$(package_product_code "$(package_upgrade_code)" "$version")"
stub=$(reg_value 32 "$active_setup" StubPath)
[ "$(reg_value 32 "$active_setup" Version)" = "${version//./,}" ] || fail "the Active Setup entry's version is not ${version//./,}"
if [[ $stub == "msiexec.exe /i {"*"} REINSTALL=ALL REINSTALLMODE=us /qn" ]]; then
  rm -f "$sendto_link"
  wine reg delete 'HKCU\Software\Orvan\Cutbench' /f </dev/null >/dev/null 2>&1
  read -ra stub_words <<<"$stub"
  wine "${stub_words[@]}" </dev/null >>"$ORVAN_WINE_LOG" 2>&1 || fail "the Active Setup command \"$stub\" ended with $?"
  [ -f "$sendto_link" ] || fail "the Active Setup command did not give the user the Send To entry"
  [ "$(reg_value 64 'HKCU\Software\Orvan\Cutbench' SendTo)" = 0x1 ] || fail "the Active Setup command left the user's key path out"
else
  fail "the Active Setup entry runs \"$stub\""
fi

mapfile -t found < <(package_entries)
if [ ${#found[@]} -ne 1 ]; then
  fail "${#found[@]} installed-programs entries after the install"
else
  entry=${found[0]}
  for expected in "Publisher=$publisher" "DisplayVersion=$version" "InstallLocation=$folder\\"; do
    [ "$(reg_value 32 "$entry" "${expected%%=*}")" = "${expected#*=}" ] ||
      fail "the entry's ${expected%%=*} is \"$(reg_value 32 "$entry" "${expected%%=*}")\", not \"${expected#*=}\""
  done
  [[ $(reg_value 32 "$entry" HelpLink) == https://* ]] || fail "the entry has no help link"
  [[ $(reg_value 32 "$entry" Comments) == *"Benchmate copied into Illustrator and CorelDRAW stay"* ]] ||
    fail "the entry's comments do not say that the host plug-ins stay"
  product=${entry##*\\}
  icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s /reg:64 </dev/null 2>/dev/null | tr -d '\r' |
         sed -n 's/^ *ProductIcon *REG_SZ *//p' | grep -F "$product" | head -1)
  if [ -z "$icon" ] || ! cmp -s "$(linux_path "$icon")" "$build/dist/Benchmate.exe"; then
    fail "the entry's icon \"$icon\" is not Benchmate's"
  fi
fi

# --- Benchmate and Markwell Desk from the shortcuts' targets: their captions carry the version (Benchmate's from
# VersionInfo.dll beside it)
note "Benchmate and Markwell Desk from the Start-menu shortcuts; the console Markwell.exe beside them"
# started_caption PROGRAM CLASS: the caption of the program's window, which is then closed.
started_caption() {
  local started
  wine "$1" </dev/null >>"$ORVAN_WINE_LOG" 2>&1 &
  started=$!
  wine "$build/win32/bin/window_caption.exe" "$2" 60000 </dev/null 2>&1 | tr -d '\r' | tail -1
  for _ in $(seq 1 100); do kill -0 "$started" 2>/dev/null || break; sleep 0.2; done
  kill "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
}
if [ -n "${targets[Benchmate]:-}" ]; then
  caption=$(started_caption "${targets[Benchmate]}" TPluginForm)
  [ "$caption" = "Orvan Cutbench $version.0" ] || fail "the installed Benchmate's caption is \"$caption\""
fi
if [ -n "${targets[Markwell]:-}" ]; then
  caption=$(started_caption "${targets[Markwell]}" OrvanMarkwellDesk)
  [ "$caption" = "Markwell Desk $version" ] || fail "the window of the Start-menu entry Markwell is \"$caption\""
fi
said=$(wine "$folder\\Markwell.exe" --version </dev/null 2>&1 | tr -d '\r' | tail -1)
[ "$said" = "Markwell $version" ] || fail "the installed Markwell.exe --version says \"$said\""

# --- the simulated CorelDRAW, both editions, with the installed plug-ins and the installed home folder
# Benchmate copies each edition's Tablebar.cpg with the toolbar icons into the host's plug-in folder; the copies
# here are made the same way, from the installed program folder, and must outlive the package's uninstall.
host_32="$drive_c/Program Files (x86)/Corel/CorelDRAW Graphics Suite X6/Draw/Plugins"
host_64="$drive_c/Program Files/Corel/CorelDRAW Graphics Suite 2022/Draw/Plugins64"
mkdir -p "$host_32" "$host_64"
cp "$folder_linux/Corel/plugin/Win32/Tablebar.cpg" "$folder_linux"/Corel/plugin/*.ico "$host_32/"
cp "$folder_linux/Corel/plugin/x64/Tablebar.cpg" "$folder_linux"/Corel/plugin/*.ico "$host_64/"
# corel EDITION HOST-PLUGIN-FOLDER VERSION PALETTE-FOLDER: the start-up event opens both palettes from the folder
# that the version uses; the template command opens the home folder's template.
corel() {
  local edition=$1 plugins=$2 v=$3 palettes=$4 dump=$work/corel-$1-$3.json seen want
  wine "$build/$edition/bin/CorelSim.exe" --plugin "$(winpath "$plugins/Tablebar.cpg")" --version "$v" \
    --event started --event command:LoadNewTemplate --dump "$(winpath "$dump")" </dev/null >>"$ORVAN_WINE_LOG" 2>&1 ||
    { fail "CorelDRAW $v ($edition) ended with an error"; return; }
  seen=$("$node" -e '
    const d = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    for (const p of d.palettesOpened) console.log("palette " + p);
    for (const t of d.documentsFromTemplates) console.log("template " + t);
    for (const m of d.dialogs.concat(d.hostErrors)) console.log("message " + JSON.stringify(m));' "$dump")
  want=$(printf 'palette %s\\Corel\\Q_series.xml\npalette %s\\Corel\\Q_series_CutContour.xml\ntemplate %s\\Home\\Templates\\Orvan_Q_Series.cdt' \
         "$palettes" "$palettes" "$folder")
  [ "${seen,,}" = "${want,,}" ] || fail "CorelDRAW $v ($edition) gave"$'\n'"$seen"$'\n'"instead of"$'\n'"$want"
}
note "the simulated CorelDRAW, 32-bit and 64-bit, versions 16 and 24"
for edition in win32 win64; do
  plugins=host_${edition#win}
  corel "$edition" "${!plugins}" 16 "$folder\\Home"
  corel "$edition" "${!plugins}" 24 'C:\ProgramData\Orvan Palettes'
done

# --- uninstall: nothing of the package stays, but a plug-in that Benchmate had copied into a host stays
# left_behind PROGRAM-FOLDER MENU-FOLDER: fails for each thing of the package still there.
left_behind() {
  local view
  [ ! -e "$1" ] || fail "the program folder $1 is still there: $(cd "$1" && find . | head -5 | tr '\n' ' ')"
  [ ! -e "$shared_linux" ] || fail "the shared palette folder is still there"
  [ -n "$2" ] && [ ! -e "$2" ] || fail "the Start-menu folder \"$2\" is still there"
  [ ! -e "$sendto_link" ] || fail "the Send To entry is still there"
  for view in 32 64; do
    for key in 'HKLM\SOFTWARE\Orvan\Cutbench' "$pdf_verb" "$active_setup" 'HKCU\Software\Orvan\Cutbench'; do
      if wine reg query "$key" /reg:$view </dev/null >/dev/null 2>&1; then
        fail "the key $key is still in the $view-bit view"
      fi
    done
  done
  [ -z "$(package_entries)" ] || fail "an installed-programs entry is still there"
  if wine reg query 'HKLM\Software\Classes\Installer\Products' /s /reg:64 </dev/null 2>/dev/null | tr -d '\r' |
     grep -q '^ *ProductName *REG_SZ *Orvan Cutbench$'; then
    fail "Windows Installer still has the product registered"
  fi
}
note "uninstall by product code"
msi /x "${product:-none}" /qn /l*v "$(winpath "$work/uninstall.log")" || fail "msiexec /x {product} ended with $?"
left_behind "$folder_linux" "$menu"
for edition in Win32:host_32 x64:host_64; do
  plugins=${edition#*:}
  cmp -s "${!plugins}/Tablebar.cpg" "$build/dist/Corel/plugin/${edition%%:*}/Tablebar.cpg" ||
    fail "the ${edition%%:*} plug-in that Benchmate had copied into CorelDRAW went with the package"
done

# --- 2. the older package in a folder of the administrator's choice, upgraded: the folder is kept throughout
note "the older package into C:\\Tools\\Cutbench, then this one over it"
msi /i "$(winpath "$work/old.msi")" /qn /l*v "$(winpath "$work/old.log")" INSTALLDIR='C:\Tools\Cutbench\' ||
  fail "installing the older package ended with $?"
program_linux=$drive_c/Tools/Cutbench
[ -f "$program_linux/Adobe/Retired.aip" ] || fail "the older package did not install into $program_linux"

# A newer package that fails late, after its files are in place: on Windows the older version, removed inside the
# newer one's transaction, comes back with the rollback. Wine's msiexec removes an older product at once, outside
# the transaction (RemoveExistingProducts runs a separate uninstall there), so its rollback cannot bring it back:
# here the failure must be reported, the removal must come after InstallInitialize, and nothing of the failed
# version may stay registered; the table check package.tables holds the placement that Windows relies on.
note "a newer package that fails after InstallFiles"
"$ORVAN_ROOT/scripts/build-package.sh" --template "$template" --out "$work/failing.msi" >>"$work/package.log" 2>&1
# A deferred program (type 34, 1024: in the script) that ends with 1, right after InstallFiles (4000).
msibuild "$work/failing.msi" \
  -q "INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('FailLate', 1058, 'INSTALLDIR', '[SystemFolder]cmd.exe /c exit 1')" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('FailLate', 4001)"
failed_late=0
msi /i "$(winpath "$work/failing.msi")" /qn /l*v "$(winpath "$work/failing.log")" || failed_late=$?
[ $failed_late != 0 ] || fail "the package that fails late reported success"
order=$(tr -d '\r' <"$work/failing.log" | sed -n 's/^Action start [0-9:]*: \(InstallInitialize\|RemoveExistingProducts\|InstallFiles\|FailLate\)\.$/\1/p' | head -4 | tr '\n' ' ')
[ "$order" = "InstallInitialize RemoveExistingProducts InstallFiles FailLate " ] ||
  fail "the failing package ran \"$order\" instead of InstallInitialize, RemoveExistingProducts, InstallFiles, FailLate"
for entry in $(package_entries); do
  [ "$(reg_value 32 "$entry" DisplayVersion)" != "$version" ] || fail "the failed version $version stayed registered"
done
# The older version again, for the upgrade below (Wine has removed it).
msi /i "$(winpath "$work/old.msi")" /qn /l*v "$(winpath "$work/old-again.log")" INSTALLDIR='C:\Tools\Cutbench\' ||
  fail "installing the older package again ended with $?"

note "this package over the older one: an upgrade"
msi /i "$(winpath "$work/new.msi")" /qn /l*v "$(winpath "$work/upgrade.log")" || fail "the upgrade ended with $?"
same_tree "the upgraded program folder" "$work/expected/program" "$program_linux"
same_tree "the upgraded shared palette folder" "$work/expected/shared" "$shared_linux"
mapfile -t found < <(package_entries)
[ ${#found[@]} -eq 1 ] || fail "${#found[@]} installed-programs entries after the upgrade"
[ "$(reg_value 32 "${found[0]:-none}" DisplayVersion)" = "$version" ] || fail "the entry after the upgrade is not version $version"
[ "$(reg_value 32 'HKLM\SOFTWARE\Orvan\Cutbench' HomeDir)" = 'C:\Tools\Cutbench\Home' ] ||
  fail "HomeDir after the upgrade is \"$(reg_value 32 'HKLM\SOFTWARE\Orvan\Cutbench' HomeDir)\""

note "the older package over this one is refused"
refused=0
msi /i "$(winpath "$work/old.msi")" /qn /l*v "$(winpath "$work/downgrade.log")" || refused=$?
# 1603, the installation failed; Wine hands it on as a Linux exit status, its low byte 67.
[ $refused = $((1603 & 255)) ] || fail "installing the older package over this one ended with $refused, not 1603 (refused)"
# Wine's msiexec writes no launch-condition text into a silent install's log; the refusing condition and its
# message come from the package itself.
msiinfo export "$work/old.msi" LaunchCondition | tr -d '\r' |
  grep -q $'^Installed OR NOT ORVAN_NEWER_FOUND\tA newer version of Orvan Cutbench is already installed' ||
  fail "the older package has no clear message for a refused downgrade"
[ ! -e "$program_linux/Adobe/Retired.aip" ] || fail "the refused downgrade installed its files"
[ "$(package_entries | wc -l)" = 1 ] || fail "the refused downgrade added an entry"

note "this package again: a maintenance run of the installed product, no second one"
msi /i "$(winpath "$work/new.msi")" /qn /l*v "$(winpath "$work/again.log")" || fail "installing the same package again ended with $?"
[ "$(package_entries)" = "${found[0]:-none}" ] || fail "installing the same package again changed the entries: $(package_entries)"

# Wine's msiexec has no /f (with a package it looks the package up as a product code); the same repair is asked
# for with the properties that /famus stands for.
note "a repair (msiexec /famus, here REINSTALL=ALL REINSTALLMODE=amus) restores deleted and damaged files"
rm -f "$program_linux/Home/Corel/Q_series.xml" "$program_linux/Benchmate.exe"
echo "damaged" >"$shared_linux/Corel/Q_series_CutContour.xml"
msi /i "$(winpath "$work/new.msi")" REINSTALL=ALL REINSTALLMODE=amus /qn /l*v "$(winpath "$work/repair.log")" ||
  fail "the repair ended with $?"
same_tree "the repaired program folder" "$work/expected/program" "$program_linux"
same_tree "the repaired shared palette folder" "$work/expected/shared" "$shared_linux"
[ "$(package_entries | wc -l)" = 1 ] || fail "the repair added an entry"

note "a rebuilt package of the same version is the same product: msiexec /x with it uninstalls"
"$ORVAN_ROOT/scripts/build-package.sh" --template "$template" --out "$work/rebuilt.msi" >>"$work/package.log" 2>&1
msi /x "$(winpath "$work/rebuilt.msi")" /qn /l*v "$(winpath "$work/uninstall2.log")" || fail "msiexec /x rebuilt.msi ended with $?"
left_behind "$program_linux" "$(start_menu "$work/upgrade.log")"

note "done"
[ $failed = 0 ] && echo "the package installs, upgrades, reports a failed upgrade, refuses a downgrade, repairs and uninstalls cleanly"
exit $failed
