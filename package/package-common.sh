# Sourced by the package's build, its tests and the demo: the product facts the package is built with, and what an
# installation of it left in a Wine prefix (the caller has WINEPREFIX set and a wineserver up for the latter).

# package_fact version|publisher: read from the build's sources by package/product-info.cmake.
package_fact() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -DORVAN_ROOT="$root" -P "$root/package/product-info.cmake" | sed -n "s/^$1=//p"
}

# package_menu_folder LOG: the Windows path of the package's Start-menu folder, from where the verbose log of its
# installation says the menu is (Wine puts a per-machine package's menu into the user's profile).
package_menu_folder() {
  local menu
  menu=$(tr -d '\r' <"$1" | sed -n 's/^Property(S): ProgramMenuFolder = //p' | tail -1)
  [ -n "$menu" ] && echo "${menu}Orvan Cutbench"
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
