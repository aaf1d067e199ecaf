/*
 * Packs one set into an FZX font: a header, a table with an entry per character, then only the
 * rows that hold ink. The table is allocated first and the rows are appended behind it, so the
 * buffer's size at any moment is where the next glyph's rows begin.
 */
#include "formats/export/fzxexport.h"

#include <algorithm>
#include <bit>

namespace rastrel {

namespace {

constexpr std::size_t headerBytes = 3;
constexpr std::size_t entryBytes = 3;
constexpr std::size_t glyphCount = charactersPerSet;

}  // namespace

std::vector<std::uint8_t> writeFzxSet(const SpectrumSet& set, FzxSpacing spacing, int tracking)
{
    const bool proportional = spacing == FzxSpacing::proportional;
    // 3 + 96 * 3 + 2 = 293: the closing entry is an offset alone.
    const std::size_t tableEnd = headerBytes + glyphCount * entryBytes + 2;
    std::vector<std::uint8_t> bytes(tableEnd, 0);
    bytes.reserve(tableEnd + spectrumSetBytes);
    bytes[0] = glyphSize;
    bytes[1] = static_cast<std::uint8_t>(proportional ? tracking : 0);
    bytes[2] = static_cast<std::uint8_t>(firstCharacterCode + charactersPerSet - 1);
    // Runs one step past the last glyph, to write the offset that marks where its rows end.
    for (std::size_t index = 0; index <= glyphCount; ++index) {
        // Every offset is below the table's 293 bytes and the 768 of the rows together, far
        // from the 14 bits, so no kern bit is ever touched.
        const std::size_t at = headerBytes + index * entryBytes;
        // Offsets count from the entry itself: the first is 293 - 3 = 290, stored as 0x22, 0x01.
        const std::size_t offset = bytes.size() - at;
        bytes[at] = static_cast<std::uint8_t>(offset);
        bytes[at + 1] = static_cast<std::uint8_t>(offset >> 8);
        if (index == glyphCount)
            break;
        const std::uint8_t* rows = set.data() + index * glyphSize;
        std::uint8_t inked = 0;  // every column with ink in some row
        int top = glyphSize, bottom = -1;
        for (int row = 0; row < glyphSize; ++row)
            if (rows[row] != 0) {
                inked |= rows[row];
                top = std::min(top, row);
                bottom = row;
            }
        int width = glyphSize, left = 0;
        if (proportional) {
            left = inked ? std::countl_zero(inked) : 0;
            width = inked ? glyphSize - left - std::countr_zero(inked) : fzxBlankWidth;
        }
        const int shift = inked ? top : 0;
        // Ink 0x3C starting in row 1 gives left 2, width 4 and the byte 0x13; its row 0x3C is
        // stored as 0xF0.
        bytes[at + 2] = static_cast<std::uint8_t>(shift << 4 | (width - 1));
        // A blank glyph has bottom -1, so it stores no rows.
        for (int row = shift; row <= bottom; ++row)
            bytes.push_back(static_cast<std::uint8_t>(rows[row] << left));
    }
    return bytes;
}

}  // namespace rastrel
