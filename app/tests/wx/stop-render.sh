#!/bin/bash
# Under an X server: the program opens a drawing whose render takes many seconds (thousands of
# blurred circles, generated here); the status bar's progress, read back from the screen, shows
# and grows while it renders; Escape held for a moment through XTEST, from the input helper's
# own process, stops the render: the message that says so shows long before the whole drawing
# could have been drawn, and once it is answered the drawing's window stays open and the
# progress has gone.
# Usage: stop-render.sh SORVALE XINPUT. Exit status 0 on success, 1 on a failure, 77 without
# a display.
source "$(dirname "$0")/program-under-x.sh" "$@"
python3 - "$folder/heavy.svg" <<'PY'
import random, sys
random.seed(1)
circles = "".join('<circle cx="%d" cy="%d" r="%d" fill="#%06x" filter="url(#b)"/>'
                  % (random.randint(0, 800), random.randint(0, 600), random.randint(20, 80),
                     random.randint(0, 0xffffff)) for _ in range(24000))
open(sys.argv[1], "w").write('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><defs>'
                             '<filter id="b" x="-50%" y="-50%" width="200%" height="200%">'
                             '<feGaussianBlur stdDeviation="8"/></filter></defs>' + circles + '</svg>')
PY
# The width of the progress bar in the main window's status bar, read back from the X server:
# the longest run of coloured (not grey) pixels along the window's bottom rows; 0 when none.
progress_width() {
  xwd -silent -name "Kelm Sorvale" 2>/dev/null | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
if len(data) < 100:
    sys.exit(print(0))
head = struct.unpack(">25I", data[:100])
width, height, line = head[4], head[5], head[12]
pixels = data[head[0] + head[19] * 12:]
best = 0
for y in range(max(0, height - 30), height):
    run = 0
    for x in range(width):
        b, g, r = pixels[y * line + 4 * x:y * line + 4 * x + 3]
        run = run + 1 if max(r, g, b) - min(r, g, b) > 60 else 0
        best = max(best, run)
print(best)'
}

"$program" "$folder/heavy.svg" &
pid=$!

wait_viewable "Kelm Sorvale" 300 || fail "the main window did not show"
# The render goes on for seconds: its progress shows in the status bar, then grows. Two
# readings in a row are compared, since the bottom rows may hold something else coloured while
# the window is laid out, before the render starts.
first=0
later=0
previous=0
for _ in $(seq 1 100); do
  reading=$(progress_width)
  if [ "$previous" -gt 0 ] && [ "$reading" -gt "$previous" ]; then
    first=$previous
    later=$reading
    break
  fi
  previous=$reading
  sleep 0.25
done
[ "$later" -gt 0 ] || fail "no progress showed and grew on the screen while the drawing rendered (last $previous pixels)"
# Escape is held for a moment once a second (a first one may go to another part of the
# program that was drawing, such as the overview) until the message shows; the drawing could
# not be drawn whole in this time.
for _ in $(seq 1 8); do
  "$xinput" wait 1000 hold Escape 300 || fail "the input helper failed"
  viewable "Kelm Sorvale 1" && break
done
viewable "Kelm Sorvale 1" || fail "no message said the render stopped"
"$xinput" window "Kelm Sorvale 1" 10 key Return || fail "the message could not be answered"
sleep 1
viewable "Kelm Sorvale 1" && fail "the message stayed, or another followed"
viewable "Kelm Sorvale" || fail "the main window went"
[ "$(progress_width)" -eq 0 ] || fail "the progress still shows after the render stopped"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "stop render test passed (progress $first then $later pixels)"
