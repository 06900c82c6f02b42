#!/usr/bin/env bash
# What a user waits for, in whole processes, each beside its peer on the same file in the same
# run, medians of interleaved runs:
#  1. Opening: `sorvale FILE` on a fresh X server until the drawing's first frame shows on the
#     screen (startup_probe reads the screen back; it also gives the CPU seconds sorvale used
#     by then), beside `rsvg-convert FILE` writing a PNG,
#     for an empty drawing, the large drawing of make-large-drawing.py and 100 000 shapes.
#  2. Rendering: `svgtool render` beside resvg-js (installed by npm into a scratch folder; that
#     part is skipped with a message when the registry cannot be reached) for 1000 to 300 000
#     random shapes and a path of a million stroked lines: seconds and peak resident memory.
# Each drawing ends with a marker square of a colour found nowhere else; the frame counts as
# shown when the marker is on the screen, that is when the whole drawing has been drawn.
#
# The program starts with a fresh profile that shows neither the splash nor the tip of the day,
# as a user who turned them off meets it.
#
#   bash bench/startup-bench.sh [BUILD_DIR] [RUNS] [PARTS]      (defaults: build, 5, open,render)
# PARTS: "open" runs the opening part only (the CTest smoke pass runs it once, with
# SORVALE_BENCH_SMOKE set: it opens 10 000 shapes instead of 100 000). The exit status
# is 1 when a start never showed its frame, 77 when Xvfb or rsvg-convert is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-5}
parts=${3:-open,render}
sorvale=$build/app/sorvale
svgtool=$build/tools/svgtool
probe=$build/bench/startup_probe
for f in "$sorvale" "$svgtool" "$probe"; do
  [ -x "$f" ] || { echo "startup-bench: $f is missing; build first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup-bench: Xvfb is missing" >&2; exit 77; }
command -v rsvg-convert >/dev/null || { echo "startup-bench: rsvg-convert is missing" >&2; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config  # the user's settings stay out of it
# quiet_profile: a fresh settings folder without the splash and the tip of the day.
quiet_profile() {
  rm -rf "$XDG_CONFIG_HOME"
  mkdir -p "$XDG_CONFIG_HOME/sorvale"
  printf '[General]\nSSS=0\n[Tip]\nStartUp=1\n' >"$XDG_CONFIG_HOME/sorvale/sorvale.ini"
}
failed=0

marker=13579b  # the marker square's colour

# shapes N OUT: N random rects, circles and triangles on 1024 x 1024, then the marker.
shapes() {
  python3 - "$1" "$2" <<'EOF'
import random, sys
n, path = int(sys.argv[1]), sys.argv[2]
r = random.Random(n)
out = ['<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024">']
for i in range(n):
    x, y, c = r.uniform(0, 1000), r.uniform(0, 1000), '#%06x' % (r.randrange(1 << 24) & 0xfefefe)
    k = i % 3
    if k == 0:
        out.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{r.uniform(2, 30):.1f}" height="{r.uniform(2, 30):.1f}" fill="{c}"/>')
    elif k == 1:
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r.uniform(1, 15):.1f}" fill="{c}" fill-opacity="0.7"/>')
    else:
        d = ' '.join(f'{r.uniform(-20, 20):.1f}' for _ in range(4))
        out.append(f'<path d="M{x:.1f} {y:.1f}l{d}z" fill="{c}" stroke="#000"/>')
out.append('<rect x="20" y="20" width="60" height="60" fill="#13579b"/>')
out.append('</svg>')
open(path, 'w').write('\n'.join(out) + '\n')
EOF
}

# The drawings of the opening part. The empty one holds the marker alone: a run of white would
# match the toolbar's highlight line or the DOM palette's background as well as the page, both
# of which the toolkit may paint before the view.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500">\n<rect x="20" y="20" width="60" height="60" fill="#13579b"/>\n</svg>\n' >"$work/empty.svg"
python3 "$here/make-large-drawing.py" "$work/large.svg"
sed -i 's#</svg>#<rect x="20" y="20" width="60" height="60" fill="\#13579b"/>\n</svg>#' "$work/large.svg"
opened=100000
[ -z "${SORVALE_BENCH_SMOKE:-}" ] || opened=10000
shapes "$opened" "$work/shapes$opened.svg"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# seconds COMMAND...: the wall time of the command in seconds.
seconds() {
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}

