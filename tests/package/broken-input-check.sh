#!/usr/bin/env bash
# A package with holes must never be built: each broken input below fails the package build with a message
# that names the missing file, and leaves no package file behind (not even an older one of the same name).
#   broken-input-check.sh BUILD_ROOT     (the laid-out release: dist/ and dist-home/)
set -euo pipefail
build=$(cd "${1:?usage: broken-input-check.sh BUILD_ROOT}" && pwd)
package=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/build-package.sh
[ -d "$build/dist" ] && [ -d "$build/dist-home" ] || { echo "FAILED: no laid-out release in $build (./run dist)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# case NAME BREAK EXPECTED-IN-MESSAGE [build-package options]: BREAK runs in a fresh copy of the release.
case_() {
  local name=$1 break_it=$2 expected=$3
  shift 3
  rm -rf "$work/release" && mkdir "$work/release"
  cp -r "$build/dist" "$build/dist-home" "$work/release/"
  (cd "$work/release" && eval "$break_it")
  echo "stale" >"$work/out.msi"
  if (cd "$work/release" && "$package" --dist dist --home dist-home --out "$work/out.msi" "$@") >"$work/log" 2>&1; then
    echo "FAILED: $name: the package was built"; failed=1
  elif ! grep -qF -- "$expected" "$work/log"; then
    echo "FAILED: $name: the message does not name $expected:"; sed 's/^/  /' "$work/log"; failed=1
  fi
  if [ -e "$work/out.msi" ]; then echo "FAILED: $name: a package file was left behind"; failed=1; fi
}

case_ "program missing" "rm dist/Benchmate.exe" "dist/Benchmate.exe"
case_ "palette missing" "rm dist-home/Corel/Q_series_CutContour.xml" "dist-home/Corel/Q_series_CutContour.xml"
case_ "palette empty" ": >dist-home/Corel/Q_series.xml" "dist-home/Corel/Q_series.xml"
case_ "template asked for but missing" ":" "no-such-template.cdt" --template no-such-template.cdt
case_ "version Windows Installer cannot compare" ":" "256.0.0" --version 256.0.0
case_ "unreadable file in the program folder" "ln -s /nonexistent/Missing.aip dist/Adobe/Missing.aip" "Missing.aip"

# And the same release, whole, does build.
rm -rf "$work/release" && mkdir "$work/release" && cp -r "$build/dist" "$build/dist-home" "$work/release/"
if ! (cd "$work/release" && "$package" --dist dist --home dist-home --out "$work/whole.msi") >"$work/log" 2>&1 \
   || [ ! -s "$work/whole.msi" ]; then
  echo "FAILED: the whole release does not build a package:"; sed 's/^/  /' "$work/log"; failed=1
fi

[ $failed = 0 ] && echo "every broken input refused, no package left behind"
exit $failed
