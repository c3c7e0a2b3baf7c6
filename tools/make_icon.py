#!/usr/bin/env python3
"""Draws Brantol's window icon, resources/Icon_small.ico.

The motif: a stack of three graphene layers seen at a slant, each a flat
hexagon ring with a honeycomb cell in its middle, crossed by a red X-ray beam.
Drawn with plain Python (supersampled polygons for smooth edges) and written
as a Windows icon with 16, 32 and 48 pixel images (32-bit BMP entries), so no
imaging library is needed.  Run from the repository root:

    python3 tools/make_icon.py
"""

import math
import os
import struct

SUPERSAMPLE = 4


def hexagon(cx, cy, rx, ry, rotation=0.0):
    return [(cx + rx * math.cos(math.radians(60 * i + rotation)),
             cy + ry * math.sin(math.radians(60 * i + rotation))) for i in range(6)]


def inside(polygon, x, y):
    hit = False
    n = len(polygon)
    for i in range(n):
        x1, y1 = polygon[i]
        x2, y2 = polygon[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def near_segment(x, y, a, b, half_width):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= half_width


def shapes():
    """Drawing commands in a 1 x 1 unit square, painted in order (later on top)."""
    commands = []
    layer_colours = [(70, 70, 78), (45, 45, 52), (20, 20, 26)]
    for index, cy in enumerate((0.30, 0.50, 0.70)):
        outer = hexagon(0.5, cy, 0.44, 0.15)
        inner = hexagon(0.5, cy, 0.30, 0.095)
        cell = hexagon(0.5, cy, 0.12, 0.045)
        commands.append(("ring", outer, inner, layer_colours[index] + (255,)))
        commands.append(("fill", cell, (90, 90, 100, 255)))
    commands.append(("line", (0.04, 0.96), (0.96, 0.04), 0.045, (220, 30, 30, 255)))
    return commands


def render(size):
    commands = shapes()
    pixels = []
    n = SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / size
                    y = (py + (sy + 0.5) / n) / size
                    colour = None
                    for command in commands:
                        if command[0] == "ring" and inside(command[1], x, y) and not inside(command[2], x, y):
                            colour = command[3]
                        elif command[0] == "fill" and inside(command[1], x, y):
                            colour = command[2]
                        elif command[0] == "line" and near_segment(x, y, command[1], command[2], command[3]):
                            colour = command[4]
                    if colour is not None:
                        alpha = colour[3] / 255.0
                        for c in range(3):
                            acc[c] += colour[c] * alpha
                        acc[3] += alpha
            coverage = acc[3] / (n * n)
            if acc[3] > 0:
                rgb = [int(round(acc[c] / acc[3])) for c in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], int(round(255 * coverage))))
        pixels.append(row)
    return pixels


def bmp_entry(pixels):
    """A 32-bit icon image: BITMAPINFOHEADER (double height), BGRA rows bottom-up, AND mask."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    body = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            body += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # all opaque: the alpha channel decides
    return header + bytes(body) + mask


def write_icon(path, sizes):
    images = [bmp_entry(render(s)) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write_icon(os.path.join(root, "resources", "Icon_small.ico"), (16, 32, 48))


if __name__ == "__main__":
    main()
