#!/usr/bin/env bash
# The mark commands of both Illustrator plug-in editions on the sample artwork, in the simulated
# Illustrator: for MarkwellCC (64-bit) and MarkwellCS1 (32-bit), the plain command and the command
# with cut-out squares, each as SVG and PNG (plus the session dump) in the out folder.
#   scripts/demo-illustrator.sh BUILD_ROOT OUT_FOLDER [--plugin64 FILE.aip] [--plugin32 FILE.aip] [--host64 FILE.exe]
# --plugin64 and --plugin32 name the plug-in files to load, such as the ones an installation put into
# Illustrator's folders; without them the plug-ins come from the build. --host64 names the 64-bit simulated
# Illustrator to run, such as a workstation's Illustrator.exe that is a copy of it; without it, the build's.
# The caller has a display and a wineserver up (scripts/wine-env.sh: xvfb_up, wine_up).
set -euo pipefail
ORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVAN_ROOT/scripts/demo-common.sh"
demo_folders "$@"
shift 2
: "${WINEPREFIX:?a Wine prefix is needed}"

plugin64=$build/win64/bin/MarkwellCC.aip
plugin32=$build/win32/bin/MarkwellCS1.aip
host64=$build/win64/bin/ai_host.exe
while [ $# -gt 0 ]; do
  case $1 in
    --plugin64) plugin64=${2:?--plugin64 needs a file}; shift 2 ;;
    --plugin32) plugin32=${2:?--plugin32 needs a file}; shift 2 ;;
    --host64) host64=${2:?--host64 needs a file}; shift 2 ;;
    *) echo "demo-illustrator: unknown option $1" >&2; exit 2 ;;
  esac
done

sample=$(winpath "$ORVAN_ROOT/hosts/illustrator/samples/sample_artwork.json")

# edition host plugin plain-command squares-command
run_edition() {
  local edition=$1 host=$2 plugin=$3 plain=$4 squares=$5
  for needed in "$host" "$plugin"; do
    [ -f "$needed" ] || { echo "demo-illustrator: $needed is missing" >&2; return 1; }
  done
  local name command
  for name in marks squares; do
    command=$plain
    [ $name = squares ] && command=$squares
    local stem=$out/illustrator-$edition-$name
    wine "$host" --plugin "$(winpath "$plugin")" --doc "$sample" --run "$command" \
      --dump "$(winpath "$stem.json")" --svg "$(winpath "$stem.svg")" </dev/null
    to_png "$stem.svg" "$stem.png"
    echo "demo-illustrator: $edition ($plugin in $host) \"$command\" -> $stem.svg, $stem.png"
  done
}

run_edition cc "$host64" "$plugin64" "Add Cutrix Pro Registration Marks" \
  "Add Cutrix Pro Registration Marks + Cut Out Squares"
run_edition cs1 "$build/win32/bin/ai_host.exe" "$plugin32" "Add Cutrix Regmarks" "Add Cutrix Regmarks + Cut Out Squares"
