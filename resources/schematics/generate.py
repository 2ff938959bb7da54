#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Makes the schematics: SVG sources and their rasters.
"""Writes the three schematic drawings (step_down.svg, step_up.svg, inverter.svg).

The chip's interior is the same in all three and is placed relative to the chip
rectangle and the pin rows, so only the rectangle, the rows and the outside parts
differ per circuit.  Run scripts/render-schematics afterwards to refresh the PNGs.

Coordinates are pixel indices of the 400 x 400 picture.  One-pixel line art is drawn
in a group shifted by half a pixel, so a wire at row y covers exactly pixel row y.
Labels use Nimbus Sans (Debian fonts-urw-base35) at 12.5 px: capitals 9 px high.
"""

import math
import pathlib

SIZE = 400
FONT_FAMILY = "Nimbus Sans, Helvetica, Arial, sans-serif"
FONT_SIZE = 12.5
SUB_DROP = 4  # subscripts sit this many pixels below the baseline
CURVE_WIDTH = 1.4  # curved strokes spread over two pixels; a little extra keeps them as dark as wires

# Helvetica advance widths (1/1000 em); Nimbus Sans shares them.  Used to place
# subscripts and to centre or right-align labels without relying on text-anchor.
GLYPH_WIDTHS = {
    " ": 278, ".": 278, "0": 556, "1": 556, "2": 556, "3": 556, "4": 556,
    "5": 556, "6": 556, "7": 556, "8": 556, "9": 556, "C": 722, "I": 278, "L": 556,
    "N": 722, "O": 778, "Q": 778, "R": 722, "S": 667, "T": 611, "V": 667, "c": 500,
    "e": 556, "f": 278, "g": 556, "i": 222, "k": 500, "m": 833, "n": 556, "o": 556,
    "p": 556, "s": 500, "t": 278, "u": 556,
}


def text_width(s):
    return sum(GLYPH_WIDTHS[c] for c in s) * FONT_SIZE / 1000.0


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


