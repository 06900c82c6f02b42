#!/bin/bash
# Under an X server: the program started with no file in a fresh profile shows its main window
# and runs on. Run under a window manager, the manager decorates and maximizes that window
# while the program lays it out (the test's run fails on any toolkit warning printed).
# Usage: fresh-start.sh SORVALE XINPUT. Exit status 0 on success, 1 on a failure, 77 without a
# display.
source "$(dirname "$0")/program-under-x.sh" "$@"
"$program" &
pid=$!
wait_viewable "Kelm Sorvale" 150 || fail "the main window did not show"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after its window showed"
echo "fresh start test passed"
