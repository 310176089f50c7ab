# Sourced by the package's build, its tests and the demo: the product facts the package is built with, and what an
# installation of it left in a Wine prefix (the caller has WINEPREFIX set and a wineserver up for the latter).

# package_fact version|publisher: read from the build's sources by package/product-info.cmake.
package_fact() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -DORVAN_ROOT="$root" -P "$root/package/product-info.cmake" | sed -n "s/^$1=//p"
}

# package_upgrade_code: the product line's upgrade code, as the package source defines it.
package_upgrade_code() {
  local root code
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  code=$(sed -n 's/^ *<?define UpgradeCode = "\([0-9A-Fa-f-]*\)" ?>$/\1/p' "$root/package/orvan-cutbench.wxs")
  [ -n "$code" ] || { echo "package: package/orvan-cutbench.wxs defines no UpgradeCode" >&2; return 1; }
  echo "$code"
}

# package_product_code UPGRADE_CODE VERSION: the product code of that version, a name-based UUID (RFC 4122
# version 5) of the version in the upgrade code's namespace, in the braces and capitals Windows Installer uses.
package_product_code() {
  /usr/bin/python3 -c 'import sys, uuid; print("{%s}" % str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$1" "$2"
}

# package_log_folder LOG PROPERTY: the Windows path of a standard folder, from what the verbose log of an
# installation says it is (Wine puts even a per-machine package's Start menu into the user's profile).
package_log_folder() {
  local folder
  folder=$(tr -d '\r' <"$1" | sed -n "s/^Property(S): $2 = //p" | tail -1)
  [ -n "$folder" ] && echo "${folder%\\}"
}

# package_menu_folder LOG: the Windows path of the package's Start-menu folder.
package_menu_folder() {
  local menu
  menu=$(package_log_folder "$1" ProgramMenuFolder) && echo "$menu\\Orvan Cutbench"
}

# package_entries: the registry keys of the installed-programs entries named "Orvan Cutbench", whichever view
# Windows keeps them in.
package_entries() {
  local view
  for view in 32 64; do
    wine reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:$view </dev/null 2>/dev/null |
      tr -d '\r' | awk '/^HKEY_/ { key = $0 } /^ +DisplayName +REG_SZ +Orvan Cutbench$/ { print key }'
  done | sort -u
}
