#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "font/font.h"

namespace rastrel {

// One set as the Spectrum keeps it: the 96 characters 32..127, 8 bytes each, the top row
// first, bit 7 the leftmost pixel. Every format outside the program's own font file holds this.
constexpr std::size_t spectrumSetBytes = std::size_t{charactersPerSet} * glyphSize;  // 768
using SpectrumSet = std::array<std::uint8_t, spectrumSetBytes>;

// A stored 1 is ink; any other byte value is paper, as in the tape image.
SpectrumSet packSet(const GlyphSet& glyphs);

// Every pixel becomes 0 or 1.
void unpackSet(const SpectrumSet& set, GlyphSet& glyphs);


// Every set of the font, in order.
std::vector<SpectrumSet> packSets(const Font& font);

// The glyphs of each set, 0 and 1 only.
std::vector<GlyphSet> unpackSets(const std::vector<SpectrumSet>& sets);

}  // namespace rastrel
