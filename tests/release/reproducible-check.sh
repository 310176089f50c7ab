#!/usr/bin/env bash
# Two builds of one commit give the same bytes: rebuilds one shipped binary of each kind from scratch in a second
# win32 build folder (another path, other depth, only the folders they need) and compares it, and its symbol
# file, with the main win32 build. A difference means a time or a build path got into the binary.
#   reproducible-check.sh SOURCE_DIR BUILD_ROOT
set -euo pipefail
source_dir=${1:?usage: reproducible-check.sh SOURCE_DIR BUILD_ROOT}
build_root=${2:?usage: reproducible-check.sh SOURCE_DIR BUILD_ROOT}
main=$build_root/win32
[ -f "$main/build.ninja" ] || { echo "FAILED: $main is not built (./run build)"; exit 1; }

# folder of the build | target | file in bin/
kinds=(
  "installer|Benchmate|Benchmate.exe"
  "installer/versioninfo|VersionInfo|VersionInfo.dll"
  "illustrator-plugin|MarkwellCS1|MarkwellCS1.aip"
  "coreldraw-plugin|Tablebar|Tablebar.cpg"
  "markwell|markwell|Markwell.exe"
)
folders="tests/support;data;frame;installer/components"
targets=()
files=()
for row in "${kinds[@]}"; do
  IFS='|' read -r folder target file <<<"$row"
  # A kind the main build does not make (a narrowed build) is not compared.
  [ -f "$main/bin/$file" ] || { echo "not built in $main, skipped: $file"; continue; }
  folders="$folders;$folder"
  targets+=("$target")
  files+=("$file")
done
[ ${#files[@]} -gt 0 ] || { echo "FAILED: the main build holds none of the shipped binaries"; exit 1; }

second=$build_root/rebuild-for-comparison
rm -rf "$second"
cd "$source_dir"
cmake --preset win32 -B "$second/win32" -DORVAN_BUILD_ROOT="$second" -DORVAN_ONLY="$folders" >/dev/null
cmake --build "$second/win32" --target "${targets[@]}" >"$second/build.log" 2>&1 ||
  { cat "$second/build.log"; echo "FAILED: the second build did not build"; exit 1; }

failed=0
for file in "${files[@]}"; do
  for pair in "bin/$file" "symbols/$file.debug"; do
    if cmp -s "$main/$pair" "$second/win32/$pair"; then
      echo "same bytes: $pair ($(stat -c %s "$main/$pair") bytes)"
    else
      echo "FAILED: $pair differs between $main and $second/win32:"
      cmp -l "$main/$pair" "$second/win32/$pair" 2>&1 | head -5 | sed 's/^/  /'
      failed=1
    fi
  done
done
[ $failed = 0 ] && rm -rf "$second"
exit $failed
