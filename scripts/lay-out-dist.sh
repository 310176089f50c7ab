#!/usr/bin/env bash
# Lays out a release in the build root from its win32 and win64 builds: the program folder dist/, the maker's
# home-folder files in dist-home/, optional Authenticode signing, the Windows Installer package built from them
# (scripts/build-package.sh), the zip of the program folder and the SHA-256 list beside it. ./run dist calls it,
# and so does the release checks' first step, so that they never read an older layout than the builds they check.
#   lay-out-dist.sh [--sign CERT.pfx] [--template FILE.cdt]
# The password is read from ORVAN_SIGN_PASSWORD (unsigned is the default). --template (or ORVAN_TEMPLATE) is the
# maker's flatbed template for the package's home folder; without it the package has no template.
set -euo pipefail
ORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${ORVAN_BUILD_ROOT:-$ORVAN_ROOT/build}

cert=
template=${ORVAN_TEMPLATE:-}
while [ $# -gt 0 ]; do
  case "$1" in
    --sign) cert=${2:?"--sign needs a certificate file (.pfx)"}; shift 2 ;;
    --template) template=${2:?"--template needs the template file (.cdt)"}; shift 2 ;;
    *) echo "dist: unknown option $1 (--sign CERT.pfx, --template FILE.cdt)" >&2; exit 2 ;;
  esac
done
if [ -n "$cert" ]; then cert=$(realpath "$cert"); fi
if [ -n "$template" ]; then template=$(realpath "$template"); fi
for arch in win32 win64; do
  [ -f "$build_root/$arch/cmake_install.cmake" ] || { echo "dist: $build_root/$arch is not built (./run build)" >&2; exit 1; }
done
cd "$build_root"

rm -rf dist dist-home dist.zip dist.sha256 OrvanCutbench-*.msi
mkdir -p dist dist-home
cmake --install win32 --prefix "$build_root/dist" >/dev/null
cmake --install win64 --prefix "$build_root/dist" >/dev/null

# The CorelDRAW palettes live below the maker's home folder (and, for CorelDRAW 2018 and later, below the shared
# "Orvan Palettes" folder), where the package installs them: they never go into the program folder.
cmake --install win32 --component home --prefix "$build_root/dist-home" >/dev/null
sed "s/\$/\r/" >dist-home/README.txt <<'TXT'
The maker's home-folder files. The Windows Installer package OrvanCutbench-<version>.msi installs them; nobody
needs to copy them by hand.

Corel\   the Q series palettes for CorelDRAW. The package installs them into the home folder, the folder Home
         inside the installation folder, which it registers as HKEY_LOCAL_MACHINE\SOFTWARE\Orvan\Cutbench,
         value "HomeDir" (CorelDRAW X5 to 2017 take the palettes from there), and into the all-users application
         data folder as "Orvan Palettes\Corel\" (CorelDRAW 2018 and later). The Tablebar plug-in opens them at
         every CorelDRAW start; it needs the "HomeDir" value for every CorelDRAW version.
The flatbed template goes into the home folder as Templates\Orvan_Q_Series.cdt when the package is built with
it (./run dist --template FILE).
TXT

# The binaries are signed before they are packed; the package is signed as a whole afterwards.
if [ -n "$cert" ]; then "$ORVAN_ROOT/scripts/sign-folder.sh" dist "$cert"; fi
package=$("$ORVAN_ROOT/scripts/build-package.sh" ${template:+--template "$template"} | tail -1)
if [ -n "$cert" ]; then "$ORVAN_ROOT/scripts/sign-folder.sh" "$package" "$cert"; fi

(cd dist && zip -qrX ../dist.zip .)
find dist dist-home -type f -print0 | sort -z | xargs -0 sha256sum >dist.sha256.part
sha256sum dist.zip "$(basename "$package")" >>dist.sha256.part
mv dist.sha256.part dist.sha256
echo "dist: $(find dist -type f | wc -l) files in $build_root/dist; $(basename "$package"), dist.zip, dist.sha256 and dist-home/ beside it"
