#include "formats/glyfile.h"

#include <cstring>

namespace rastrel {

// A set in memory is its 6144 file bytes as they lie: glyph after glyph, each column after
// column, the row varying fastest; and the font keeps its sets one after the other. So the
// sets go to and from the file in one block. (One copy also beats a copy per set, whose
// odd offset in the file slows every copy down.)
static_assert(sizeof(GlyphSet) == setFileBytes);
static_assert(sizeof(std::array<GlyphSet, maxSets>) == setFileBytes * maxSets);

std::vector<std::uint8_t> encodeFontFile(const Font& font)
{
    std::vector<std::uint8_t> bytes(fontFileBytes(font.setCount()));
    bytes[0] = static_cast<std::uint8_t>(font.lastSet());
    std::memcpy(bytes.data() + 1, font.set(0).data(), setFileBytes * static_cast<std::size_t>(font.setCount()));
    return bytes;
}

bool isFontFile(const std::vector<std::uint8_t>& bytes)
{
    return !bytes.empty() && bytes[0] < maxSets && bytes.size() >= fontFileBytes(bytes[0] + 1);
}

void decodeFontFile(const std::vector<std::uint8_t>& bytes, Font& font)
{
    font.resize(bytes[0] + 1);
    std::memcpy(font.set(0).data(), bytes.data() + 1, setFileBytes * static_cast<std::size_t>(font.setCount()));
}

}  // namespace rastrel
