# Shared by the window tests written in bash that run the program itself under an X server.
# Sourced with the program and the input helper as $1 and $2: sets program, xinput, a fresh
# folder (also the program's home, so no earlier run's settings reach it) and pid (set it when
# the program starts; it is ended on exit). Exits 77 without a display.
set -u
program=$1
xinput=$2
[ -n "${DISPLAY:-}" ] || exit 77
folder=$(mktemp -d)
pid=
finish() {
  if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
    # A program busy drawing may not get to its end for a while: it is given five seconds.
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME=$folder XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data
# Whether a window of exactly that name is mapped and viewable.
viewable() { xwininfo -name "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
# Waits up to the tenths of a second for the window to be viewable; false when it is not.
wait_viewable() {
  for _ in $(seq 1 "$2"); do
    viewable "$1" && return 0
    sleep 0.1
  done
  viewable "$1"
}
