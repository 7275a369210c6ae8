#!/usr/bin/env python3
"""Builds display/font_8x14.cpp: an 8 x 14 bitmap font indexed by code page 437.

The glyphs come from the Linux console font Uni2-Terminus14.psf.gz (Terminus
Font by Dimitar Zhekov, SIL Open Font License 1.1) as shipped by Debian's
console-setup-linux package. Its Unicode table maps each glyph to code points;
every CP437 byte is looked up by its Unicode equivalent. The few CP437
characters the font lacks are drawn here: the block elements by geometry, the
remaining pictographs (card suits, gender signs, notes) as small bitmaps of
our own.

Usage: python3 tools/font/make_font_8x14.py [font.psf.gz] [output.cpp]
Standard library only; the output depends only on the input font file.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
from psf_font import read_psf  # noqa: E402

DEFAULT_FONT = "/usr/share/consolefonts/Uni2-Terminus14.psf.gz"
DEFAULT_OUT = "display/font_8x14.cpp"
HEIGHT = 14

# CP437 graphic characters of the control range 0x00..0x1F (0x00 is blank).
CP437_LOW = (
    "\u0000\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9"
    "\u2642\u2640\u266a\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7"
    "\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
)

# Similar-looking characters tried when the font lacks the exact one.
FALLBACKS = {
    "\u25ba": "\u25b6",  # black right-pointing pointer -> triangle
    "\u25c4": "\u25c0",  # black left-pointing pointer -> triangle
}

# Pictographs drawn for this font where Terminus has none ('#' = ink).
DRAWN = {
    "\u2665": [  # heart
        "........", "........", "........", ".##.##..", "#######.", "#######.",
        "#######.", ".#####..", "..###...", "...#....", "........", "........",
        "........", "........"],
    "\u2663": [  # club
        "........", "........", "...##...", "..####..", "..####..", "##.##.##",
        "########", "##.##.##", "...##...", "..####..", "........", "........",
        "........", "........"],
    "\u2660": [  # spade
        "........", "........", "...##...", "..####..", ".######.", "########",
        "########", ".##.##..", "...##...", "..####..", "........", "........",
        "........", "........"],
    "\u2642": [  # male sign
        "........", "........", "...####.", ".....##.", "....#.#.", "..##..#.",
        ".#..#...", "#....#..", "#....#..", ".#..#...", "..##....", "........",
        "........", "........"],
    "\u2640": [  # female sign
        "........", "........", "..####..", ".##..##.", ".##..##.", ".##..##.",
        "..####..", "...##...", ".######.", "...##...", "...##...", "........",
        "........", "........"],
    "\u266a": [  # eighth note
        "........", "........", "...###..", "...#.##.", "...#..#.", "...#....",
        "...#....", "...#....", ".###....", "####....", ".##.....", "........",
        "........", "........"],
    "\u266b": [  # beamed notes
        "........", "........", "..######", "..##..##", "..##..##", "..##..##",
        "..##..##", "..##.###", ".###.###", "####.##.", ".##.....", "........",
        "........", "........"],
    "\u25cb": [  # white circle
        "........", "........", "........", "........", "..####..", ".##..##.",
        ".#....#.", ".#....#.", ".##..##.", "..####..", "........", "........",
        "........", "........"],
}


def cp437_char(byte):
    if byte < 0x20:
        return CP437_LOW[byte]
    if byte == 0x7F:
        return "\u2302"
    return bytes([byte]).decode("cp437")


def read_font(path):
    """Glyph bitmaps and the code point -> glyph table of an 8 x 14 PSF font."""
    glyphs, cmap, width, height = read_psf(path)
    if height != HEIGHT:
        sys.exit("font height is %d, need %d" % (height, HEIGHT))
    if width != 8 or len(glyphs[0]) != HEIGHT:
        sys.exit("font is not 8 x %d" % HEIGHT)
    return glyphs, cmap


def rows_from_art(art):
    return [int(row.replace(".", "0").replace("#", "1"), 2) for row in art]


def geometric(ch, lookup):
    """Block elements built from their definition (or from a related glyph)."""
    full, half = 0xFF, HEIGHT // 2
    if ch == "\u2580":
        return [full if r < half else 0 for r in range(HEIGHT)]
    if ch == "\u2584":
        return [full if r >= half else 0 for r in range(HEIGHT)]
    if ch == "\u258c":
        return [0xF0] * HEIGHT
    if ch == "\u2590":
        return [0x0F] * HEIGHT
    if ch == "\u25ac":  # black rectangle: a bar across the lower middle
        return [full if 8 <= r <= 10 else 0 for r in range(HEIGHT)]
    if ch == "\u2593":  # dark shade: the inverse of light shade
        light = lookup("\u2591")
        return [~r & 0xFF for r in light] if light else None
    if ch == "\u25d8":  # inverse bullet
        bullet = lookup("\u2022")
        return [~r & 0xFF for r in bullet] if bullet else None
    if ch == "\u25d9":  # inverse white circle
        circle = lookup("\u25cb")
        return [~r & 0xFF for r in circle] if circle else None
    return None


def build_table(glyphs, cmap):
    def from_font(ch):
        index = cmap.get(ord(ch))
        if index is None and ch in FALLBACKS:
            index = cmap.get(ord(FALLBACKS[ch]))
        return list(glyphs[index]) if index is not None else None

    def lookup(ch):
        rows = from_font(ch)
        if rows is None and ch in DRAWN:
            rows = rows_from_art(DRAWN[ch])
        return rows

    table, sources = [], []
    for byte in range(256):
        ch = cp437_char(byte)
        if byte in (0x00, 0x20, 0xFF):
            rows, source = [0] * HEIGHT, "blank"
        else:
            rows, source = from_font(ch), "font"
            if rows is None:
                rows, source = geometric(ch, lookup), "geometry"
            if rows is None and ch in DRAWN:
                rows, source = rows_from_art(DRAWN[ch]), "drawn"
            if rows is None:
                rows, source = [0] * HEIGHT, "missing"
        table.append(rows)
        sources.append((ch, source))
    return table, sources


def write_cpp(path, table, sources, font_name):
    out = []
    out.append("// Generated by tools/font/make_font_8x14.py from %s; do not edit." % font_name)
    out.append("// Glyphs: Terminus Font, Copyright (c) 2010 Dimitar Toshkov Zhekov, licensed")
    out.append("// under the SIL Open Font License 1.1 (see font_8x14_LICENSE.txt); the few")
    out.append("// glyphs marked 'geometry' or 'drawn' were added by the generator.")
    out.append("// One glyph per code page 437 byte, 14 rows from the top, bit 7 = left pixel.")
    out.append('#include "display/font_8x14.h"')
    out.append("")
    out.append("const std::uint8_t font_8x14[256][FONT_CELL_H] = {")
    for byte, rows in enumerate(table):
        ch, source = sources[byte]
        name = "U+%04X" % ord(ch)
        cells = ", ".join("0x%02X" % r for r in rows)
        note = "" if source == "font" else " " + source
        out.append("    {%s},  // 0x%02X %s%s" % (cells, byte, name, note))
    out.append("};")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def main():
    font = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT
    path = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUT
    glyphs, cmap = read_font(font)
    table, sources = build_table(glyphs, cmap)
    write_cpp(path, table, sources, font.rsplit("/", 1)[-1])
    missing = [ch for ch, s in sources if s == "missing"]
    if missing:
        print("no glyph for: " + " ".join("U+%04X" % ord(c) for c in missing), file=sys.stderr)


if __name__ == "__main__":
    main()
