#include "formats/glyfile.h"

#include <cstring>

namespace rastrel {

// The file's pixel bytes are laid out exactly as the sets are held in memory, one set after
// the other, so all of them go in and out as one block. (One copy also beats a copy per set:
// at their odd offsets in the file each of those is slow.)
static_assert(sizeof(GlyphSet) == setFileBytes, "a set is one contiguous block of its file bytes");
static_assert(sizeof(std::array<GlyphSet, maxSets>) == setFileBytes * maxSets, "the sets lie one after the other");

std::vector<std::uint8_t> encodeFontFile(const Font& font)
{
    std::vector<std::uint8_t> bytes;
    encodeFontFile(font, bytes);
    return bytes;
}

// Cleared, then filled: no byte is written twice, and the storage it had is kept.
void encodeFontFile(const Font& font, std::vector<std::uint8_t>& bytes)
{
    const std::size_t setBytes = setFileBytes * static_cast<std::size_t>(font.setCount());
    const auto* sets = reinterpret_cast<const std::uint8_t*>(font.set(0).data());
    bytes.clear();
    bytes.reserve(1 + setBytes);
    bytes.push_back(static_cast<std::uint8_t>(font.lastSet()));
    bytes.insert(bytes.end(), sets, sets + setBytes);
}

bool isFontFile(const std::vector<std::uint8_t>& bytes)
{
    return !bytes.empty() && bytes[0] < maxSets && bytes.size() >= fontFileBytes(bytes[0] + 1);
}

std::vector<GlyphSet> decodeFontFile(const std::vector<std::uint8_t>& bytes)
{
    std::vector<GlyphSet> sets(std::size_t{bytes[0]} + 1);
    std::memcpy(sets.data(), bytes.data() + 1, setFileBytes * sets.size());
    return sets;
}

// Sets coming into use are cleared first by resize, as every way into use does; then
// overwritten, the file's bytes in one block as above.
void decodeFontFile(const std::vector<std::uint8_t>& bytes, Font& font)
{
    font.resize(bytes[0] + 1);
    std::memcpy(font.set(0).data(), bytes.data() + 1, setFileBytes * static_cast<std::size_t>(font.setCount()));
}

bool fontFileHolds(const std::vector<std::uint8_t>& bytes, const Font& font)
{
    return bytes[0] == font.lastSet() &&
           std::memcmp(bytes.data() + 1, font.set(0).data(), setFileBytes * static_cast<std::size_t>(font.setCount())) == 0;
}

}  // namespace rastrel
