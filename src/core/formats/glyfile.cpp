#include "formats/glyfile.h"

#include <cstring>

namespace rastrel {

// The file's pixel bytes are laid out exactly as a set is held in memory, so a set goes in
// and out as one block.
static_assert(sizeof(GlyphSet) == setFileBytes, "a set is one contiguous block of its file bytes");

std::vector<std::uint8_t> encodeFontFile(const Font& font)
{
    std::vector<std::uint8_t> bytes(fontFileBytes(font.setCount()));
    bytes[0] = static_cast<std::uint8_t>(font.lastSet());
    for (int s = 0; s < font.setCount(); ++s)
        std::memcpy(bytes.data() + 1 + setFileBytes * static_cast<std::size_t>(s), font.set(s).data(), setFileBytes);
    return bytes;
}

bool isFontFile(const std::vector<std::uint8_t>& bytes)
{
    return !bytes.empty() && bytes[0] < maxSets && bytes.size() >= fontFileBytes(bytes[0] + 1);
}

void decodeFontFile(const std::vector<std::uint8_t>& bytes, Font& font)
{
    font.resize(bytes[0] + 1);
    for (int s = 0; s < font.setCount(); ++s)
        std::memcpy(font.set(s).data(), bytes.data() + 1 + setFileBytes * static_cast<std::size_t>(s), setFileBytes);
}

}  // namespace rastrel