class Sheet:
    def __init__(self):
        self.dashes = []  # filled rectangles of the chip outline
        self.strokes = []  # one-pixel line art
        self.fills = []  # dots, arrow heads, diode triangles
        self.texts = []

    # --- primitives -------------------------------------------------------

    def wire(self, *points):
        d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
        self.strokes.append(f'<path d="{d}"/>')

    def path(self, d, width=None):
        extra = f' stroke-width="{width}"' if width else ""
        self.strokes.append(f'<path d="{d}"{extra}/>')

    def fill_path(self, d):
        self.fills.append(f'<path d="{d}"/>')

    def dot(self, x, y):
        self.fills.append(f'<circle cx="{x}" cy="{y}" r="2.5"/>')

    def circle(self, x, y, r):
        self.strokes.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}"/>')

    def box(self, x0, y0, x1, y1):
        self.wire((x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0))

    def label(self, x, y, main, sub="", anchor="start"):
        """Text with its baseline on pixel boundary y; `sub` is set SUB_DROP lower."""
        width = text_width(main) + text_width(sub)
        if anchor == "middle":
            x -= width / 2
        elif anchor == "end":
            x -= width
        self.texts.append(f'<text x="{fmt(x)}" y="{y}">{main}</text>')
        if sub:
            sx = x + text_width(main)
            self.texts.append(f'<text x="{fmt(sx)}" y="{y + SUB_DROP}">{sub}</text>')

    def plus(self, x, y):
        """A "+" mark centred on pixel (x, y), 7 pixels across."""
        self.wire((x - 3, y), (x + 3, y))
        self.wire((x, y - 3), (x, y + 3))

    def minus(self, x, y):
        self.wire((x - 3, y), (x + 3, y))

    # --- chip outline -----------------------------------------------------

    def dashed_rect(self, left, top, right, bottom):
        """Two-pixel dashed outline whose strokes cover the pixels at the given corners."""
        for y in (top, bottom - 1):
            for a, b in dash_runs(left, right):
                self.dashes.append((a, y, b - a + 1, 2))
        for x in (left, right - 1):
            for a, b in dash_runs(top, bottom):
                self.dashes.append((x, a, 2, b - a + 1))

    # --- components -------------------------------------------------------

    def resistor_v(self, x, y0, y1, peaks=6):
        step = (y1 - y0) / peaks
        pts = [(x, y0)]
        for i in range(peaks):
            pts.append((x + (4 if i % 2 == 0 else -4), y0 + step * (i + 0.5)))
        pts.append((x, y1))
        self.wire(*pts)

    def resistor_h(self, x0, x1, y, peaks=6):
        step = (x1 - x0) / peaks
        pts = [(x0, y)]
        for i in range(peaks):
            pts.append((x0 + step * (i + 0.5), y + (-4 if i % 2 == 0 else 4)))
        pts.append((x1, y))
        self.wire(*pts)

    def capacitor_v(self, x, y, straight_on_top=True, half=7):
        """Vertical capacitor from y to y + 7: a straight plate and a curved one.

        Leads attach at (x, y) and (x, y + 7)."""
        if straight_on_top:
            self.wire((x - half, y), (x + half, y))
            self.path(f"M{x - half} {y + 3} Q{x} {y + 10} {x + half} {y + 3}", CURVE_WIDTH)
        else:
            self.path(f"M{x - half} {y + 4} Q{x} {y - 3} {x + half} {y + 4}", CURVE_WIDTH)
            self.wire((x - half, y + 7), (x + half, y + 7))

    def ground(self, x, y):
        self.wire((x - 7, y), (x + 7, y))
        self.wire((x - 4, y + 3), (x + 4, y + 3))
        self.wire((x - 1, y + 6), (x + 1, y + 6))

    def inductor_v(self, x, y0, y1):
        """Four loops from y0 down to y1 bulging to the right, core lines right of them."""
        d = (y1 - y0) / 4
        arcs = "".join(f" a{fmt(d / 2)} {fmt(d / 2)} 0 0 1 0 {fmt(d)}" for _ in range(4))
        self.path(f"M{x} {y0}{arcs}")
        for off in (d / 2 + 3, d / 2 + 6):
            cx = x + math.ceil(off)
            self.wire((cx, y0), (cx, y1))

    def inductor_h(self, x0, x1, y):
        """Four loops from x0 right to x1 bulging upwards, core lines above them."""
        d = (x1 - x0) / 4
        arcs = "".join(f" a{fmt(d / 2)} {fmt(d / 2)} 0 0 1 {fmt(d)} 0" for _ in range(4))
        self.path(f"M{x0} {y}{arcs}")
        for off in (d / 2 + 3, d / 2 + 6):
            cy = y - math.ceil(off)
            self.wire((x0, cy), (x1, cy))

    def diode_v(self, x, y, cathode_on_top):
        """Schottky diode from y to y + 10; leads attach at (x, y) and (x, y + 10)."""
        if cathode_on_top:
            bar, base = y, y + 10
        else:
            bar, base = y + 10, y
        self.fill_path(f"M{x - 6} {base} L{x + 6} {base} L{x} {bar} Z")
        hook = 3 if cathode_on_top else -3
        self.wire((x - 6, bar + hook), (x - 6, bar), (x + 6, bar), (x + 6, bar - hook))
        self.wire((x - 6, bar + hook), (x - 4, bar + hook))
        self.wire((x + 6, bar - hook), (x + 4, bar - hook))

    def npn(self, xb, yb):
        """NPN transistor with its base bar at columns xb and xb + 1, base lead at row yb.

        Returns the column of the collector and emitter leads; the collector lead
        leaves upwards from yb - 11, the emitter lead downwards from yb + 11."""
        xo = xb + 12
        self.wire((xb, yb - 9), (xb, yb + 9))
        self.wire((xb + 1, yb - 9), (xb + 1, yb + 9))
        self.wire((xb + 2, yb - 4), (xo, yb - 11))
        self.wire((xb + 2, yb + 4), (xo, yb + 11))
        # Emitter arrow at the end of the emitter stroke, pointing away from the base.
        dx, dy = xo - xb - 2, 7
        ux, uy = dx / math.hypot(dx, dy), dy / math.hypot(dx, dy)
        bx, by = xo - 7 * ux, yb + 11 - 7 * uy
        self.fill_path(
            f"M{xo} {yb + 11} L{fmt(bx - 3 * uy)} {fmt(by + 3 * ux)} "
            f"L{fmt(bx + 3 * uy)} {fmt(by - 3 * ux)} Z"
        )
        return xo

    def terminal(self, x, y):
        self.circle(x, y, 3)

    # --- output -----------------------------------------------------------

    def svg(self, title):
        out = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">',
            f"<title>{title}</title>",
            f'<rect width="{SIZE}" height="{SIZE}" fill="#fff"/>',
            '<g fill="#000" shape-rendering="crispEdges">',
        ]
        out += [f'<rect x="{x}" y="{y}" width="{w}" height="{h}"/>' for x, y, w, h in self.dashes]
        out.append("</g>")
        out.append(
            '<g transform="translate(0.5 0.5)" fill="none" stroke="#000" stroke-width="1" '
            'stroke-linecap="square" stroke-linejoin="miter">'
        )
        out += self.strokes
        out.append("</g>")
        out.append('<g transform="translate(0.5 0.5)" fill="#000">')
        out += self.fills
        out.append("</g>")
        out.append(f'<g font-family="{FONT_FAMILY}" font-size="{FONT_SIZE}" fill="#000">')
        out += self.texts
        out.append("</g>")
        out.append("</svg>")
        return "\n".join(out) + "\n"


