#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
"""Draws the window's picture: five numbered Quinnet tokens, #5 in front.

Writes beside this script quinnets.bmp, 134 x 132 pixels, 24 bits, uncompressed, and
quinnets@2x.png, the same picture drawn at 268 x 264 for screens of device pixel ratio above 1.
Standard library only; the output is the same on every run.
"""
import math
import pathlib
import struct
import zlib

WIDTH, HEIGHT = 134, 132
SUB = 4  # supersampling per axis, for smooth edges

GLYPHS = {  # 5 x 7 bitmaps
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "#": ["01010", "01010", "11111", "01010", "11111", "01010", "01010"],
}

# (centre x, centre y, radius, face colour, label, glyph pixel size); drawn in this order
TOKENS = [
    (31, 31, 24, (220, 50, 47), "1", 3),
    (103, 31, 24, (238, 140, 20), "2", 3),
    (31, 101, 24, (46, 160, 67), "3", 3),
    (103, 101, 24, (110, 64, 190), "4", 3),
    (67, 66, 34, (250, 200, 30), "#5", 4),
]


def background(x, y):
    t = y / HEIGHT
    return (int(200 - 60 * t), int(225 - 40 * t), 255)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def label_mask(label, scale, cx, cy):
    width = (len(label) * 6 - 1) * scale
    left, top = cx - width / 2, cy - 7 * scale / 2
    cells = set()
    for k, ch in enumerate(label):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    cells.add((k * 6 + col, row))
    return lambda x, y: (int((x - left) // scale), int((y - top) // scale)) in cells \
        if x >= left and y >= top else False


def shade(x, y):
    colour = background(x, y)
    for cx, cy, r, face, label, scale in TOKENS:
        d = math.hypot(x - cx, y - cy)
        if d > r:
            continue
        if d > r - 3:
            colour = mix(face, (40, 40, 40), 0.45)  # rim
        else:
            light = max(0.0, 1 - math.hypot(x - cx + r / 3, y - cy + r / 3) / r)
            colour = mix(face, (255, 255, 255), 0.45 * light)
            if label_mask(label, scale, cx, cy)(x, y):
                colour = (255, 255, 255) if label != "#5" else (120, 40, 0)
    return colour


def render(scale=1):
    """The picture at scale times its size: the same drawing, sampled more finely."""
    rows = []
    for y in range(HEIGHT * scale):
        row = []
        for x in range(WIDTH * scale):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SUB):
                for sx in range(SUB):
                    c = shade((x + (sx + 0.5) / SUB) / scale, (y + (sy + 0.5) / SUB) / scale)
                    for i in range(3):
                        acc[i] += c[i]
            row.append(tuple(round(v / SUB / SUB) for v in acc))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    assert len(rows) == HEIGHT and len(rows[0]) == WIDTH
    stride = (WIDTH * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    path.write_bytes(header + info + pixels)


def write_png(path, rows):
    """8-bit RGB, no interlace; no ancillary chunks, so the bytes depend on the pixels alone."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    here = pathlib.Path(__file__).parent
    write_bmp(here / "quinnets.bmp", render())
    write_png(here / "quinnets@2x.png", render(2))
