#!/usr/bin/env bash
# Writes a WiX fragment that installs every file below a folder, with its subfolders, into one directory of
# the package: the package takes what the layout holds, so no hand-kept file list can fall behind it.
#   folder-fragment.sh FOLDER DIRECTORY_ID COMPONENT_GROUP ID_PREFIX [MANIFEST] >fragment.wxs
# MANIFEST, when given, gets one "FileId<TAB>source" line per file appended, for the File table's later fill-in.
# FOLDER is a relative path, and the sources are named by it: wixl finds sources relative to the fragment's
# folder only.
# Identifiers come from the file's path below FOLDER (and the prefix), so they stay the same from build to build;
# the component GUIDs ("*") follow from the installed path the same way.
set -euo pipefail
folder=${1:?usage: folder-fragment.sh FOLDER DIRECTORY_ID COMPONENT_GROUP ID_PREFIX}
directory=${2:?directory id}
group=${3:?component group}
prefix=${4:?id prefix}
manifest=${5:-/dev/null}
case $folder in /*) echo "package: $folder: give the folder relative to the fragment" >&2; exit 2 ;; esac
folder=${folder%/}

# A dangling link or anything else that is no file would be left out silently: a package with a hole.
mapfile -d '' odd < <(find -L "$folder" -mindepth 1 ! -type f ! -type d -print0)
if [ ${#odd[@]} -gt 0 ]; then
  printf 'package: not a file that can be packed: %s\n' "${odd[@]}" >&2
  exit 1
fi

xml() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' <<<"$1"; }
id() { printf '%s%s' "$prefix" "$(printf '%s' "$1" | md5sum | cut -c1-24)"; }

components=()
# emit RELATIVE_DIR INDENT: the files of one folder, then its subfolders as nested directories.
emit() {
  local relative=$1 indent=$2 path name child
  path=$folder${relative:+/$relative}
  while IFS= read -r -d '' name; do
    name=${name##*/}
    child=${relative:+$relative/}$name
    components+=("$(id "c$child")")
    printf '%s<Component Id="%s" Guid="*">\n' "$indent" "$(id "c$child")"
    printf '%s  <File Id="%s" Name="%s" KeyPath="yes" Source="%s"/>\n' "$indent" "$(id "f$child")" "$(xml "$name")" \
      "$(xml "$folder/$child")"
    printf '%s</Component>\n' "$indent"
    printf '%s\t%s\n' "$(id "f$child")" "$folder/$child" >>"$manifest"
  done < <(find -L "$path" -mindepth 1 -maxdepth 1 -type f -print0 | sort -z)
  while IFS= read -r -d '' name; do
    name=${name##*/}
    child=${relative:+$relative/}$name
    printf '%s<Directory Id="%s" Name="%s">\n' "$indent" "$(id "d$child")" "$(xml "$name")"
    emit "$child" "$indent  "
    printf '%s</Directory>\n' "$indent"
  done < <(find -L "$path" -mindepth 1 -maxdepth 1 -type d -print0 | sort -z)
}

body=$(mktemp)
trap 'rm -f "$body"' EXIT
emit "" "      " >"$body"
[ ${#components[@]} -gt 0 ] || { echo "package: $folder holds no file" >&2; exit 1; }
cat <<XML
<?xml version="1.0" encoding="utf-8"?>
<!-- Made by package/folder-fragment.sh from $(xml "$folder"); do not edit. -->
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Fragment>
    <DirectoryRef Id="$directory">
$(cat "$body")
    </DirectoryRef>
    <ComponentGroup Id="$group">
$(for c in "${components[@]}"; do printf '      <ComponentRef Id="%s"/>\n' "$c"; done)
    </ComponentGroup>
  </Fragment>
</Wix>
XML
