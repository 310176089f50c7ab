#!/usr/bin/env bash
# Cross-builds qpdf and what it needs (zlib, libjpeg) for 32-bit Windows from Debian's source packages, statically,
# once: later set-ups reuse the prefix in the cache folder while its stamp matches this recipe.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(realpath -m "${ORVAN_DEPS_ROOT:-/var/cache/orvan-cutbench}")
prefix=$root/mingw-i686
stamp=$prefix/.orvan-stamp
toolchain=$(cd "$here/../cmake" && pwd)/mingw-i686-deps.cmake
recipe=$(cat "${BASH_SOURCE[0]}" "$toolchain" "$(dirname "$toolchain")/mingw-i686.cmake" | sha256sum | cut -d' ' -f1)
deb_src=/etc/apt/sources.list.d/orvan-deb-src

built() {
  [ -f "$stamp" ] && grep -qx "recipe $recipe" "$stamp"
}

if built; then
  echo "setup: PDF libraries for win32 ready in $prefix"
  exit 0
fi

mkdir -p "$root"
exec 9>"$root/.lock"
if ! flock -n 9; then
  echo "setup: another set-up is building the PDF libraries; waiting for it"
  flock 9
  if built; then
    echo "setup: PDF libraries for win32 ready in $prefix"
    exit 0
  fi
fi

# Holding the lock, any build folder left here is from an interrupted run.
rm -rf "$root"/build.* "$prefix.old"
work=$(mktemp -d "$root/build.XXXXXX")
stage=$work/mingw-i686
log=$root/last-build.log
: >"$log"
current=
finish() {
  local status=$?
  rm -rf "$work"
  if [ "$status" -ne 0 ] && [ -n "$current" ]; then
    echo "setup: building the PDF libraries failed at: $current; the end of $log:" >&2
    tail -n 40 "$log" >&2
  fi
}
trap finish EXIT

# step NAME FUNCTION: runs one step with its output in the log and prints the time it took.
step() {
  local start=$SECONDS
  current=$1
  "$2" >>"$log" 2>&1
  echo "setup: $1 ($((SECONDS - start)) s)"
}

# deb-src twins of the machine's own Debian entries (deb822 files and one-line sources.list alike). Backports
# stay out: Debian never takes packages from them unasked, and the native build's qpdf comes from the release.
write_deb_src() {
  local codename file
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    case $(basename "$file") in orvan-deb-src*) continue ;; esac
    awk -v codename="$codename" '
      BEGIN { RS = ""; ORS = "\n" }
      {
        n = split($0, lines, "\n"); out = ""; binary = 0; kept = ""; enabled = 1
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) { binary = (line " ") ~ /[ \t]deb[ \t]/; continue }
          if (line ~ /^Enabled:[ \t]*no/) enabled = 0
          if (line ~ /^Suites:/) {
            m = split(substr(line, 8), suites, /[ \t]+/)
            for (j = 1; j <= m; j++)
              if (index(suites[j], codename) == 1 && suites[j] !~ /-backports$/) kept = kept " " suites[j]
            line = "Suites:" kept
          }
          out = out line "\n"
        }
        if (binary && kept != "" && enabled) print "Types: deb-src\n" out
      }' "$file"
  done >"$work/deb-src.sources"
  if [ -f /etc/apt/sources.list ]; then
    sed -n "/[[:space:]]$codename-backports[[:space:]]/!s/^[[:space:]]*deb\([[:space:]].*[[:space:]]$codename[^[:space:]]*[[:space:]]\)/deb-src\1/p" \
      /etc/apt/sources.list >"$work/deb-src.list"
  fi
  local ext
  for ext in sources list; do
    if [ -s "$work/deb-src.$ext" ]; then
      cmp -s "$work/deb-src.$ext" "$deb_src.$ext" || cp "$work/deb-src.$ext" "$deb_src.$ext"
    fi
  done
  if [ ! -s "$work/deb-src.sources" ] && [ ! -s "$work/deb-src.list" ]; then
    echo "no Debian $codename entry in the apt sources to take source packages from"
    return 1
  fi
  # The i386 security index is sometimes unreachable; the source indexes still come.
  apt-get update || echo "apt-get update reported a failure; going on with the indexes it got"
  command -v dpkg-source >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends dpkg-dev
}

