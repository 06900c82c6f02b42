#!/bin/bash
# Under an X server, "sorvale -pdf OUT.pdf -p FILE" writes the page to OUT.pdf through the
# toolkit's printing, with no dialog, and ends with status 0. The page image the PDF holds (A4
# at 150 dpi: 1240 x 1754) equals svgtool's rendering of the drawing fitted to it within 2 per
# channel; the PDF rasterised at that size matches it too, but for the edge pixels the
# rasteriser's resampling of the image blends (under 1 % of the page). The drawing is half the
# page's size, so it fills the page at twice its size.
# Usage: print-to-file.sh SORVALE XINPUT SVGTOOL PNGDIFF. Exit status 0 on success, 1 on a
# failure, 77 without a display or without pdftoppm.
source "$(dirname "$0")/program-under-x.sh" "$1" "$2"
svgtool=$3
pngdiff=$4
command -v pdftoppm >/dev/null || { echo "pdftoppm is missing (run scripts/setup)"; exit 77; }
cat > "$folder/page.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="620" height="877">
  <rect x="40" y="60" width="300" height="200" fill="#d02020"/>
  <circle cx="400" cy="600" r="150" fill="#2040c0" stroke="#000" stroke-width="6"/>
</svg>
SVG
"$program" -pdf "$folder/out.pdf" -p "$folder/page.svg" 2> "$folder/errors" &
pid=$!
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the exit status is $status: $(cat "$folder/errors")"
[ -s "$folder/out.pdf" ] || fail "no PDF was written"
"$svgtool" render "$folder/page.svg" "$folder/expected.png" --width 1240 --height 1754 >/dev/null ||
  fail "svgtool cannot render the drawing"
pdfimages -png "$folder/out.pdf" "$folder/image" || fail "the PDF's page image cannot be read"
read -r largest over < <("$pngdiff" "$folder/image-000.png" "$folder/expected.png") ||
  fail "the page image cannot be compared"
[ "$largest" -le 2 ] || fail "the PDF's page image differs from the drawing by $largest ($over pixels)"
pdftoppm -png -singlefile -scale-to-x 1240 -scale-to-y 1754 "$folder/out.pdf" "$folder/printed" ||
  fail "the PDF cannot be rasterised"
read -r _ blended < <("$pngdiff" "$folder/printed.png" "$folder/expected.png") ||
  fail "the rasterised page cannot be compared"
[ "$blended" -lt $((1240 * 1754 / 100)) ] || fail "the rasterised page differs from the drawing in $blended pixels"
echo "print to a file test passed (page image within $largest, $blended edge pixels blended by the rasteriser)"
