#!/bin/bash
# Under an X server: the program started with a file it cannot open (an empty one) shows one
# message box; once the box is answered by Return, typed through XTEST from the input helper's
# own process, the main window is mapped and the program runs on with no second box.
# Usage: bad-file-start.sh SORVALE XINPUT. Exit status 0 on success, 1 on a failure, 77
# without a display.
source "$(dirname "$0")/program-under-x.sh" "$@"
: > "$folder/empty.svg"
"$program" "$folder/empty.svg" &
pid=$!

# The box carries the application's title; the main window's title is shorter.
"$xinput" window "Kelm Sorvale 1" 30 || fail "no message box showed"
viewable "Kelm Sorvale" && fail "the main window showed before the box was answered"
"$xinput" key Return || fail "the input helper failed"
for _ in $(seq 1 100); do
  viewable "Kelm Sorvale" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the message"
  sleep 0.1
done
viewable "Kelm Sorvale" || fail "the main window did not show after the message"
sleep 1
viewable "Kelm Sorvale 1" && fail "a second message box showed"
kill -0 "$pid" 2>/dev/null || fail "the program ended after its window showed"
echo "bad file start test passed"
