#!/bin/bash
# Under an X server: the program opens a drawing whose render takes many seconds (thousands of
# blurred circles, generated here); Escape held for a moment through XTEST, from the input
# helper's own process, stops the render: the message that says so shows long before the whole
# drawing could have been drawn, and once it is answered the drawing's window stays open.
# Usage: stop-render.sh SORVALE XINPUT. Exit status 0 on success, 1 on a failure, 77 without
# a display.
source "$(dirname "$0")/program-under-x.sh" "$@"
python3 - "$folder/heavy.svg" <<'PY'
import random, sys
random.seed(1)
circles = "".join('<circle cx="%d" cy="%d" r="%d" fill="#%06x" filter="url(#b)"/>'
                  % (random.randint(0, 800), random.randint(0, 600), random.randint(20, 80),
                     random.randint(0, 0xffffff)) for _ in range(4000))
open(sys.argv[1], "w").write('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><defs>'
                             '<filter id="b" x="-50%" y="-50%" width="200%" height="200%">'
                             '<feGaussianBlur stdDeviation="8"/></filter></defs>' + circles + '</svg>')
PY
"$program" "$folder/heavy.svg" &
pid=$!

wait_viewable "Kelm Sorvale" 300 || fail "the main window did not show"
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
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "stop render test passed"