# fetch SOURCE: unpacks the newest version of SOURCE that the suites offer and can be downloaded (a security
# index may list a version its pool does not serve yet); records the version.
fetch() {
  local pkg=$1 version dir=$work/src/$1
  while read -r version; do
    rm -rf "$dir"
    mkdir -p "$dir"
    if (cd "$dir" && apt-get source -q -o APT::Sandbox::User=root --only-source "$pkg=$version"); then
      echo "$pkg $version" >>"$work/versions"
      return 0
    fi
  done < <(apt-cache showsrc --only-source "$pkg" | sed -n 's/^Version: //p' | sort -V -r -u)
  echo "no version of the source package $pkg could be fetched"
  return 1
}

fetch_sources() {
  : >"$work/versions"
  fetch zlib
  fetch libjpeg-turbo
  fetch qpdf
}

# The one unpacked source tree of a package.
source_dir() {
  find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d | head -n1
}

configure() {
  local name=$1 src=$2
  shift 2
  cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" "$@"
}

# licences NAME SOURCE FILE...: the notices the programs that link the library statically must ship.
licences() {
  local name=$1 src=$2 file
  shift 2
  mkdir -p "$stage/share/licenses/$name"
  cp "$src/debian/copyright" "$stage/share/licenses/$name/copyright"
  for file in "$@"; do
    cp "$src/$file" "$stage/share/licenses/$name/"
  done
}

build_zlib() {
  local src build=$work/build/zlib
  src=$(source_dir zlib)
  configure zlib "$src"
  cmake --build "$build" --target zlibstatic -j 2
  install -D -m 644 "$build/libzlibstatic.a" "$stage/lib/libz.a"
  install -D -m 644 -t "$stage/include" "$src/zlib.h" "$build/zconf.h"
  licences zlib "$src" LICENSE
}

build_libjpeg() {
  local src build=$work/build/libjpeg
  src=$(source_dir libjpeg-turbo)
  configure libjpeg "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  cmake --build "$build" --target jpeg-static -j 2
  install -D -m 644 "$build/libjpeg.a" "$stage/lib/libjpeg.a"
  install -D -m 644 -t "$stage/include" "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" "$build/jconfig.h"
  licences libjpeg-turbo "$src" LICENSE.md README.ijg
}

build_qpdf() {
  local src build=$work/build/qpdf
  src=$(source_dir qpdf)
  # An empty pkg-config path: qpdf asks pkg-config first, which would answer with this machine's Linux zlib.
  mkdir -p "$work/no-pkgconfig" "$work/lib-alias"
  # qpdf's configure checks link "Advapi32", as the Windows SDK spells it, and the Linux linker does not find
  # MinGW's libadvapi32.a under that name: every check would fail, leaving out stdint.h and large-file support.
  ln -s "$(i686-w64-mingw32-gcc-posix -print-file-name=libadvapi32.a)" "$work/lib-alias/libAdvapi32.a"
  PKG_CONFIG_LIBDIR=$work/no-pkgconfig PKG_CONFIG_PATH= configure qpdf "$src" \
    -DCMAKE_EXE_LINKER_FLAGS="-L$work/lib-alias" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_DOC=OFF \
    -DUSE_IMPLICIT_CRYPTO=OFF -DREQUIRE_CRYPTO_NATIVE=ON -DDEFAULT_CRYPTO=native \
    -DINSTALL_PKGCONFIG=OFF -DINSTALL_CMAKE_PACKAGE=OFF -DINSTALL_EXAMPLES=OFF \
    -DZLIB_H_PATH="$stage/include" -DZLIB_LIB_PATH="$stage/lib/libz.a" \
    -DLIBJPEG_H_PATH="$stage/include" -DLIBJPEG_LIB_PATH="$stage/lib/libjpeg.a"
  cmake --build "$build" --target libqpdf -j 2
  cmake --install "$build" --component dev
  licences qpdf "$src" LICENSE.txt NOTICE.md Artistic-2.0
}

# The stamp goes in last and the prefix moves into place whole: an interrupted set-up leaves no prefix that
# looks complete.
move_into_place() {
  { echo "recipe $recipe"; cat "$work/versions"; } >"$stage/.orvan-stamp"
  [ ! -d "$prefix" ] || mv "$prefix" "$prefix.old"
  mv "$stage" "$prefix"
  rm -rf "$prefix.old"
}

echo "setup: cross-building qpdf, zlib and libjpeg for win32 from Debian's source packages (log: $log)"
total=$SECONDS
step "source package entries and indexes" write_deb_src
step "fetching the source packages" fetch_sources
step "zlib" build_zlib
step "libjpeg-turbo" build_libjpeg
step "qpdf" build_qpdf
step "moving the prefix into place" move_into_place
current=
echo "setup: PDF libraries for win32 built in $((SECONDS - total)) s: $prefix ($(cut -d' ' -f1,2 "$stamp" | tail -n +2 | paste -sd, | sed 's/,/, /g'))"
