#!/bin/bash
# Under an X server with no printer (the print system's server is pointed at a socket that does
# not exist): "sorvale -p FILE" ends by itself with exit status 1 and says on its error output
# that the file was not printed, with no box waiting for an answer and no main window. A file
# that exists but does not read as a drawing ends the same way, its problem told on the error
# output.
# Usage: print-no-printer.sh SORVALE XINPUT. Exit status 0 on success, 1 on a failure, 77
# without a display.
source "$(dirname "$0")/program-under-x.sh" "$@"
export CUPS_SERVER=$folder/no-such-print-server.sock
printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="50" height="50"/></svg>\n' \
  > "$folder/page.svg"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="50"</svg>\n' \
  > "$folder/broken.svg"
# Whether any window whose name holds the program's name is viewable (a box is captioned so).
any_viewable() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -i '"[^"]*sorvale' | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
  done
  return 1
}
# Prints FILE from the command line: it must end with status 1, no window shown, and the error
# output holding the message.
print_fails() {
  "$program" -p "$folder/$1" 2> "$folder/errors" &
  pid=$!
  # A bound on the wait only, far beyond the second or two the printer search takes.
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    any_viewable && fail "a window showed while printing $1 from the command line"
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end printing $1"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 1 ] || fail "printing $1, the exit status is $status, not 1"
  grep -q "$2" "$folder/errors" || fail "printing $1, the error output does not say why: $(cat "$folder/errors")"
}
print_fails page.svg "page.svg was not printed: no printer is installed"
print_fails broken.svg "broken.svg was not printed: it is not a drawing that can be read"
grep -q "line 1, column" "$folder/errors" || fail "the error output does not give the problem: $(cat "$folder/errors")"
echo "print without a printer test passed"
