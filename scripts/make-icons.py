#!/usr/bin/env python3
"""Draws the application icon into data/icons/rastrel-<size>.png, and the sizes a
window shows into src/app/window/windowiconpixels.h.

The picture is the program at work: a bold 8 x 8 letter R on the editor's grid,
black ink on white paper, in a dark case with the four coloured stripes of the
Spectrum in its lower right corner. Only the standard library is used, so the
icons can be redrawn anywhere; the PNG files are committed.
"""

import os
import struct
import sys
import zlib

GLYPH = [
    "........",
    ".#####..",
    ".##..##.",
    ".##..##.",
    ".#####..",
    ".##.##..",
    ".##..##.",
    "........",
]

CASE = (24, 24, 24)
PAPER = (255, 255, 255)
INK = (0, 0, 0)
GRID = (192, 192, 192)
STRIPES = [(255, 0, 0), (255, 255, 0), (0, 192, 0), (0, 192, 255)]

# size: (cell, grid origin, case border, grid line width). The grid cells land
# on whole pixels so the letter stays sharp; at 16 px the empty outer cells are
# partly covered by the case.
LAYOUT = {
    16: (2, 0, 1, 0),
    32: (3, 4, 3, 0),
    48: (5, 4, 3, 1),
    64: (7, 4, 4, 1),
    128: (14, 8, 7, 1),
    256: (28, 16, 14, 2),
}

SUPERSAMPLE = 4


def inside_case(x, y, size):
    """Whether the point (in pixels) lies on the rounded case."""
    radius = max(2.0, size / 8)
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def stripe(x, y, size):
    """The stripe colour at the point, or None. Stripes run diagonally across the corner."""
    if size < 48:
        return None
    width = size / 22
    start = size * 1.62
    d = x + y - start
    if d < 0:
        return None
    index = int(d / width)
    return STRIPES[index] if index < len(STRIPES) else None


def colour(px, py, size):
    """The colour of a whole pixel (inside the grid area) or None outside the grid."""
    cell, origin, border, line = LAYOUT[size]
    if not (border <= px < size - border and border <= py < size - border):
        return None
    gx, gy = px - origin, py - origin
    if not (0 <= gx < 8 * cell and 0 <= gy < 8 * cell):
        return None
    ink = lambda cx, cy: 0 <= cx < 8 and 0 <= cy < 8 and GLYPH[cy][cx] == "#"
    cx, cy = gx // cell, gy // cell
    # A grid line is the line at the start of a cell (and the closing line of
    # the last one); between two inked cells it is inked too, so strokes stay whole.
    onx = gx % cell < line or gx >= 8 * cell - line
    ony = gy % cell < line or gy >= 8 * cell - line
    if line and (onx or ony):
        xs = [cx - 1, cx] if gx % cell < line else [cx, cx + 1] if onx else [cx]
        ys = [cy - 1, cy] if gy % cell < line else [cy, cy + 1] if ony else [cy]
        return INK if all(ink(x, y) for x in xs for y in ys) else GRID
    return INK if ink(cx, cy) else PAPER


def sample(x, y, size):
    """RGBA of one subsample point, or None where the icon is transparent."""
    if not inside_case(x, y, size):
        return None
    s = stripe(x, y, size)
    if s is not None:
        return s
    c = colour(int(x), int(y), size)
    return c if c is not None else CASE


def render(size):
    rows = []
    step = 1 / SUPERSAMPLE
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    c = sample(px + (sx + 0.5) * step, py + (sy + 0.5) * step, size)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / SUPERSAMPLE**2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def writepng(path, size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# The sizes a window's frame and task bar show; the desktop entry brings the larger ones
# from the installed hicolor icons.
WINDOW_SIZES = (16, 32, 48)


def writepixels(path, pictures):
    """The window sizes as C++ arrays of 0xAARRGGBB, so the program needs no image decoder."""
    lines = [
        "#pragma once",
        "",
        "// Drawn by scripts/make-icons.py, as data/icons/rastrel-<size>.png; do not edit.",
        "",
        "#include <cstdint>",
        "",
        "namespace rastrel::pictures {",
        "",
    ]
    for size in WINDOW_SIZES:
        values = []
        for row in pictures[size]:
            for x in range(size):
                r, g, b, a = row[4 * x : 4 * x + 4]
                values.append(f"0x{a:02x}{r:02x}{g:02x}{b:02x}")
        lines.append(f"constexpr std::uint32_t windowIcon{size}[{size * size}] = {{")
        for i in range(0, len(values), 8):
            lines.append("    " + ", ".join(values[i : i + 8]) + ",")
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace rastrel::pictures")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "icons")
    header = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "src", "app", "window", "windowiconpixels.h")
    os.makedirs(folder, exist_ok=True)
    pictures = {}
    for size in sorted(LAYOUT):
        pictures[size] = render(size)
        writepng(os.path.join(folder, f"rastrel-{size}.png"), size, pictures[size])
    writepixels(header, pictures)


if __name__ == "__main__":
    main()
