#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "font/font.h"

namespace rastrel {

// One set as the Spectrum keeps it: the 96 characters 32..127, 8 bytes each, the top row
// first, bit 7 the leftmost pixel. Every format outside the program's own font file holds this.
constexpr std::size_t spectrumSetBytes = std::size_t{charsperset} * glyphside;  // 768
using SpectrumSet = std::array<std::uint8_t, spectrumSetBytes>;

// A stored 1 is ink; any other byte value is paper, as in the tape image.
SpectrumSet packSet(const std::array<Glyph, charsperset>& glyphs);

// Every pixel becomes 0 or 1.
void unpackSet(const SpectrumSet& set, std::array<Glyph, charsperset>& glyphs);

// Sets 0..count-1 of the font (count is clamped to 1..64), for the writers.
std::vector<SpectrumSet> packSets(const FontData& font, int count);

}  // namespace rastrel
