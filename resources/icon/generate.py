#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Makes the program's icon at each size.
"""Writes the application icon: corvalen.png (32 x 32 with an alpha channel),
corvalen-N.png for the other sizes of SIZES, corvalen.pam and corvalen-64.pam (the
same pixels plain, which the program reads), and corvalen.ico, whose first image is
the 32 x 32 one at 4 bits per pixel with the 16-colour palette and an AND mask,
followed by every other size at 32 bits per pixel (256 as PNG, as Windows expects).

The picture is the pixel art below: a black dual-in-line package seen from above
and in front, its legs pointing down.  The sizes below 32 are resampled from it by
area.  The sizes above 32 are drawn at their own size from SHAPES, the same package
as polygons on the art's 32-unit grid, smoothed by 4 x 4 samples a pixel, with a
light outline so that the black package stays visible on a dark panel.  Edit the art
or the shapes, then run this script.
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
SIZES = [16, 24, 32, 48, 64, 128, 256]
PROGRAM_SIZES = [32, 64]  # the window's own, also written as plain pixels (.pam)

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# The package for the sizes above 32: convex polygons on the art's grid (x right, y
# down, 0 to 32), painted in order, each with its colour.
BLACK, DARK, LIGHT, WHITE = (0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


SHAPES = (
    [(rect(x, 5, x + 2, 7.5), LIGHT) for x in (10, 15, 20, 25)]  # the far row of legs
    + [
        ([(7.5, 7), (29.5, 7), (25.5, 15), (3, 15)], BLACK),  # the top face
        ([(29.5, 7), (29.8, 11.5), (25.6, 19.5), (25.5, 15)], DARK),  # the right side
        (rect(2, 15, 25.5, 20), BLACK),  # the front face
        (rect(2, 15, 25.5, 16), LIGHT),  # the front face's upper edge
        ([(6.5, 11.5), (8.5, 11.5), (8, 13), (6, 13)], DARK),  # the pin-1 mark
    ]
    + [(rect(x, 20, x + 3, 22), LIGHT) for x in (5, 10, 15, 20)]  # the near legs' shoulders
    + [(rect(x + 1, 22, x + 2, 28), LIGHT) for x in (5, 10, 15, 20)]  # and their pins
    + [(rect(x + 1, 20, x + 1.5, 28), WHITE) for x in (5, 10, 15, 20)]  # their highlights
)
OUTLINE = (200, 200, 200)
SAMPLES = 4  # per pixel and axis


def edge_distance(point, polygon):
    """Distance from a point outside a convex polygon to it; 0 inside (either winding)."""
    px, py = point
    inside_left = inside_right = True
    best = float("inf")
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        ex, ey = bx - ax, by - ay
        cross = ex * (py - ay) - ey * (px - ax)
        inside_left &= cross >= 0
        inside_right &= cross <= 0
        t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
        best = min(best, ((px - ax - t * ex) ** 2 + (py - ay - t * ey) ** 2) ** 0.5)
    return 0.0 if inside_left or inside_right else best


def near(point, polygon, reach):
    """Whether a point lies within `reach` of the polygon's bounding box: a cheap test first."""
    xs, ys = [x for x, _ in polygon], [y for _, y in polygon]
    x, y = point
    return min(xs) - reach <= x <= max(xs) + reach and min(ys) - reach <= y <= max(ys) + reach


def draw(size):
    """The package drawn at `size` pixels: the outline around every shape first, the shapes
    over it, each pixel the average of its samples with premultiplied alpha."""
    unit = SIZE / size  # grid units per pixel
    outline_width = max(1.0, size / 48) * unit
    result = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    point = ((x + (sx + 0.5) / SAMPLES) * unit, (y + (sy + 0.5) / SAMPLES) * unit)
                    shapes = [s for s in SHAPES if near(point, s[0], outline_width)]
                    colour = None
                    for polygon, fill in shapes:
                        if edge_distance(point, polygon) == 0:
                            colour = fill
                    if colour is None and any(
                        edge_distance(point, polygon) <= outline_width for polygon, _ in shapes
                    ):
                        colour = OUTLINE
                    if colour is not None:
                        for i in range(3):
                            acc[i] += colour[i]
                        acc[3] += 1
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = round(255 * acc[3] / SAMPLES**2)
                row.append(tuple(round(c / acc[3]) for c in acc[:3]) + (alpha,))
        result.append(row)
    return result


