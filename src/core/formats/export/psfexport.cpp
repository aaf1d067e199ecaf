#include "formats/export/psfexport.h"

#include <algorithm>

namespace rastrel {

namespace {

constexpr std::uint32_t glyphCount = 256;

void appendWord(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> writePsfSet(const SpectrumSet& set)
{
    std::vector<std::uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86};
    // Version 0, a header of 32 bytes, a Unicode table, then the glyphs' count, size, height and width.
    for (const std::uint32_t value : {0u, 32u, 1u, glyphCount, std::uint32_t{glyphSize}, std::uint32_t{glyphSize},
                                      std::uint32_t{glyphSize}})
        appendWord(bytes, value);
    const std::size_t glyphsStart = bytes.size();
    bytes.resize(glyphsStart + glyphCount * glyphSize, 0);
    std::copy(set.begin(), set.end(), bytes.begin() + static_cast<std::ptrdiff_t>(glyphsStart + firstCharacterCode * glyphSize));
    // Each glyph's code points in UTF-8, ended by FF: an ASCII code point is its one byte.
    for (std::uint32_t glyph = 0; glyph < glyphCount; ++glyph) {
        if (glyph >= firstCharacterCode && glyph < firstCharacterCode + charactersPerSet)
            bytes.push_back(static_cast<std::uint8_t>(glyph));
        bytes.push_back(0xFF);
    }
    return bytes;
}

}  // namespace rastrel