echo "Opening: seconds to the first complete frame (sorvale; its CPU seconds by then beside it)"
echo "and to a written PNG (rsvg-convert)"
printf '%-16s %12s %12s %14s %7s\n' drawing sorvale sorvale_cpu rsvg-convert ratio
for name in empty large "shapes$opened"; do
  file=$work/$name.svg
  colour=$marker run=40
  ours=() cpu=() peer=()
  for ((i = 0; i < runs; i++)); do
    # A fresh X server and profile for every start, as a user's first window meets them.
    quiet_profile
    read -r t c < <("$here/../scripts/with-display" env XDG_CONFIG_HOME="$XDG_CONFIG_HOME" "$probe" "$colour" "$run" -- "$sorvale" "$file" 2>/dev/null ||
      echo nan nan)
    [ "$t" = nan ] && failed=1
    ours+=("$t") cpu+=("$c")
    peer+=("$(seconds rsvg-convert "$file" -o "$work/peer.png")")
  done
  o=$(printf '%s\n' "${ours[@]}" | median)
  c=$(printf '%s\n' "${cpu[@]}" | median)
  p=$(printf '%s\n' "${peer[@]}" | median)
  printf '%-16s %12s %12s %14s %7s\n' "$name" "$o" "$c" "$p" "$(awk -v a="$o" -v b="$p" 'BEGIN { printf "%.2f", a / b }')"
done

if [[ ",$parts," != *,render,* ]]; then
  [ "$failed" = 0 ] || echo "startup-bench: a start never showed its frame" >&2
  exit "$failed"
fi
echo
echo "Rendering 1024 x 1024: seconds and peak memory (MB), svgtool render beside resvg-js"
resvg=$work/resvg
mkdir -p "$resvg"
if ! (cd "$resvg" && timeout 300 npm install --silent --no-audit --no-fund @resvg/resvg-js >/dev/null 2>&1); then
  echo "skipped: npm could not install @resvg/resvg-js (registry unreachable?)"
  exit "$failed"
fi
cat >"$resvg/render.js" <<'EOF'
const fs = require('fs');
const { Resvg } = require('@resvg/resvg-js');
const png = new Resvg(fs.readFileSync(process.argv[2]), { fitTo: { mode: 'original' } }).render().asPng();
fs.writeFileSync(process.argv[3], png);
EOF
# timed COMMAND...: "seconds peak-MB" of the command.
timed() { /usr/bin/time -f '%e %M' "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%s %.0f\n", $1, $2 / 1024 }'; }
printf '%-8s %10s %10s %7s %10s %10s %7s\n' shapes svgtool_s resvg_s ratio svgtool_MB resvg_MB ratio
# The random shapes, then the million stroked lines of the drawings at the renderer's limits
# (written by scripts/make-hostile-drawings.py into the build's hostile-drawings when it is there).
strokes=$build/hostile-drawings/strokes.svg
for n in 1000 3000 10000 30000 100000 300000 strokes; do
  file=$work/shapes$n.svg
  if [ "$n" = strokes ]; then
    [ -f "$strokes" ] || continue
    file=$strokes
  fi
  [ -f "$file" ] || shapes "$n" "$file"
  ot=() pt=() om=() pm=()
  for ((i = 0; i < runs; i++)); do
    read -r t m < <(timed "$svgtool" render "$file" "$work/ours.png")
    ot+=("$t") om+=("$m")
    read -r t m < <(timed node "$resvg/render.js" "$file" "$work/peer.png")
    pt+=("$t") pm+=("$m")
  done
  a=$(printf '%s\n' "${ot[@]}" | median) b=$(printf '%s\n' "${pt[@]}" | median)
  c=$(printf '%s\n' "${om[@]}" | median) d=$(printf '%s\n' "${pm[@]}" | median)
  printf '%-8s %10s %10s %7s %10s %10s %7s\n' "$n" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')" \
    "$c" "$d" "$(awk -v a="$c" -v b="$d" 'BEGIN { printf "%.2f", a / b }')"
done
exit "$failed"
