#!/usr/bin/env python3
"""Writes the large drawing the render benchmark draws: 1024 x 1024, cubic paths filled and
stroked with solid colours and linear and radial gradients, from a fixed seed."""
import random
import sys

PATHS = 1400


def main(path):
    rnd = random.Random(1300)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024">', '<defs>']
    for i in range(24):
        c1 = '#%06x' % rnd.randrange(1 << 24)
        c2 = '#%06x' % rnd.randrange(1 << 24)
        if i % 2:
            out.append(f'<linearGradient id="g{i}" x2="{rnd.random():.2f}" y2="{rnd.random():.2f}">'
                       f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')
        else:
            out.append(f'<radialGradient id="g{i}"><stop offset="0" stop-color="{c1}"/>'
                       f'<stop offset="1" stop-color="{c2}" stop-opacity="0.7"/></radialGradient>')
    out.append('</defs>')
    for i in range(PATHS):
        x, y = rnd.uniform(0, 1024), rnd.uniform(0, 1024)
        d = [f'M{x:.1f} {y:.1f}']
        for _ in range(rnd.randrange(3, 7)):
            pts = [rnd.uniform(-80, 80) for _ in range(6)]
            d.append('c' + ' '.join(f'{p:.1f}' for p in pts))
        d.append('z')
        fill = f'url(#g{rnd.randrange(24)})' if i % 3 == 0 else '#%06x' % rnd.randrange(1 << 24)
        stroke = '#%06x' % rnd.randrange(1 << 24)
        out.append(f'<path d="{" ".join(d)}" fill="{fill}" fill-opacity="{rnd.uniform(0.4, 1):.2f}" '
                   f'stroke="{stroke}" stroke-width="{rnd.uniform(0.5, 4):.1f}"/>')
    out.append('</svg>')
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main(sys.argv[1])
