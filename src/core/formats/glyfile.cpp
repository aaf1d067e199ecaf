#include "formats/glyfile.h"

namespace rastrel {

std::vector<std::uint8_t> encodeFontFile(const Font& font)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(fontFileBytes(font.setCount()));
    bytes.push_back(static_cast<std::uint8_t>(font.lastSet()));
    for (int s = 0; s < font.setCount(); ++s)
        for (const Glyph& glyph : font.set(s))
            for (const auto& column : glyph)
                bytes.insert(bytes.end(), column.begin(), column.end());
    return bytes;
}

bool isFontFile(const std::vector<std::uint8_t>& bytes)
{
    return !bytes.empty() && bytes[0] < maxSets && bytes.size() >= fontFileBytes(bytes[0] + 1);
}

void decodeFontFile(const std::vector<std::uint8_t>& bytes, Font& font)
{
    font.resize(bytes[0] + 1);
    std::size_t at = 1;
    for (int s = 0; s < font.setCount(); ++s)
        for (Glyph& glyph : font.set(s))
            for (auto& column : glyph)
                for (auto& pixel : column)
                    pixel = bytes[at++];
}

}  // namespace rastrel
