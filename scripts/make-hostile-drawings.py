#!/usr/bin/env python3
"""Writes drawings that push the program to its limits into OUTDIR: reference chains of
10 000 levels through use, symbol, marker and pattern; ten levels of ten uses each (10^10
instances); one path of a million short stroked lines; and a drawing of images naming picture
files that declare far more pixels than they hold (a 35-byte GIF and a 1 KB run-length BMP, each
65535 x 4096).

Then the drawings that are small to write and costly to handle: an feMerge of 20 000 nodes; a
filter of 20 000 primitives linked by result name; a text of 100 000 tspans; an element with
50 000 unknown attributes, one with 50 000 namespace declarations, an animation of 250 000
values; 64 MB of character data; patterns and feImage chains that use the previous level twice
(40 levels); a compressed drawing that inflates past 256 MB; one path of a million arcs; 10 000
chained feOffset over a 100-pixel square; and three values at the edge of the number range
(turbulence stitching with a negative frequency, feComposite arithmetic with k near 1e308, a
tspan dy of 3e9). Usage: make-hostile-drawings.py OUTDIR"""
import gzip
import itertools
import os
import random
import sys

HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="100" height="100">')
LEVELS = 10000


def chain(first, link, top):
    return (HEAD + '<defs>' + first + ''.join(link(i) for i in range(1, LEVELS + 1)) + '</defs>' +
            top(LEVELS) + '</svg>')


def drawings():
    yield 'use-chain.svg', chain('<rect id="u0" width="10" height="10"/>',
                                 lambda i: f'<use id="u{i}" xlink:href="#u{i - 1}"/>',
                                 lambda n: f'<use xlink:href="#u{n}"/>')
    yield 'symbol-chain.svg', chain('<symbol id="s0"><rect width="10" height="10"/></symbol>',
                                    lambda i: f'<symbol id="s{i}"><use xlink:href="#s{i - 1}"/></symbol>',
                                    lambda n: f'<use xlink:href="#s{n}"/>')
    yield 'marker-chain.svg', chain('<marker id="m0"><rect width="3" height="3"/></marker>',
                                    lambda i: f'<marker id="m{i}"><path d="M0 0 L1 1" marker-start="url(#m{i - 1})"/></marker>',
                                    lambda n: f'<path d="M10 10 L50 50" stroke="black" marker-start="url(#m{n})"/>')
    yield 'pattern-chain.svg', chain(
        '<pattern id="p0" width="10" height="10" patternUnits="userSpaceOnUse"><rect width="5" height="5"/></pattern>',
        lambda i: (f'<pattern id="p{i}" width="10" height="10" patternUnits="userSpaceOnUse">'
                   f'<rect width="10" height="10" fill="url(#p{i - 1})"/></pattern>'),
        lambda n: f'<rect width="100" height="100" fill="url(#p{n})"/>')
    fan = HEAD + '<defs><rect id="l0" width="1" height="1"/>'
    for level in range(1, 11):
        fan += f'<g id="l{level}">' + f'<use xlink:href="#l{level - 1}"/>' * 10 + '</g>'
    yield 'fan-out.svg', fan + '</defs><use xlink:href="#l10"/></svg>'
    # A million lines "M x y l dx dy", x and y uniform in [0, 100), dx and dy in [-3, 3): the
    # numbers random.uniform gives (a + (b - a) * random()), formatted at once.
    n = 1000000
    draw = random.Random(1).random
    numbers = []
    for _ in range(n):
        numbers += (100 * draw(), 100 * draw(), -3 + 6 * draw(), -3 + 6 * draw())
    lines = ' '.join(['M%.2f %.2f l%.2f %.2f'] * n) % tuple(numbers)
    yield 'strokes.svg', HEAD + f'<path d="{lines}" stroke="black" stroke-width="0.5" fill="none"/></svg>'
    yield 'pictures.svg', (HEAD + '<rect width="10" height="10" fill="red"/>'
                           '<image xlink:href="bomb.gif" width="50" height="50"/>'
                           '<image xlink:href="bomb.bmp" width="50" height="50"/></svg>')


