#pragma once

#include <cstdint>
#include <vector>

#include "formats/import/importresult.h"

namespace rastrel {

// A BDF font (version 2: 2.1, 2.2) as one set. The font's bounding box (FONTBOUNDINGBOX) must be
// at most 8 × 8; it is placed in the cell with the baseline under row 6 and row 7 for
// descenders, as in most Spectrum fonts, the baseline moved up or down just enough where
// the box reaches lower or higher, and the box's left edge on column 0 unless it reaches
// past column 7. Each glyph is placed by its own BBX against that baseline. The glyphs whose
// ENCODING is 32..127 and whose ink falls inside the cell come in; the others are left out,
// and those of them with any ink are counted in droppedGlyphs. A second glyph of a code
// counts as left out. The work is linear in the file: nothing is allocated by any number
// the file gives.
ImportResult readBdfSets(const std::vector<std::uint8_t>& bytes);

// True when the bytes start as a BDF font does: "STARTFONT" and a blank.
bool isBdfFont(const std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
