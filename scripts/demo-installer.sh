#!/usr/bin/env bash
# Screenshots of Benchmate.exe on the sample workstation: each page of the main window, the report after a
# full installation and the About dialog, then the two pages of check boxes again on a screen of 144 dots per
# inch (150 %), as PNG files in the out folder.
#   scripts/demo-installer.sh BUILD_ROOT OUT_FOLDER [--workstation FILE.json] [--program-folder DIR] [--keep]
# --workstation: another sample description; --program-folder: run the Benchmate.exe that is already in that
# folder (a Linux path, e.g. build/dist/) instead of copying the build's into the sample's program folder;
# --keep: leave the workstation laid out, with what the installer copied, for what comes next.
# The caller has a display and a wineserver up (scripts/wine-env.sh: xvfb_up, wine_up).
set -euo pipefail
ORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVAN_ROOT/scripts/demo-common.sh"
demo_folders "$@"
shift 2
description=$ORVAN_ROOT/hosts/workstation/demo_workstation.json
program_folder=
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --workstation) description=$2; shift 2 ;;
    --program-folder) program_folder=$(cd "$2" && pwd); shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "demo-installer: unknown option $1" >&2; exit 2 ;;
  esac
done
bin=$build/win32/bin
: "${DISPLAY:?a display is needed}" "${WINEPREFIX:?a Wine prefix is needed}"
for needed in Benchmate.exe VersionInfo.dll workstation.exe benchmate_demo.exe; do
  [ -f "$bin/$needed" ] || { echo "demo-installer: $bin/$needed is missing; build win32 first" >&2; exit 1; }
done

sample=$(winpath "$description")
program='C:\Program Files (x86)\Orvan\Benchmate'
program_linux="$WINEPREFIX/drive_c/Program Files (x86)/Orvan/Benchmate"
if [ -n "$program_folder" ]; then
  program=$(winpath "$program_folder")
  program_linux=
fi
demo() { wine "$bin/benchmate_demo.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

# Window frames in the pictures; the setting goes again at the end.
wine_draws_frames on

# The screen's dots per inch, where Windows keeps it and where Wine's font code reads it: programs started
# afterwards lay themselves out for it. screen_dpi N sets it; screen_dpi with no argument puts back what was there.
dpi_keys=('HKCU\Control Panel\Desktop' 'HKCU\Software\Wine\Fonts'
          'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts')
dpi_before=()
screen_dpi() {
  local i key old
  for i in "${!dpi_keys[@]}"; do
    key=${dpi_keys[$i]}
    if [ $# -gt 0 ]; then
      old=$(wine reg query "$key" /v LogPixels </dev/null 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_DWORD *//p' || true)
      dpi_before[$i]=${old:-none}
      wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
    elif [ "${dpi_before[$i]:-none}" = none ]; then
      wine reg delete "$key" /v LogPixels /f </dev/null >/dev/null 2>&1 || true
    else
      wine reg add "$key" /v LogPixels /t REG_DWORD /d "$((dpi_before[$i]))" /f </dev/null >/dev/null 2>&1
    fi
  done
}

benchmate_pid=
stop_benchmate() {
  if [ -n "$benchmate_pid" ]; then
    demo close >/dev/null || true
    wait "$benchmate_pid" 2>/dev/null || true
    benchmate_pid=
  fi
}
finish() {
  [ -z "$benchmate_pid" ] || demo close-about >/dev/null || true
  stop_benchmate
  [ ${#dpi_before[@]} = 0 ] || screen_dpi
  [ $keep = 1 ] || wine "$bin/workstation.exe" --remove "$sample" </dev/null >/dev/null 2>&1 || true
  wine_draws_frames off
}
trap finish EXIT

wine "$bin/workstation.exe" --lay "$sample" </dev/null >"$out/installer-workstation.json"
[ -z "$program_linux" ] || cp "$bin/Benchmate.exe" "$bin/VersionInfo.dll" "$program_linux/"
wine "$program\\Benchmate.exe" </dev/null >/dev/null 2>&1 &
benchmate_pid=$!

# shot NAME CLASS: one window as Windows shows it, after it has painted.
shot() {
  local name=$1 class=$2 bmp
  sleep 1
  bmp=$(winpath "$out/$name.bmp")
  demo shot "$class" "$bmp" >/dev/null
  convert "$out/$name.bmp" "$out/$name.png"
  rm -f "$out/$name.bmp"
  echo "demo-installer: $out/$name.png"
}

[ -n "$(demo form)" ] || { echo "demo-installer: the main window did not appear" >&2; exit 1; }
shot installer-1-install TPluginForm
demo page 1 >/dev/null
shot installer-2-cutrix-plugin TPluginForm
demo page 2 >/dev/null
shot installer-3-palette TPluginForm
demo page 3 >/dev/null
shot installer-4-report-empty TPluginForm
demo press '&Full Installation' >/dev/null
shot installer-5-report-full-installation TPluginForm
demo report >"$out/installer-report.txt"
echo "demo-installer: $out/installer-report.txt"
[ -n "$(demo about)" ] || { echo "demo-installer: the About dialog did not appear" >&2; exit 1; }
shot installer-6-about TAboutDlg
demo close-about

# The pages of check boxes at 150 %: one instance at a time, so the first goes before the second starts.
stop_benchmate
screen_dpi 144
wine "$program\\Benchmate.exe" </dev/null >/dev/null 2>&1 &
benchmate_pid=$!
[ -n "$(demo form)" ] || { echo "demo-installer: the main window did not appear at 144 dots per inch" >&2; exit 1; }
demo page 1 >/dev/null
shot installer-7-cutrix-plugin-144dpi TPluginForm
demo page 2 >/dev/null
shot installer-8-palette-144dpi TPluginForm
