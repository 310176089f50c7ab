#!/usr/bin/env bash
# Builds the Windows Installer package from a laid-out release with wixl: the program folder (everything dist/
# holds), the maker's home folder (the palettes of dist-home/ and the flatbed template when one is given) and
# the shared palettes. Version and publisher come from the build's sources (package/product-info.cmake).
#   build-package.sh [--template FILE.cdt] [--dist DIR] [--home DIR] [--out FILE.msi] [--version X.Y.Z]
# Defaults: the build root's dist/ and dist-home/, and OrvanCutbench-VERSION.msi beside them. The template may also
# come from ORVAN_TEMPLATE, the help link of the installed-programs entry from ORVAN_HELP_LINK (until the maker
# names its support page, a placeholder address of the reserved .example domain). --version builds a package of
# another version, for the upgrade tests. The product code is derived from the upgrade code and the version, so
# every build of one version is the same product; the File table gets each file's version, language or hash.
# Prints the package's path on the last line; a missing input fails the build and leaves no package behind.
set -euo pipefail
ORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${ORVAN_BUILD_ROOT:-$ORVAN_ROOT/build}

template=${ORVAN_TEMPLATE:-}
help_link=${ORVAN_HELP_LINK:-https://support.orvan.example/cutbench}
dist=$build_root/dist
home=$build_root/dist-home
out=
version=
while [ $# -gt 0 ]; do
  case "$1" in
    --template) template=${2:?"--template needs the template file"}; shift 2 ;;
    --dist) dist=${2:?"--dist needs a folder"}; shift 2 ;;
    --home) home=${2:?"--home needs a folder"}; shift 2 ;;
    --out) out=${2:?"--out needs a file name"}; shift 2 ;;
    --version) version=${2:?"--version needs x.y.z"}; shift 2 ;;
    *) echo "package: unknown option $1" >&2; exit 2 ;;
  esac
done

source "$ORVAN_ROOT/package/package-common.sh"
publisher=$(package_fact publisher)
: "${version:=$(package_fact version)}"
: "${out:=$build_root/OrvanCutbench-$version.msi}"
out=$(realpath -m "$out")
# An older package of the same name goes first: after a failed build no package is there to be shipped by mistake.
rm -f "$out"
# Windows Installer compares three numbers of at most 255, 255 and 65535.
if ! [[ $version =~ ^([0-9]{1,3})\.([0-9]{1,3})\.([0-9]{1,5})$ ]] || [ "${BASH_REMATCH[1]}" -gt 255 ] ||
   [ "${BASH_REMATCH[2]}" -gt 255 ] || [ "${BASH_REMATCH[3]}" -ge 65535 ]; then
  echo "package: \"$version\" is no version x.y.z that Windows Installer can compare" >&2
  exit 2
fi
upgrade_code=$(package_upgrade_code)
product_code=$(package_product_code "$upgrade_code" "$version")

# What the package itself names must be there: the shortcut's and the entry's program, the palettes that the
# registry value and CorelDRAW point at, and a template that was asked for. Everything else is what dist/ holds.
missing=()
for needed in "$dist/Benchmate.exe" "$dist/Markwell.exe" "$dist/MarkwellDesk.exe" "$home/Corel/Q_series.xml" "$home/Corel/Q_series_CutContour.xml" \
              ${template:+"$template"}; do
  [ -f "$needed" ] && [ -r "$needed" ] && [ -s "$needed" ] || missing+=("$needed")
done
if [ ${#missing[@]} -gt 0 ]; then
  printf 'package: missing or empty input: %s\n' "${missing[@]}" >&2
  echo "package: no package built" >&2
  exit 1
fi
if [ -z "$template" ]; then
  echo "package: no flatbed template given (--template FILE or ORVAN_TEMPLATE): the package has no Templates\\Orvan_Q_Series.cdt" >&2
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
ln -s "$(cd "$dist" && pwd)" "$stage/dist"
mkdir -p "$stage/home" "$stage/shared"
cp -r "$home/Corel" "$stage/home/"
cp -r "$home/Corel" "$stage/shared/"
if [ -n "$template" ]; then
  mkdir -p "$stage/home/Templates"
  cp "$template" "$stage/home/Templates/Orvan_Q_Series.cdt"
fi

cd "$stage"
fragment="$ORVAN_ROOT/package/folder-fragment.sh"
"$fragment" dist INSTALLDIR ProgramFolder p files.tsv >program-folder.wxs
"$fragment" home HOMEDIR HomeFolder h files.tsv >home-folder.wxs
"$fragment" shared SHAREDPALETTES SharedPalettes s files.tsv >shared-palettes.wxs
# wixl's messages go to a log that is shown when it fails.
if ! wixl -a x86 -D Version="$version" -D ProductCode="$product_code" -D ActiveSetupVersion="${version//./,}" \
     -D Publisher="$publisher" -D DistDir=dist -D HelpLink="$help_link" \
     -o package.msi "$ORVAN_ROOT/package/orvan-cutbench.wxs" program-folder.wxs home-folder.wxs shared-palettes.wxs \
     >wixl.log 2>&1; then
  echo "package: wixl failed:" >&2
  sed 's/^/  /' wixl.log >&2
  exit 1
fi
if ! "$ORVAN_ROOT/package/file-table.py" package.msi files.tsv >file-table.log 2>&1; then
  echo "package: filling in the File table failed:" >&2
  sed 's/^/  /' file-table.log >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
mv package.msi "$out"
echo "package: $(find -L dist home shared -type f | wc -l) files, version $version${template:+, with the template}" >&2
echo "$out"
