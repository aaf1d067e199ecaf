#pragma once

#include <cstdint>
#include <vector>

#include "formats/import/importresult.h"

namespace rastrel {

// A Linux console font, PSF 1 or PSF 2, as one set. Its glyphs must be at most 8 × 8 (PSF 1
// is always 8 wide); a glyph narrower than 8 lies in the left columns, one lower than 8 in
// the bottom rows, so a font of fewer rows keeps its last row for descenders as the
// Spectrum's do. With a Unicode table a glyph goes to each of the codes 32..127 it is
// listed for (the first glyph listed for a code wins); without one, glyph n is code n. The
// others are left out, and those of them with any ink are counted in droppedGlyphs; with a
// table, only those it lists for some code point (the console never shows another: bdf2psf
// fills such glyphs with noise).
ImportResult readPsfSets(const std::vector<std::uint8_t>& bytes);

// The PSF 1 signature 36 04 with a header and sizes that agree (the signature alone is
// two bytes, which another file may start with), or the PSF 2 signature 72 B5 4A 86.
bool isPsfFont(const std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
