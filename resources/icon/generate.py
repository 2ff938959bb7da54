#!/usr/bin/env python3
"""Writes the application icon: corvalen.ico (32 x 32, 4 bits per pixel, 16-colour
palette, AND mask) and corvalen.png (the same picture with an alpha channel).

The picture is the pixel art below: a black dual-in-line package seen from above
and in front, its legs pointing down.  Edit the art, then run this script.
"""

import pathlib
import struct
import zlib

# "." transparent, "K" black, "D" dark grey, "L" light grey, "W" white.
ART = [
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..........WL...WL...WL...WL.....",
    "..........LL...LL...LL...LL.....",
    ".......DDDDDDDDDDDDDDDDDDDDDDD..",
    "......DKKKKKKKKKKKKKKKKKKKKKKD..",
    "......DKKKKKKKKKKKKKKKKKKKKKKD..",
    ".....DKKKKKKKKKKKKKKKKKKKKKKDD..",
    "....DDDKKKKKKKKKKKKKKKKKKKKDDD..",
    "....DDDKKKKKKKKKKKKKKKKKKKKDD...",
    "...DKKKKKKKKKKKKKKKKKKKKKKDDD...",
    "...DKKKKKKKKKKKKKKKKKKKKKKDD....",
    "..LLLLLLLLLLLLLLLLLLLLLLLDD.....",
    "..KKKKKKKKKKKKKKKKKKKKKKKDD.....",
    "..KKKKKKKKKKKKKKKKKKKKKKKD......",
    "..KKKKKKKKKKKKKKKKKKKKKKKD......",
    "..KKKKKKKKKKKKKKKKKKKKKKK.......",
    ".....WLL..WLL..WLL..WLL.........",
    ".....WLL..WLL..WLL..WLL.........",
    "......WL...WL...WL...WL.........",
    "......WL...WL...WL...WL.........",
    "......WL...WL...WL...WL.........",
    "......WL...WL...WL...WL.........",
    "......WL...WL...WL...WL.........",
    "......WL...WL...WL...WL.........",
    "................................",
    "................................",
    "................................",
    "................................",
]

SIZE = 32

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Palette index of each art character; None is transparent.
INDEX = {".": None, "K": 0, "D": 8, "L": 7, "W": 15}


def pixels():
    assert len(ART) == SIZE and all(len(row) == SIZE for row in ART)
    return [[INDEX[ch] for ch in row] for row in ART]


def ico_bytes(px):
    xor_rows, and_rows = [], []
    for row in reversed(px):  # bitmaps are stored bottom-up
        nibbles = [0 if i is None else i for i in row]
        xor_rows.append(bytes((nibbles[x] << 4) | nibbles[x + 1] for x in range(0, SIZE, 2)))
        bits = 0
        for i in row:
            bits = (bits << 1) | (1 if i is None else 0)
        and_rows.append(struct.pack(">I", bits))  # 32 pixels, one 4-byte row
    xor_data, and_data = b"".join(xor_rows), b"".join(and_rows)
    header = struct.pack(
        "<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(xor_data) + len(and_data), 0, 0, 16, 0
    )
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    image = header + palette + xor_data + and_data
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png_bytes(px):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b""
    for row in px:
        raw += b"\0"  # filter type: none
        for i in row:
            raw += bytes((0, 0, 0, 0)) if i is None else bytes(PALETTE[i] + (255,))
    ihdr = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", ihdr)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def main():
    here = pathlib.Path(__file__).resolve().parent
    px = pixels()
    (here / "corvalen.ico").write_bytes(ico_bytes(px))
    (here / "corvalen.png").write_bytes(png_bytes(px))


if __name__ == "__main__":
    main()
