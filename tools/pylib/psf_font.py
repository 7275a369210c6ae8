"""Reader of Linux console fonts (PSF1 and PSF2, plain or gzip-compressed)
shared by the font and glyph builders.

PSF1: 2-byte magic 36 04, a mode byte (bit 0: 512 glyphs instead of 256,
bit 1: a Unicode table follows), the glyph height in bytes (one byte per
row, 8 pixels wide), then the glyphs. Its Unicode table holds, per glyph,
16-bit little-endian code points ending in FFFF; FFFE starts sequences of
combining characters, which are skipped.

PSF2: 4-byte magic 72 B5 4A 86, eight 32-bit little-endian header words
(magic, version, header size, flags, glyph count, bytes per glyph, height,
width), then the glyphs. With flag bit 0 a Unicode table follows, per glyph
UTF-8 text ending in byte FF, FE starting the sequences, which are skipped.

Standard library only.
"""
import gzip
import struct
import sys


def read_psf(path):
    """Returns (glyphs, cmap, width, height): glyph bitmaps as bytes, one
    byte per row for 8-pixel-wide fonts; cmap maps a code point to the first
    glyph that carries it (empty when the font has no Unicode table).
    Ends the program with a message when the file is no PSF font."""
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    cmap = {}
    if data[:2] == b"\x36\x04":  # PSF1
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        if mode & 2:
            table, pos, index = data[4 + count * height:], 0, 0
            in_sequence = False
            while pos + 1 < len(table) and index < count:
                (u,) = struct.unpack_from("<H", table, pos)
                pos += 2
                if u == 0xFFFF:
                    index += 1
                    in_sequence = False
                elif u == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    cmap.setdefault(u, index)
        width = 8
    elif data[:4] == b"\x72\xb5\x4a\x86":  # PSF2
        _, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        if flags & 1:
            entries = data[header + count * size:].split(b"\xff")
            for index, entry in enumerate(entries[:count]):
                for ch in entry.split(b"\xfe")[0].decode("utf-8", "replace"):
                    cmap.setdefault(ord(ch), index)
    else:
        sys.exit("not a PSF font: " + path)
    return glyphs, cmap, width, height
