#pragma once

#include <string>

#include "formats/spectrumset.h"

namespace rastrel {

// The baseline of an exported BDF font: rows 0..6 of the cell stand above it and row 7
// below, for descenders, as in most Spectrum fonts. So the font ascends 7 pixels and
// descends 1, and every glyph's box is the whole cell, BBX 8 8 0 -1.
constexpr int bdfAscent = 7;
constexpr int bdfDescent = 1;

// One set as a BDF 2.1 font of 96 glyphs, codes 32..127 as ENCODING 32..127 (Unicode, as
// the registry ISO10646-1 says), each 8 × 8 with an advance of 8, at 8 pixels per em (8
// points at 72 dots per inch). Its family name is the file name made an identifier
// (sourceIdentifier): "bones.bdf" is the family "bones". A BDF font holds one set.
std::string writeBdfSet(const SpectrumSet& set, const std::string& fileName);

}  // namespace rastrel