def costly():
    """The drawings whose cost grows with what they repeat, and the edge values."""
    n = 20000
    yield 'merge-nodes.svg', (HEAD + '<filter id="f">' + '<feMerge>' +
                              '<feMergeNode in="SourceGraphic"/>' * n + '</feMerge></filter>'
                              '<rect width="50" height="50" filter="url(#f)"/></svg>')
    yield 'primitives.svg', (HEAD + '<filter id="f"><feOffset result="r0"/>' +
                             ''.join(f'<feOffset in="r{i - 1}" result="r{i}"/>' for i in range(1, n)) +
                             '</filter><rect width="50" height="50" filter="url(#f)"/></svg>')
    yield 'tspans.svg', (HEAD + '<text x="0" y="20" font-size="2">' + '<tspan>a</tspan>' * 100000 +
                         '</text></svg>')
    yield 'unknown-attributes.svg', (HEAD + '<rect width="10" height="10" ' +
                                     ' '.join(f'a{i}="{i}"' for i in range(50000)) + '/></svg>')
    yield 'namespaces.svg', (HEAD + '<g ' + ' '.join(f'xmlns:n{i}="urn:n{i}"' for i in range(50000)) +
                             '><rect width="10" height="10"/></g></svg>')
    yield 'animation-values.svg', (HEAD + '<rect width="10" height="10"><animate attributeName="x" dur="10s" values="' +
                                   ';'.join(str(i % 90) for i in range(250000)) + '"/></rect></svg>')
    yield 'text-chunks.svg', itertools.chain([HEAD + '<desc>'], itertools.repeat('lorem ipsum ' * 1024, 5461),
                                             ['</desc></svg>'])
    levels = 40
    doubled = ('<pattern id="d0" width="10" height="10" patternUnits="userSpaceOnUse">'
               '<rect width="5" height="5"/></pattern>')
    for i in range(1, levels + 1):
        doubled += (f'<pattern id="d{i}" width="10" height="10" patternUnits="userSpaceOnUse">'
                    f'<rect width="10" height="5" fill="url(#d{i - 1})"/>'
                    f'<rect y="5" width="10" height="5" fill="url(#d{i - 1})"/></pattern>')
    yield 'doubling-patterns.svg', (HEAD + '<defs>' + doubled + '</defs>'
                                    f'<rect width="100" height="100" fill="url(#d{levels})"/></svg>')
    images = '<rect id="i0" width="10" height="10"/>'
    for i in range(1, levels + 1):
        images += (f'<filter id="g{i}"><feImage xlink:href="#i{i - 1}" result="a"/>'
                   f'<feImage xlink:href="#i{i - 1}"/><feMerge><feMergeNode in="a"/><feMergeNode/></feMerge></filter>'
                   f'<g id="i{i}" filter="url(#g{i})"><rect width="1" height="1"/></g>')
    yield 'doubling-images.svg', HEAD + '<defs>' + images + f'</defs><use xlink:href="#i{levels}"/></svg>'
    # A million arcs "A rx ry 0 0 1 x y", the radii in 1..20 and the end in 0..100: the numbers
    # random.randint gives (start + _randbelow(width), without its checks), formatted at once.
    n = 1000000
    below = random.Random(2)._randbelow
    ends = []
    for _ in range(n):
        ends += (below(20) + 1, below(20) + 1, below(101), below(101))
    arcs = ' '.join(['A%d %d 0 0 1 %d %d'] * n) % tuple(ends)
    yield 'arcs.svg', HEAD + f'<path d="M0 0 {arcs}" fill="none" stroke="black"/></svg>'
    yield 'offset-chain.svg', (HEAD + '<filter id="f" x="0" y="0" width="1" height="1">' +
                               '<feOffset dx="1"/>' * 10000 +
                               '</filter><rect width="100" height="100" filter="url(#f)"/></svg>')
    yield 'turbulence-stitch.svg', (HEAD + '<filter id="f"><feTurbulence baseFrequency="-1e300" stitchTiles="stitch"/>'
                                    '</filter><rect width="50" height="50" filter="url(#f)"/></svg>')
    yield 'composite-nan.svg', (HEAD + '<filter id="f"><feFlood flood-color="red" result="a"/>'
                                '<feComposite in="a" in2="SourceGraphic" operator="arithmetic" k1="1e308" '
                                'k2="1e308" k3="-1e308" k4="-1e308"/></filter>'
                                '<rect width="50" height="50" filter="url(#f)"/></svg>')
    yield 'tspan-dy.svg', HEAD + '<text x="10" y="20">a<tspan dy="3e9">b</tspan><tspan>c</tspan></text></svg>'


def compressed(path):
    """A drawing of 300 MB, mostly one comment, gzip-compressed to about 300 KB."""
    block = b' ' * (1 << 20)
    with gzip.open(path, 'wb', compresslevel=9) as f:
        f.write(HEAD.encode() + b'<!--')
        for _ in range(300):
            f.write(block)
        f.write(b'--></svg>')


def pictures():
    yield 'bomb.gif', (b'GIF89a\xff\xff\x00\x10\x80\x00\x00\x00\x00\x00\xff\xff\xff'
                       b'\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4c\x01\x00\x3b')
    header = (b'BM\x00\x00\x00\x00\x00\x00\x00\x00\x36\x04\x00\x00\x28\x00\x00\x00'
              b'\xff\xff\x00\x00\x00\x10\x00\x00\x01\x00\x08\x00\x01\x00\x00\x00')
    yield 'bomb.bmp', header.ljust(54 + 1024, b'\0') + b'\x00\x01'


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    # A drawing is its text, or its parts in turn.
    for name, text in itertools.chain(drawings(), costly()):
        with open(os.path.join(out, name), 'w') as f:
            if isinstance(text, str):
                f.write(text)
            else:
                f.writelines(text)
    for name, data in pictures():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
    compressed(os.path.join(out, 'bomb.svgz'))


if __name__ == '__main__':
    main()
