# Sourced by the demo scripts and the package check: the demos' two leading arguments, window frames in Wine's
# pictures, paths between Linux and Wine, and pictures of the hosts' SVG output.

# The demo scripts' first two arguments, BUILD_ROOT and OUT_FOLDER, as absolute paths in $build and $out (the
# out folder is made when missing); the caller shifts them off.
demo_folders() {
  build=$(cd "${1:?build root}" && pwd)
  mkdir -p "${2:?out folder}"
  out=$(cd "$2" && pwd)
}

# wine_draws_frames on|off: without a window manager Wine draws the windows' frames itself only when told to, and
# the pictures want them; "off" puts the prefix back as the tests know it.
wine_draws_frames() {
  local key='HKCU\Software\Wine\X11 Driver'
  if [ "$1" = on ]; then
    wine reg add "$key" /v Decorated /d N /f </dev/null >/dev/null 2>&1
  else
    wine reg delete "$key" /v Decorated /f </dev/null >/dev/null 2>&1 || true
  fi
}

# A Linux path as the Wine programs see it, through drive Z:.
winpath() { echo "Z:${1//\//\\}"; }
# A Windows path of the running prefix as a Linux path (Wine's winepath).
linux_path() { wine winepath -u "$1" </dev/null 2>/dev/null | tr -d '\r'; }

# SVG to PNG at one and a half times the drawing's size.
to_png() {
  if command -v rsvg-convert >/dev/null; then
    rsvg-convert --zoom 1.5 "$1" -o "$2"
  else
    convert -density 108 "$1" "$2"
  fi
}