# Palette index of each art character; None is transparent.
INDEX = {".": None, "K": 0, "D": 8, "L": 7, "W": 15}


def pixels():
    assert len(ART) == SIZE and all(len(row) == SIZE for row in ART)
    return [[INDEX[ch] for ch in row] for row in ART]


def bmp_4bit(px):
    """The 32 x 32 image as a 16-colour bitmap with its AND mask, as stored in an icon."""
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
    return header + palette + xor_data + and_data


def rgba_art():
    """The art as rows of (r, g, b, a)."""
    return [[(0, 0, 0, 0) if i is None else PALETTE[i] + (255,) for i in row] for row in pixels()]


def resample(rgba, size):
    """Area-weighted resampling with premultiplied alpha, from SIZE to size pixels square."""
    scale = SIZE / size

    def spans(t):
        # Source pixels under target pixel t, with the length of each overlap.
        lo, hi = t * scale, (t + 1) * scale
        out, s = [], int(lo)
        while s < hi:
            overlap = min(hi, s + 1) - max(lo, s)
            if overlap > 1e-9:
                out.append((s, overlap))
            s += 1
        return out

    result = []
    for ty in range(size):
        row = []
        for tx in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy, wy in spans(ty):
                for sx, wx in spans(tx):
                    r, g, b, a = rgba[sy][sx]
                    w = wx * wy * a
                    acc[0] += r * w
                    acc[1] += g * w
                    acc[2] += b * w
                    acc[3] += w
            area = scale * scale
            alpha = acc[3] / area
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / acc[3]) for c in acc[:3]) + (round(alpha),))
        result.append(row)
    return result


def bmp_32bit(rgba):
    """A 32-bit image with alpha and its AND mask, as stored in an icon."""
    size = len(rgba)
    xor_data = b"".join(
        b"".join(struct.pack("<BBBB", b, g, r, a) for r, g, b, a in row) for row in reversed(rgba)
    )
    mask_stride = (size + 31) // 32 * 4
    and_rows = []
    for row in reversed(rgba):
        bits = 0
        for r, g, b, a in row:
            bits = (bits << 1) | (1 if a == 0 else 0)
        bits <<= mask_stride * 8 - size
        and_rows.append(bits.to_bytes(mask_stride, "big"))
    and_data = b"".join(and_rows)
    header = struct.pack(
        "<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(xor_data) + len(and_data), 0, 0, 0, 0
    )
    return header + xor_data + and_data


def png_bytes(rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    size = len(rgba)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rgba)  # filter: none
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", ihdr)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def pam_bytes(rgba):
    """The plain pixels, as the program reads them: a Netpbm P7 map with alpha."""
    size = len(rgba)
    header = f"P7\nWIDTH {size}\nHEIGHT {size}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
    return header.encode() + b"".join(b"".join(bytes(p) for p in row) for row in rgba)


def ico_bytes(images):
    """images: (size, colour count, bits per pixel, data), in directory order."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, colours, bits, data in images:
        entries += struct.pack(
            "<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset
        )
        blobs += data
        offset += len(data)
    return directory + entries + blobs


def main():
    here = pathlib.Path(__file__).resolve().parent
    art = rgba_art()
    images = [(SIZE, 16, 4, bmp_4bit(pixels()))]
    for size in SIZES:
        rgba = draw(size) if size > SIZE else resample(art, size)
        name = "corvalen.png" if size == SIZE else f"corvalen-{size}.png"
        (here / name).write_bytes(png_bytes(rgba))
        if size in PROGRAM_SIZES:
            (here / name.replace(".png", ".pam")).write_bytes(pam_bytes(rgba))
        if size != SIZE:
            images.append((size, 0, 32, png_bytes(rgba) if size == 256 else bmp_32bit(rgba)))
    (here / "corvalen.ico").write_bytes(ico_bytes(images))


if __name__ == "__main__":
    main()
