#pragma once

#include <cstdint>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// One set as a Linux console font, PSF 2 with a Unicode table: 256 glyphs of 8 × 8, codes
// 32..127 in their places and the others blank; the table lists for each of glyphs 32..127
// the code point of the same number (ASCII, U+007F for 127) and nothing for the rest.
std::vector<std::uint8_t> writePsfSet(const SpectrumSet& set);

}  // namespace rastrel
