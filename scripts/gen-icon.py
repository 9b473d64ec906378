#!/usr/bin/env python3
"""Draws the window icon, data/icon/orvane.png (256 x 256 RGBA).

A deep blue rounded square with a rising line chart and a gold coin, drawn
with simple shapes and smoothed by sampling each pixel 4 x 4 times. Standard
library only; run by developers, its output committed:

    python3 scripts/gen-icon.py
"""

import math
import pathlib
import struct
import zlib

SIZE = 256
SAMPLES = 4  # per axis and pixel
OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "icon" / "orvane.png"

TOP_BLUE = (22, 58, 128)
BOTTOM_BLUE = (10, 28, 72)
GRID = (255, 255, 255, 40)
LINE = (120, 220, 255)
GOLD = (244, 190, 60)
GOLD_RIM = (196, 134, 28)
GOLD_MARK = (160, 104, 16)

CHART = [(44, 176), (92, 136), (132, 152), (178, 98), (214, 60)]
LINE_WIDTH = 13
COIN_CENTRE, COIN_RADIUS = (178, 182), 44


def in_rounded_square(x, y, margin=8, radius=52):
    lo, hi = margin, SIZE - margin
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and lo <= x <= hi and lo <= y <= hi


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def on_chart(x, y):
    return any(segment_distance(x, y, a, b) <= LINE_WIDTH / 2 for a, b in zip(CHART, CHART[1:]))


def on_arrow_head(x, y):
    """A triangle at the chart's last point, pointing along its last segment."""
    (ax, ay), (bx, by) = CHART[-2], CHART[-1]
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    tip = (bx + ux * 16, by + uy * 16)
    base = (bx - ux * 10, by - uy * 10)
    left = (base[0] - uy * 17, base[1] + ux * 17)
    right = (base[0] + uy * 17, base[1] - ux * 17)

    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    s1, s2, s3 = side(tip, left), side(left, right), side(right, tip)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def on_coin_mark(r):
    """An inner ring, as struck on a coin's face."""
    return COIN_RADIUS - 17 <= r <= COIN_RADIUS - 13


def sample(x, y):
    """Colour (r, g, b, a) of one sample point; alpha 0 outside the icon."""
    if not in_rounded_square(x, y):
        return (0, 0, 0, 0)
    f = y / SIZE
    colour = tuple(round(t + (b - t) * f) for t, b in zip(TOP_BLUE, BOTTOM_BLUE)) + (255,)
    if (x - 40) % 44 < 1.5 or (y - 36) % 44 < 1.5:
        colour = blend(colour, GRID)
    cx, cy = COIN_CENTRE
    r = math.hypot(x - cx, y - cy)
    if r <= COIN_RADIUS + 6:  # a dark halo parts the coin from the chart
        colour = blend(colour, (8, 20, 52, 200))
    if on_chart(x, y) or on_arrow_head(x, y):
        colour = LINE + (255,)
    if r <= COIN_RADIUS:
        colour = GOLD_RIM + (255,) if r > COIN_RADIUS - 6 else GOLD + (255,)
        if on_coin_mark(r):
            colour = GOLD_MARK + (255,)
    return colour


def blend(under, over):
    a = over[3] / 255
    return tuple(round(u * (1 - a) + o * a) for u, o in zip(under[:3], over[:3])) + (255,)


def render():
    rows = []
    step = 1 / SAMPLES
    offsets = [(i + 0.5) * step for i in range(SAMPLES)]
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter type: none
        for px in range(SIZE):
            r = g = b = a = 0
            for oy in offsets:
                for ox in offsets:
                    cr, cg, cb, ca = sample(px + ox, py + oy)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(a / SAMPLES ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(png(render()))
    print("gen-icon: wrote", OUT.relative_to(OUT.parent.parent.parent))


if __name__ == "__main__":
    main()
