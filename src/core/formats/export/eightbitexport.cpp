/*
 * Lays one set out as a machine's charset: a zeroed buffer, an optional two-byte address, then the
 * glyphs copied to the places the table gives.
 */
#include "formats/export/eightbitexport.h"

#include <algorithm>

namespace rastrel {

std::vector<std::uint8_t> writeEightBitSet(const SpectrumSet& set, EightBitMachine machine, bool withAddress)
{
    const EightBitCharset& charset = charsetOf(machine);
    const bool commodore = machine == EightBitMachine::commodore64;
    // The address is left out for the other machines even when withAddress is set.
    const std::size_t start = commodore && withAddress ? commodoreAddressBytes : 0;
    std::vector<std::uint8_t> bytes(start + charset.glyphCount * glyphSize, 0);
    if (start > 0) {
        bytes[0] = static_cast<std::uint8_t>(commodoreLoadAddress & 0xFF);
        bytes[1] = static_cast<std::uint8_t>(commodoreLoadAddress >> 8);
    }
    const auto glyphs = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    for (std::size_t index = 0; index < charset.placeOfCode.size(); ++index)
        std::copy_n(set.begin() + static_cast<std::ptrdiff_t>(index * glyphSize), glyphSize,
                    glyphs + static_cast<std::ptrdiff_t>(charset.placeOfCode[index] * glyphSize));
    // Must follow the copying, as it inverts the finished lower 128 glyphs into the upper 128: 'A'
    // at 65 reappears at 193, a row 0x18 as 0xE7.
    if (commodore) {
        const std::ptrdiff_t half = static_cast<std::ptrdiff_t>(charset.glyphCount / 2 * glyphSize);
        std::transform(glyphs, glyphs + half, glyphs + half, [](std::uint8_t row) { return static_cast<std::uint8_t>(~row); });
    }
    return bytes;
}

}  // namespace rastrel