def dash_runs(first, last):
    """Split the pixels first..last into dashes of 13-14 with gaps of 3-4, dash at both ends."""
    length = last - first + 1

    def spare(n):  # pixels left over with the shortest dashes and gaps
        return length - 13 * n - 3 * (n - 1)

    feasible = [n for n in range(2, length // 16 + 2) if 0 <= spare(n) <= 2 * n - 1]
    n = min(feasible, key=lambda n: abs(spare(n) - (2 * n - 1) / 2))
    # Runs in order along the side: dash, gap, dash, ..., dash.  Spread the spare
    # pixels evenly over them.
    runs = [13 if i % 2 == 0 else 3 for i in range(2 * n - 1)]
    extra = spare(n)
    for k in range(extra):
        runs[(2 * k + 1) * len(runs) // (2 * extra)] += 1
    dashes, pos = [], first
    for i, r in enumerate(runs):
        if i % 2 == 0:
            dashes.append((pos, pos + r - 1))
        pos += r
    return dashes


class Chip:
    """Rectangle corners and pin rows of one drawing."""

    def __init__(self, rect, left_rows, right_rows):
        self.left, self.top, self.right, self.bottom = rect
        self.p8, self.p7, self.p6, self.p5 = left_rows
        self.p1, self.p2, self.p3, self.p4 = right_rows


def draw_chip(s, c):
    L, R = c.left, c.right
    s.dashed_rect(c.left, c.top, c.right, c.bottom)

    # Pin numbers, just outside the outline above their wires.
    for n, row in zip("8765", (c.p8, c.p7, c.p6, c.p5)):
        s.label(L - 3, row - 2, n, anchor="end")
    for n, row in zip("1234", (c.p1, c.p2, c.p3, c.p4)):
        s.label(R + 4, row - 2, n)

    # AND gate, upper left: flat back, round front.
    gx, gy, gh = L + 24, c.p8 + 16, 24
    s.path(f"M{gx} {gy} L{gx + 12} {gy} A12 12 0 0 1 {gx + 12} {gy + gh} L{gx} {gy + gh} Z")
    s_row = gy + gh // 2

    # Latch.
    lx0, lx1, ly0, ly1 = L + 70, L + 104, c.p8 + 14, c.p8 + 52
    r_row = c.p8 + 44
    s.box(lx0, ly0, lx1, ly1)
    s.label(lx0 + 3, s_row + 5, "S")
    s.label(lx0 + 3, r_row + 5, "R")
    s.label(lx1 - 3, s_row + 5, "Q", anchor="end")
    s.wire((gx + 24, s_row), (lx0, s_row))
    s.circle(lx0 - 3, r_row, 2.5)

    # Oscillator output junction: feeds R (inverted) and the gate's lower input.
    jx = L + 56
    s.wire((jx, r_row), (lx0 - 6, r_row))
    s.wire((jx, r_row), (L + 18, r_row), (L + 18, gy + 18), (gx, gy + 18))
    s.dot(jx, r_row)

    # Driver Q2 and switch Q1 with the resistor between Q1's base and emitter.
    q2 = s.npn(L + 136, s_row)
    s.wire((lx1, s_row), (L + 135, s_row))
    s.label(q2 + 4, s_row + 5, "Q2")
    s.wire((L, c.p8), (q2, c.p8), (q2, s_row - 11))
    qj = c.p8 + 58
    s.wire((q2, s_row + 11), (q2, qj))
    s.dot(q2, qj)
    q1 = s.npn(L + 176, qj)
    s.wire((q2, qj), (L + 175, qj))
    s.label(q1 + 4, qj + 5, "Q1")
    s.wire((R, c.p1), (q1, c.p1), (q1, qj - 11))
    s.wire((q1, qj + 11), (q1, c.p2))
    mid = (qj + c.p2) // 2
    s.wire((q2, qj), (q2, mid - 8))
    s.resistor_v(q2, mid - 8, mid + 8, peaks=4)
    s.wire((q2, mid + 8), (q2, c.p2), (R, c.p2))
    s.dot(q1, c.p2)

    # Oscillator, entered from pin 7 above "Ipk"; its output rises to the junction.
    ox0, ox1, oy0, oy1 = L + 26, L + 118, c.p7 + 20, c.p7 + 62
    s.box(ox0, oy0, ox1, oy1)
    s.wire((L, c.p7), (L + 38, c.p7), (L + 38, oy0))
    s.label(ox0 + 4, oy0 + 13, "I", "pk")
    s.label((ox0 + ox1) / 2, oy0 + 27, "Osc", anchor="middle")
    ct_row = oy0 + 15
    s.label(ox1 - 3, ct_row + 5, "C", "T", anchor="end")
    s.wire((jx, oy0), (jx, r_row))
    s.wire((ox1, ct_row), (L + 160, ct_row), (L + 160, c.p3), (R, c.p3))

    # VCC beside pin 6; no wire enters the chip there.
    s.label(L + 17, c.p6 + 4, "V", "CC")

    # Comparator (pointing left) and the 1.25 V reference.
    tip_x, tip_y, cr = L + 34, c.p5 - 30, L + 72
    plus_row, minus_row = c.p5 - 40, c.p5 - 20
    s.wire((cr, c.p5 - 48), (cr, c.p5 - 12), (tip_x, tip_y), (cr, c.p5 - 48))
    s.plus(cr - 7, plus_row)
    s.minus(cr - 7, minus_row)
    s.label(L + 28, c.p5 - 51, "Comp.")
    s.wire((tip_x, tip_y), (L + 12, tip_y), (L + 12, gy + 6), (gx, gy + 6))
    s.wire((L, c.p5), (L + 86, c.p5), (L + 86, minus_row), (cr, minus_row))
    rx0, rx1 = L + 120, L + 172
    s.box(rx0, c.p5 - 62, rx1, c.p5 - 12)
    s.wire((cr, plus_row), (rx0, plus_row))
    rc = (rx0 + rx1) // 2
    s.label(rc, c.p5 - 46, "1.25 V", anchor="middle")
    s.label(rc, c.p5 - 32, "Ref", anchor="middle")
    s.label(rc, c.p5 - 18, "Reg", anchor="middle")
    s.wire((rc, c.p5 - 12), (rc, c.p4), (R, c.p4))


def draw_input(s, c, col, rsc_top, vin_row, cap_top, rsc_label_right):
    """Left column below the sense node: Rsc, the input node, Vin and the input capacitor."""
    s.wire((col, c.p7), (col, rsc_top))
    s.resistor_v(col, rsc_top, rsc_top + 24)
    if rsc_label_right:
        s.label(col + 8, rsc_top + 17, "R", "sc")
    else:
        s.label(col - 8, rsc_top + 17, "R", "sc", anchor="end")
    s.wire((col, rsc_top + 24), (col, cap_top))
    s.wire((col, c.p6), (c.left, c.p6))
    s.dot(col, c.p6)
    s.wire((9, vin_row), (col, vin_row))
    s.dot(col, vin_row)
    s.terminal(6, vin_row)
    s.label(2, vin_row - 7, "V", "in")
    s.capacitor_v(col, cap_top)
    s.plus(col - 11, cap_top - 5)
    s.label(col - 9, cap_top + 14, "100", anchor="end")
    s.wire((col, cap_top + 7), (col, cap_top + 18))
    s.ground(col, cap_top + 18)


def draw_sense(s, c, col, top_row):
    """Left column from the top wire down to Rsc, feeding pins 8 and 7."""
    s.wire((col, top_row), (col, c.p7))
    for row in (c.p8, c.p7):
        s.wire((col, row), (c.left, row))
        s.dot(col, row)


def draw_feedback(s, c, col, bottom, right_end, vertical, horizontal, rh_x):
    """Pin 5 down to the feedback junction; one resistor to ground, one along the bottom."""
    s.wire((c.left, c.p5), (col, c.p5), (col, bottom))
    s.dot(col, bottom)
    s.wire((col, bottom), (col, bottom + 8))
    s.resistor_v(col, bottom + 8, bottom + 32)
    s.label(col - 8, bottom + 25, vertical, anchor="end")
    s.wire((col, bottom + 32), (col, bottom + 40))
    s.ground(col, bottom + 40)
    s.wire((col, bottom), (rh_x, bottom))
    s.resistor_h(rh_x, rh_x + 24, bottom)
    s.label(rh_x + 12, bottom + 18, horizontal, anchor="middle")
    s.wire((rh_x + 24, bottom), (right_end, bottom))


def draw_output(s, col, vout_row, bottom, co_plus_on_top, co_sub):
    """Vout terminal off the output column, and CO below the bottom row's corner."""
    s.wire((col, vout_row), (389, vout_row))
    s.dot(col, vout_row)
    s.terminal(392, vout_row)
    s.label(col + 6, vout_row - 7, "V", "out")
    s.dot(col, bottom)
    s.wire((col, bottom), (col, bottom + 14))
    s.capacitor_v(col, bottom + 14, straight_on_top=co_plus_on_top)
    if co_plus_on_top:
        s.plus(col - 11, bottom + 9)
    else:
        s.plus(col - 11, bottom + 26)
    if co_sub:
        s.label(col + 11, bottom + 23, "C", "O")
    else:
        s.label(col + 11, bottom + 25, "CO")
    s.wire((col, bottom + 21), (col, bottom + 32))
    s.ground(col, bottom + 32)


def pin_to_ground(s, c, row):
    x = c.right + 11
    s.wire((c.right, row), (x, row), (x, row + 12))
    s.ground(x, row + 12)


def step_down():
    s = Sheet()
    c = Chip((78, 32, 303, 323), (51, 130, 210, 293), (51, 138, 211, 293))
    draw_chip(s, c)
    col, out, bottom = 51, 356, 344
    # Sense node: pins 8 and 7, and pin 1 over the top of the chip.
    s.wire((col, 7), (316, 7), (316, c.p1), (c.right, c.p1))
    draw_sense(s, c, col, 7)
    draw_input(s, c, col, 160, 224, 238, rsc_label_right=False)
    draw_feedback(s, c, col, bottom, out, "R1", "R2", 190)
    # Switch node: pin 2, the diode to ground and L down the output column.
    s.wire((c.right, c.p2), (out, c.p2), (out, 150))
    s.dot(326, c.p2)
    s.wire((326, c.p2), (326, 150))
    s.diode_v(326, 150, cathode_on_top=True)
    s.wire((326, 160), (326, 172))
    s.ground(326, 172)
    s.label(306, 194, "1N5819")
    s.inductor_v(out, 150, 186)
    s.label(373, 173, "L")
    s.wire((out, 186), (out, bottom))
    # Timing capacitor from pin 3 to ground, pin 4 to ground.
    s.wire((c.right, c.p3), (331, c.p3), (331, 226))
    s.capacitor_v(331, 226, half=6)
    s.label(322, 237, "C", "T", anchor="end")
    s.wire((331, 233), (331, 244))
    s.ground(331, 244)
    pin_to_ground(s, c, c.p4)
    draw_output(s, out, 252, bottom, co_plus_on_top=True, co_sub=False)
    return s


def step_up():
    s = Sheet()
    c = Chip((85, 43, 303, 327), (69, 144, 227, 304), (69, 151, 217, 304))
    draw_chip(s, c)
    col, out, bottom, top = 34, 351, 341, 30
    # Sense node through L to the switch node across the top.
    s.wire((col, top), (197, top))
    s.inductor_h(197, 228, top)
    s.label(212, 12, "L", anchor="middle")
    s.wire((228, top), (out, top), (out, 82))
    draw_sense(s, c, col, top)
    draw_input(s, c, col, 177, 240, 254, rsc_label_right=True)
    draw_feedback(s, c, 64, bottom, out, "R1", "R2", 194)
    # Pin 1 is the switch node; the diode leads down the output column.
    s.wire((c.right, c.p1), (out, c.p1))
    s.dot(out, c.p1)
    s.diode_v(out, 82, cathode_on_top=False)
    s.label(out + 5, 109, "1N5819")
    s.wire((out, 92), (out, bottom))
    pin_to_ground(s, c, c.p2)
    s.wire((c.right, c.p3), (321, c.p3), (321, 230))
    s.capacitor_v(321, 230)
    s.label(331, 241, "C", "T")
    s.wire((321, 237), (321, 248))
    s.ground(321, 248)
    pin_to_ground(s, c, c.p4)
    draw_output(s, out, 252, bottom, co_plus_on_top=True, co_sub=False)
    return s


def inverter():
    s = Sheet()
    c = Chip((67, 24, 285, 306), (50, 128, 203, 291), (50, 133, 209, 291))
    draw_chip(s, c)
    col, out, bottom = 38, 348, 330
    s.wire((col, 13), (305, 13), (305, c.p1), (c.right, c.p1))
    draw_sense(s, c, col, 13)
    draw_input(s, c, col, 154, 216, 230, rsc_label_right=False)
    # Pin 4 is tied to the output, so R1 runs along the bottom and R2 goes to ground.
    draw_feedback(s, c, col, bottom, out, "R2", "R1", 170)
    # Switch node: L to ground just right of pin 2, diode down the output column.
    s.wire((c.right, c.p2), (out, c.p2), (out, 146))
    s.dot(313, c.p2)
    s.wire((313, c.p2), (313, 142))
    s.inductor_v(313, 142, 178)
    s.label(330, 165, "L")
    s.wire((313, 178), (313, 186))
    s.ground(313, 186)
    s.diode_v(out, 146, cathode_on_top=True)
    s.label(out + 5, 173, "1N5819")
    s.wire((out, 156), (out, bottom))
    # Timing capacitor between pins 3 and 4, "+" toward pin 3; pin 4 down to the bottom row.
    s.wire((c.right, c.p3), (314, c.p3), (314, 244))
    s.capacitor_v(314, 244)
    s.plus(303, 239)
    s.label(325, 255, "C", "T")
    s.wire((314, 251), (314, bottom))
    s.wire((c.right, c.p4), (314, c.p4))
    s.dot(314, c.p4)
    s.dot(314, bottom)
    draw_output(s, out, 252, bottom, co_plus_on_top=False, co_sub=True)
    return s


def main():
    here = pathlib.Path(__file__).resolve().parent
    drawings = {
        "step_down": (step_down, "MC34063 step-down converter"),
        "step_up": (step_up, "MC34063 step-up converter"),
        "inverter": (inverter, "MC34063 inverting converter"),
    }
    for name, (draw, title) in drawings.items():
        (here / f"{name}.svg").write_text(draw().svg(title), encoding="utf-8")


if __name__ == "__main__":
    main()
