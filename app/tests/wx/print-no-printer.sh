#!/bin/bash
# Under an X server with no printer (the print system's server is pointed at a socket that does
# not exist): "sorvale -p FILE" ends by itself with exit status 1 and says on its error output
# that the file was not printed, with no box waiting for an answer and no main window.
# Usage: print-no-printer.sh SORVALE XINPUT. Exit status 0 on success, 1 on a failure, 77
# without a display.
source "$(dirname "$0")/program-under-x.sh" "$@"
export CUPS_SERVER=$folder/no-such-print-server.sock
printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="50" height="50"/></svg>\n' \
  > "$folder/page.svg"
"$program" -p "$folder/page.svg" 2> "$folder/errors" &
pid=$!
# A bound on the wait only, far beyond the second or two the printer search takes.
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  viewable "Kelm Sorvale" && fail "a window showed while printing from the command line"
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid"
status=$?
pid=
[ "$status" -eq 1 ] || fail "the exit status is $status, not 1"
grep -q "page.svg was not printed: no printer is installed" "$folder/errors" ||
  fail "the error output does not say why: $(cat "$folder/errors")"
echo "print without a printer test passed"
