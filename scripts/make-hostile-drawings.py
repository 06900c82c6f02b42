#!/usr/bin/env python3
"""Writes drawings that push the renderer to its limits into OUTDIR: reference chains of
10 000 levels through use, symbol, marker and pattern; ten levels of ten uses each (10^10
instances); one path of a million short stroked lines; and a drawing of images naming picture
files that declare far more pixels than they hold (a 35-byte GIF and a 1 KB run-length BMP, each
65535 x 4096). Usage: make-hostile-drawings.py OUTDIR"""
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
    rng = random.Random(1)
    lines = ' '.join(f'M{rng.uniform(0, 100):.2f} {rng.uniform(0, 100):.2f} l{rng.uniform(-3, 3):.2f} {rng.uniform(-3, 3):.2f}'
                     for _ in range(1000000))
    yield 'strokes.svg', HEAD + f'<path d="{lines}" stroke="black" stroke-width="0.5" fill="none"/></svg>'
    yield 'pictures.svg', (HEAD + '<rect width="10" height="10" fill="red"/>'
                           '<image xlink:href="bomb.gif" width="50" height="50"/>'
                           '<image xlink:href="bomb.bmp" width="50" height="50"/></svg>')


def pictures():
    yield 'bomb.gif', (b'GIF89a\xff\xff\x00\x10\x80\x00\x00\x00\x00\x00\xff\xff\xff'
                       b'\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4c\x01\x00\x3b')
    header = (b'BM\x00\x00\x00\x00\x00\x00\x00\x00\x36\x04\x00\x00\x28\x00\x00\x00'
              b'\xff\xff\x00\x00\x00\x10\x00\x00\x01\x00\x08\x00\x01\x00\x00\x00')
    yield 'bomb.bmp', header.ljust(54 + 1024, b'\0') + b'\x00\x01'


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, text in drawings():
        with open(os.path.join(out, name), 'w') as f:
            f.write(text)
    for name, data in pictures():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
