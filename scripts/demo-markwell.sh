#!/usr/bin/env bash
# Demo of Markwell: makes a sample PDF page with some artwork and cut lines, marks it (and every PDF given) with
# the program, checks each input and each marked copy with markwell --check, renders each input and marked first
# page and the check's pictures of them to PNG and writes OUT_FOLDER/section.html, an HTML fragment showing them
# side by side with what the check said. With the program folder's MarkwellDesk.exe and a display, the same files
# again in Markwell's window: pictures of it after a Mark run, and after a Check run of the marked copies and of a
# label whose cut line and ink come too near the marks, with the cut plan of that label.
#   scripts/demo-markwell.sh BUILD_ROOT OUT_FOLDER [PDF...]
# Runs Markwell.exe from BUILD_ROOT/dist under Wine when it is there (the caller has a display and the Wine prefix
# up, scripts/wine-env.sh), else the native build's markwell.
set -euo pipefail
ORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ORVAN_ROOT/scripts/demo-common.sh"
demo_folders "$@"
shift 2
export ORVAN_BUILD_ROOT=$build
source "$ORVAN_ROOT/scripts/wine-env.sh"

# A4 landscape with shapes, text and CutContour lines around two shapes, written byte by byte so that the
# cross-reference offsets are exact.
sample_content='q 0.95 0.95 0.9 rg 0 0 842 595 re f Q
q 0.85 0.2 0.15 rg 90 330 260 180 re f Q
q 0.1 0.45 0.8 rg 560 300 m 700 520 l 760 260 l h f Q
q 0.15 0.6 0.3 rg 480 120 m 480 175 436 220 380 220 c 325 220 280 175 280 120 c 280 65 325 20 380 20 c 436 20 480 65 480 120 c f Q
q 0.2 0.2 0.2 RG 6 w 1 J 60 60 m 782 60 l S Q
BT /F1 44 Tf 0.1 0.1 0.1 rg 90 250 Td (Orvan Cutbench) Tj ET
BT /F1 18 Tf 0.3 0.3 0.3 rg 90 215 Td (A sample page for Markwell) Tj ET
q /Cut CS 1 SCN 0.5 w 84 324 272 192 re S 552 290 m 704 532 l 768 252 l h S Q'
# A label whose CutContour reaches past the page's left edge, beyond where the marks' inner edges will be, and a
# black square that will sit right beside the lower-left mark.
label_content='q 0.9 0.85 0.3 rg 60 60 722 475 re f Q
BT /F1 36 Tf 0.1 0.1 0.1 rg 120 280 Td (A label that will not cut right) Tj ET
q /Cut CS 1 SCN 0.5 w -45 100 m 300 100 l 300 500 l -45 500 l h S Q
q 0 0 0 rg -25 -45 10 10 re f Q'
sample_pdf() {
  local file=$1 content=$2 objects=() offsets=() body i
  objects=(
    '<< /Type /Catalog /Pages 2 0 R >>'
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>'
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] /Resources << /Font << /F1 4 0 R >> /ColorSpace << /Cut [/Separation /CutContour /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>] >> >> /Contents 5 0 R >>'
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>'
    "<< /Length ${#content} >>
stream
$content
endstream")
  body=$'%PDF-1.4\n'
  for i in "${!objects[@]}"; do
    offsets+=("${#body}")
    body+="$((i + 1)) 0 obj
${objects[$i]}
endobj
"
  done
  local xref=${#body}
  body+="xref
0 $((${#objects[@]} + 1))
0000000000 65535 f 
"
  for i in "${offsets[@]}"; do body+=$(printf '%010d 00000 n \n' "$i")$'\n'; done
  body+="trailer
<< /Size $((${#objects[@]} + 1)) /Root 1 0 R >>
startxref
$xref
%%EOF
"
  printf '%s' "$body" >"$file"
}

export LC_ALL=C  # byte lengths for the offsets above
sample_pdf "$out/sample.pdf" "$sample_content"
inputs=("$out/sample.pdf")
for pdf in "$@"; do
  cp "$pdf" "$out/$(basename "$pdf")"
  inputs+=("$out/$(basename "$pdf")")
done

# wine_with_paths PROGRAM ARGS...: the Windows program under Wine; absolute paths among the arguments reach it
# through drive Z:.
wine_with_paths() {
  local program=$1 arg args=()
  shift
  for arg in "$@"; do
    case $arg in /*) args+=("$(winpath "$arg")") ;; *) args+=("$arg") ;; esac
  done
  wine "$program" "${args[@]}"
}

# run_markwell OUTPUT_FILE ARGS...: the program with its output in OUTPUT_FILE; file arguments are absolute paths.
# Sets $status.
if [ -f "$build/dist/Markwell.exe" ]; then
  # The demo has its server up already; run alone, this script stops the one it starts.
  if ! wine_server_running; then
    trap wine_down EXIT
    wine_up
  fi
  how="Markwell.exe from the program folder, run under Wine,"
  run_markwell() {
    local output=$1
    shift
    set +e
    wine_with_paths "$build/dist/Markwell.exe" "$@" </dev/null >"$output" 2>&1
    status=$?
    set -e
    tr -d '\r' <"$output" >"$output.log" && mv "$output.log" "$output"
  }
else
  how="the native build of markwell"
  run_markwell() {
    local output=$1
    shift
    set +e
    "$build/native/bin/markwell" "$@" </dev/null >"$output" 2>&1
    status=$?
    set -e
  }
fi
run_markwell "$out/markwell.txt" "${inputs[@]}"
marked_status=$status

# The check before and after: every input and its marked copy, with a picture of each page.
checked=()
for pdf in "${inputs[@]}"; do
  checked+=("$pdf")
  if [ -f "${pdf%.pdf}-marks.pdf" ]; then checked+=("${pdf%.pdf}-marks.pdf"); fi
done
rm -rf "$out/check"
run_markwell "$out/check.txt" --check --svg "$out/check" "${checked[@]}"
check_status=$status

# Markwell's window as a person uses it: the program folder's MarkwellDesk.exe started as Explorer's right-click
# entry starts it (it marks the files at once), then with the marked copies and a label that will not cut right,
# checked; a picture of the window after each run. Wine is up only when the program folder's Markwell.exe ran above.
desk_pictures=()
desk_exe=$build/dist/MarkwellDesk.exe
desk_hands=$build/win32/bin/desk_demo.exe
if [ -f "$desk_exe" ] && [ -f "$desk_hands" ] && [ -n "${DISPLAY:-}" ] && [ -f "$build/dist/Markwell.exe" ]; then
  desk_dir=$out/desk
  rm -rf "$desk_dir"
  mkdir -p "$desk_dir"
  cp "${inputs[@]}" "$desk_dir/"
  sample_pdf "$desk_dir/label.pdf" "$label_content"
  hands() { wine "$desk_hands" "$@" </dev/null 2>>"$ORVAN_WINE_LOG" | tr -d '\r'; }
  wine_draws_frames on
  # desk_picture NAME ARGS...: the window started with ARGS; its picture NAME.png once its run has ended.
  desk_picture() {
    local name=$1 pid
    shift
    wine_with_paths "$desk_exe" "$@" </dev/null >>"$ORVAN_WINE_LOG" 2>&1 &
    pid=$!
    if [ -n "$(hands idle 120000)" ] && [ -n "$(hands shot "$(winpath "$desk_dir/$name.bmp")")" ]; then
      convert "$desk_dir/$name.bmp" "$desk_dir/$name.png" && rm -f "$desk_dir/$name.bmp"
      desk_pictures+=("$name")
    else
      echo "demo-markwell: Markwell Desk gave no picture $name" >&2
    fi
    hands close >/dev/null || true
    wait "$pid" 2>/dev/null || true
  }
  desk_picture desk-1-marked --mark "$desk_dir"
  desk_picture desk-2-checked --check "$desk_dir"/*-marks.pdf
  wine_draws_frames off
fi

rel=$(basename "$out")
escape_html() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }
{
  echo '<h2>Markwell: registration marks on any PDF file</h2>'
  printf '<p>%s marked each PDF: every page gets the frame of the Illustrator plug-in, 5 mm marks 10 mm outside the artwork with the orientation triangle and line, and the page grows to hold it; the artwork is untouched. Exit status %s.</p>\n' "$how" "$marked_status"
  for pdf in "${inputs[@]}"; do
    name=$(basename "${pdf%.pdf}")
    pdftoppm -r 40 -png -singlefile -f 1 -l 1 "$pdf" "$out/$name-input" 2>/dev/null || true
    if [ -f "$out/$name-marks.pdf" ]; then
      pdftoppm -r 40 -png -singlefile -f 1 -l 1 "$out/$name-marks.pdf" "$out/$name-marked" 2>/dev/null || true
    fi
    for picture in "$name-input:$name.pdf as given" "$name-marked:$name-marks.pdf, written by Markwell"; do
      file=${picture%%:*}.png caption=${picture#*:}
      if [ -f "$out/$file" ]; then
        printf '<figure><a href="%s/%s"><img src="%s/%s" alt="%s"></a><figcaption>%s</figcaption></figure>\n' \
          "$rel" "$file" "$rel" "$file" "$caption" "$caption"
      else
        printf '<p class="missing">missing: %s/%s</p>\n' "$rel" "$file"
      fi
    done
  done
  printf '<pre>'
  escape_html <"$out/markwell.txt"
  printf '</pre>\n'

  echo '<h3>markwell --check: will it cut right?</h3>'
  printf '<p>The same program with <code>--check</code> read each PDF before and after marking (exit status %s, 0 only when every file is ready to cut): the frame, the cut lines in the cutter'"'"'s spot colours, and clean paper around every mark. Each picture shows the first page'"'"'s cut plan: the artwork box (blue), where the marks belong (grey rings: the mark and its 2 mm of clean paper), the marks found (black), the cut lines in their colours, and every finding circled and numbered.</p>\n' "$check_status"
  for pdf in "${checked[@]}"; do
    name=$(basename "${pdf%.pdf}")
    if [ -f "$out/check/$name-page-1.svg" ]; then
      to_png "$out/check/$name-page-1.svg" "$out/check/$name-page-1.png" 2>/dev/null || true
    fi
    file=check/$name-page-1.png caption="the check of $name.pdf, page 1"
    if [ -f "$out/$file" ]; then
      printf '<figure><a href="%s/check/%s-page-1.svg"><img src="%s/%s" alt="%s"></a><figcaption>%s</figcaption></figure>\n' \
        "$rel" "$name" "$rel" "$file" "$caption" "$caption"
    else
      printf '<p class="missing">missing: %s/%s</p>\n' "$rel" "$file"
    fi
  done
  printf '<pre>'
  escape_html <"$out/check.txt"
  printf '</pre>\n'

  if [ ${#desk_pictures[@]} -gt 0 ]; then
    echo '<h3>Markwell Desk: the same in a window</h3>'
    printf '<p>Markwell'"'"'s window for people, <code>MarkwellDesk.exe</code> (<code>Markwell.exe</code> stays for scripts), started as the right-click entry "Add registration marks" starts it: with the files of the folder above and a label whose cut line reaches past the page and whose black square will sit beside a mark. It marked them at once, each row ending with its result. Then started with the marked copies and checked: the rows say what the check found, and the label'"'"'s cut plan shows its problems circled and numbered as the list below it names them.</p>\n'
    for name in "${desk_pictures[@]}"; do
      case $name in
        desk-1-*) caption="Markwell Desk after the Mark run" ;;
        *) caption="Markwell Desk after the Check run of the marked copies, with the cut plan of label-marks.pdf" ;;
      esac
      printf '<figure><a href="%s/desk/%s.png"><img src="%s/desk/%s.png" alt="%s" width="640"></a><figcaption>%s</figcaption></figure>\n' \
        "$rel" "$name" "$rel" "$name" "$caption" "$caption"
    done
  fi
} >"$out/section.html"
echo "demo-markwell: $out/section.html"
