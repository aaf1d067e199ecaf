#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// The em of an exported TrueType font: 8 pixels of 128 units, so that at 8 pixels per em
// and its multiples every pixel edge falls on a device pixel edge.
constexpr int trueTypeUnitsPerEm = 1024;
constexpr int trueTypeUnitsPerPixel = trueTypeUnitsPerEm / 8;

// A TrueType font (.ttf) of one set: glyph 0 .notdef (a hollow box), glyphs 1..96 the
// characters 32..127, every advance one em. The outlines are the pixels: each set pixel a
// square of 128 × 128 units, the squares of a glyph merged into contours along the edges
// between ink and paper, outer contours clockwise and holes counter-clockwise, only the
// corners kept, no contour passing through a point twice. Row 0's top is the ascender (896),
// the baseline runs under row 6, row 7 is the descender (-128). The cmap maps U+0020..U+007F
// to the characters of the same codes, and U+2191, U+00A3 and U+00A9 to 94, 96 and 127, the
// up arrow, pound and copyright signs the Spectrum has there. The name table holds fontName
// as the family, full and unique name, "Regular" and a PostScript name of its ASCII letters,
// digits and hyphens ("Font" when none is left). No glyph has instructions; a short 'prep'
// keeps FreeType's auto-hinter away, and 'gasp' asks for grid-fitted black and white at
// every size. The same set and name always give the same bytes: both dates are one fixed
// moment.
std::vector<std::uint8_t> writeTrueType(const SpectrumSet& set, const std::string& fontName);

// The font name of an exported file: its file name without the folder and the extension.
std::string trueTypeFontName(const std::string& path);

}  // namespace rastrel
