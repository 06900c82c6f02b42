#!/bin/bash
# Under an X server: the program started with a FIFO as its drawing, no writer on it, and a
# settings file whose stored window placement holds 2147483647 in every number. The FIFO is
# refused without waiting for a writer: the message box shows, and once it is answered by Return
# (typed through XTEST from the input helper's own process) the main window shows at its default
# size, read from the X server, not squeezed by the stored numbers.
# Usage: hostile-start.sh SORVALE XINPUT. Exit status 0 on success, 1 on a failure, 77 without a
# display.
source "$(dirname "$0")/program-under-x.sh" "$@"
mkfifo "$folder/p.svg" || fail "no FIFO could be made"
mkdir -p "$XDG_CONFIG_HOME/sorvale"
printf '[General]\nSSS=0\n[Tip]\nStartUp=1\n[Frame]\nShowCmd=2147483647\nLeft=2147483647\nTop=2147483647\nRight=2147483647\nBottom=2147483647\n' \
  > "$XDG_CONFIG_HOME/sorvale/sorvale.ini"
"$program" "$folder/p.svg" &
pid=$!

# A program blocked in the FIFO's open shows no window at all.
"$xinput" window "Kelm Sorvale 1" 20 || fail "no message box showed: the FIFO's open waits for a writer"
"$xinput" key Return || fail "the input helper failed"
wait_viewable "Kelm Sorvale" 100 || fail "the main window did not show after the message"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the message"
read -r width height < <(xwininfo -name "Kelm Sorvale" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
screen_width=$(xwininfo -root | awk '/Width:/ {print $2}')
# The default frame is as wide as the screen lets it be; the stored numbers gave 349 x 129.
[ "${width:-0}" -ge 640 ] && [ "${height:-0}" -ge 480 ] ||
  fail "the main window is ${width}x${height} on a screen ${screen_width} wide: the stored placement was taken"
echo "hostile start test passed (${width}x${height})"
