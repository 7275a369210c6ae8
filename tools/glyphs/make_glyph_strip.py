#!/usr/bin/python3
"""Builds data/grabc.bmp, the 200 x 12 glyph strip.

25 cells of 8 x 12 pixels, left to right: the 24 Greek lower-case letters
in alphabetical order (alpha .. omega), then final sigma. Glyph pixels are
RGB(101, 101, 101) -- red + green + blue = 303, the value the program keys
on -- on a white ground.

The letters are taken from the Linux console font Greek-Terminus14 (PSF1,
8 x 14 pixels) of the Debian package console-setup-linux; the 12-row window
that holds the ink of all 25 glyphs is cut out of the 14-row cells.

Usage: make_glyph_strip.py [font.psf.gz] [out.bmp]
Standard library only; the output is byte-for-byte reproducible.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
from bmp24 import write_bmp24  # noqa: E402
from psf_font import read_psf  # noqa: E402

FONT = "/usr/share/consolefonts/Greek-Terminus14.psf.gz"
OUT = "data/grabc.bmp"

CELL_W, CELL_H, CELLS = 8, 12, 25
INK = (101, 101, 101)      # 101 * 3 = 303
GROUND = (255, 255, 255)

# alpha..rho (U+03B1..U+03C1), sigma..omega (U+03C3..U+03C9), final sigma.
LETTERS = [0x3B1 + i for i in range(17)] + [0x3C3 + i for i in range(7)] + [0x3C2]


def main():
    font = sys.argv[1] if len(sys.argv) > 1 else FONT
    out = sys.argv[2] if len(sys.argv) > 2 else OUT
    glyphs, table, _, height = read_psf(font)
    if not table:
        sys.exit("font has no Unicode table: " + font)
    bitmaps = []
    for cp in LETTERS:
        if cp not in table:
            sys.exit("font lacks U+%04X" % cp)
        bitmaps.append(glyphs[table[cp]])
    inked = [r for r in range(height) if any(b[r] for b in bitmaps)]
    top = inked[0]
    if inked[-1] - top >= CELL_H:
        sys.exit("glyphs are taller than %d rows" % CELL_H)
    top = max(0, min(top, height - CELL_H))
    rows = []
    for r in range(CELL_H):
        row = []
        for bitmap in bitmaps:
            bits = bitmap[top + r] if top + r < height else 0
            for c in range(CELL_W):
                row.append(INK if bits & (0x80 >> c) else GROUND)
        rows.append(row)
    write_bmp24(out, CELL_W * CELLS, CELL_H, rows)


if __name__ == "__main__":
    main()
