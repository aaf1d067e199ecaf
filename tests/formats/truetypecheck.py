#!/usr/bin/env python3
"""Reads an exported TrueType font with fontTools and checks it against the set it was made of.

    truetypecheck.py FONT.ttf SET.ch8 FAMILY POSTSCRIPTNAME

SET.ch8 holds the 768 bytes of the set. Prints one line per fault and exits 1 when there is
any, 0 when the font holds the set as Rastrel promises: 97 glyphs with .notdef first, the cmap
of U+0020..U+007F and the Spectrum's own three characters, one advance, the names, and
outlines whose winding number is -1 (clockwise) inside every set pixel and 0 elsewhere,
made of simple contours of corners on the pixel grid.
"""

import struct
import sys

from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont

UNIT = 128
ASCENDER = 7 * UNIT

faults = []


def fault(text):
    faults.append(text)


def file_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def contours_of(glyph_set, name):
    pen = RecordingPen()
    glyph_set[name].draw(pen)
    contours, current = [], None
    for operator, points in pen.value:
        if operator == "moveTo":
            current = [points[0]]
        elif operator == "lineTo":
            current.append(points[0])
        elif operator in ("closePath", "endPath"):
            contours.append(current)
            current = None
        else:
            fault("%s: a curve (%s)" % (name, operator))
    return contours


def winding(contours, x, y):
    """The winding number of the point, counter-clockwise counting +1."""
    total = 0
    for contour in contours:
        for (x0, y0), (x1, y1) in zip(contour, contour[1:] + contour[:1]):
            if y0 <= y < y1 and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) > 0:
                total += 1
            elif y1 <= y < y0 and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) < 0:
                total -= 1
    return total


def check_outline(name, contours, rows):
    for contour in contours:
        if len(set(contour)) != len(contour):
            fault("%s: a contour passes through a point twice: %s" % (name, contour))
        for i, (x, y) in enumerate(contour):
            if x % UNIT or y % UNIT:
                fault("%s: the point %s is off the pixel grid" % (name, (x, y)))
            (px, py), (nx, ny) = contour[i - 1], contour[(i + 1) % len(contour)]
            if (px == x == nx) or (py == y == ny):
                fault("%s: the point %s is no corner" % (name, (x, y)))
    for row in range(8):
        for column in range(8):
            ink = rows[row] >> (7 - column) & 1
            centre = (column * UNIT + UNIT // 2, ASCENDER - row * UNIT - UNIT // 2)
            number = winding(contours, *centre)
            if number != (-1 if ink else 0):
                fault("%s: winding %d in the pixel of row %d, column %d" % (name, number, row, column))


def main():
    font_path, set_path, family, postscript = sys.argv[1:5]
    data = open(font_path, "rb").read()
    spectrum_set = open(set_path, "rb").read()
    if file_checksum(data) != 0xB1B0AFBA:
        fault("the checksum of the whole font is %08X" % file_checksum(data))
    # checkChecksums=2 makes a wrong table checksum an error.
    font = TTFont(font_path, checkChecksums=2)
    for tag in font.keys():
        if tag != "GlyphOrder":
            font[tag]  # every table decompiles

    order = font.getGlyphOrder()
    if len(order) != 97 or order[0] != ".notdef" or font["maxp"].numGlyphs != 97:
        fault("glyphs: %d, the first %s" % (len(order), order[0]))
    if font["maxp"].tableVersion != 0x00010000:
        fault("maxp version %08X" % font["maxp"].tableVersion)

    expected = {code: code - 31 for code in range(0x20, 0x80)}
    expected.update({0xA3: 96 - 31, 0xA9: 127 - 31, 0x2191: 94 - 31})
    for platform, encoding in ((0, 3), (3, 1)):
        table = font["cmap"].getcmap(platform, encoding)
        if table is None:
            fault("no cmap subtable for platform %d, encoding %d" % (platform, encoding))
            continue
        mapped = {code: font.getGlyphID(name) for code, name in table.cmap.items()}
        if mapped != expected:
            fault("cmap %d/%d maps %s" % (platform, encoding, sorted(mapped.items())))

    head, hhea, os2, post = font["head"], font["hhea"], font["OS/2"], font["post"]
    checks = [
        ("unitsPerEm", head.unitsPerEm, 1024),
        ("hhea.ascent", hhea.ascent, 896),
        ("hhea.descent", hhea.descent, -128),
        ("hhea.lineGap", hhea.lineGap, 0),
        ("OS/2 version", os2.version, 4),
        ("sTypoAscender", os2.sTypoAscender, 896),
        ("sTypoDescender", os2.sTypoDescender, -128),
        ("usWinAscent", os2.usWinAscent, 896),
        ("usWinDescent", os2.usWinDescent, 128),
        ("xAvgCharWidth", os2.xAvgCharWidth, 1024),
        ("panose proportion", os2.panose.bProportion, 9),
        ("isFixedPitch", post.isFixedPitch, 1),
        ("post format", post.formatType, 3.0),
        ("family", font["name"].getDebugName(1), family),
        ("subfamily", font["name"].getDebugName(2), "Regular"),
        ("full name", font["name"].getDebugName(4), family),
        ("PostScript name", font["name"].getDebugName(6), postscript),
    ]
    for what, value, wanted in checks:
        if value != wanted:
            fault("%s is %r, not %r" % (what, value, wanted))

    glyf = font["glyf"]
    glyph_set = font.getGlyphSet()
    bounds = []
    most_points = most_contours = 0
    for index, name in enumerate(order):
        advance, lsb = font["hmtx"][name]
        glyph = glyf[name]
        if advance != 1024:
            fault("%s: advance %d" % (name, advance))
        if glyph.numberOfContours:
            if lsb != glyph.xMin:
                fault("%s: left side bearing %d, xMin %d" % (name, lsb, glyph.xMin))
            stored = (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax)
            glyph.recalcBounds(glyf)
            if stored != (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax):
                fault("%s: bounds %s, outline %s" % (name, stored, (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax)))
            bounds.append(stored)
            most_points = max(most_points, len(glyph.getCoordinates(glyf)[0]))
            most_contours = max(most_contours, glyph.numberOfContours)
            if hasattr(glyph, "program") and len(glyph.program.getBytecode()):
                fault("%s: instructions" % name)
        rows = spectrum_set[(index - 1) * 8:index * 8] if index else bytes([0, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0])
        check_outline(name, contours_of(glyph_set, name), rows)
    whole = (min(b[0] for b in bounds), min(b[1] for b in bounds), max(b[2] for b in bounds), max(b[3] for b in bounds))
    if whole != (head.xMin, head.yMin, head.xMax, head.yMax):
        fault("head bounds %s, glyphs %s" % ((head.xMin, head.yMin, head.xMax, head.yMax), whole))
    if (font["maxp"].maxPoints, font["maxp"].maxContours) != (most_points, most_contours):
        fault("maxp: %d points, %d contours; glyphs %d, %d" % (font["maxp"].maxPoints, font["maxp"].maxContours,
                                                              most_points, most_contours))

    for line in faults[:40]:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
