#pragma once

#include <cstdint>
#include <vector>

#include "formats/import/importresult.h"

namespace rastrel {

// An FZX font (the Spectrum's proportional fonts): a byte of height, a byte of tracking, the
// code of the last character, then for each code from 32 to it a word whose low 14 bits are
// the offset from the word to the glyph's rows (its top 2 bits the kern) and a byte of shift
// (the blank rows above the glyph, high nibble) and width − 1 (low nibble), and a last word
// of the offset to the end of the last glyph's rows. A row is one byte, bit 7 leftmost, for
// glyphs up to 8 wide, two bytes for wider ones.
//
// Read as one set: a glyph lies from column 0 and from the top row of the cell, below its
// shift, as the font's printer places it at the pen; the kern and the tracking, which only
// space the glyphs on a line, are not kept. A font taller than 8 rows is refused, and so is
// one whose glyph of a code 32..127 is wider than 8 or reaches below the cell's 8 rows, by
// its code. Codes past 127 are left out, and those whose glyph has ink are counted in
// droppedGlyphs; a font ending before 127 leaves the codes after it blank. Bytes after the
// end of the last glyph are ignored.
ImportResult readFzxSets(const std::vector<std::uint8_t>& bytes);

// FZX has no signature, so its whole structure must hold: a height 1..255, a last code
// 32..255, a table that fits in the file, every glyph starting after the table and no
// earlier than the one before it, a length in whole rows of its width, and the last word
// pointing at the very end of the file.
bool isFzxFont(const std::vector<std::uint8_t>& bytes);

}  // namespace rastrel
