#include "formats/spectrumset.h"

#include <algorithm>
#include <cstring>

namespace rastrel {

static_assert(sizeof(Glyph) == 64, "a glyph column is read as one 64-bit word");

namespace {

// A glyph column (8 pixels, the row varying fastest) and a character's 8 row bytes both fit
// one 64-bit word with byte i for row i. Every step below stays inside its byte, so the
// order of the bytes in the word (the machine's endianness) does not matter.
constexpr std::uint64_t everyByte(std::uint8_t value) { return 0x0101010101010101ull * value; }

// 0x80 in each byte of the column that holds exactly 1, 0 elsewhere: the exact zero-byte
// test applied to column ^ 0x01..01, which has no carries between bytes.
std::uint64_t inkFlags(std::uint64_t column)
{
    const std::uint64_t t = column ^ everyByte(0x01);
    return ~(((t & everyByte(0x7F)) + everyByte(0x7F)) | t | everyByte(0x7F));
}

}  // namespace

SpectrumSet packSet(const GlyphSet& glyphs)
{
    SpectrumSet set;
    for (int c = 0; c < charactersPerSet; ++c) {
        // Where every pixel is 0 or 1, as the program keeps them, each is its own bit already.
        std::uint64_t columns[glyphSize];
        std::memcpy(columns, glyphs[c].data(), sizeof columns);
        std::uint64_t rows = 0, seen = 0;
        for (int x = 0; x < glyphSize; ++x) {
            seen |= columns[x];
            rows |= columns[x] << (7 - x);  // bit 7 - x of each row byte
        }
        if (seen & ~everyByte(0x01)) {
            rows = 0;
            for (int x = 0; x < glyphSize; ++x)
                rows |= inkFlags(columns[x]) >> x;
        }
        std::memcpy(set.data() + c * glyphSize, &rows, sizeof rows);
    }
    return set;
}

void unpackSet(const SpectrumSet& set, GlyphSet& glyphs)
{
    for (int c = 0; c < charactersPerSet; ++c) {
        std::uint64_t rows;
        std::memcpy(&rows, set.data() + c * glyphSize, sizeof rows);
        for (int x = 0; x < glyphSize; ++x) {
            const std::uint64_t column = (rows >> (7 - x)) & everyByte(0x01);
            std::memcpy(glyphs[c][x].data(), &column, sizeof column);
        }
    }
}

std::vector<SpectrumSet> packSets(const Font& font)
{
    std::vector<SpectrumSet> sets;
    sets.reserve(static_cast<std::size_t>(font.setCount()));
    for (int s = 0; s < font.setCount(); ++s)
        sets.push_back(packSet(font.set(s)));
    return sets;
}

namespace {

// A set unpacked where the vector places it, so its storage is written once, never cleared first.
struct Unpacked {
    const SpectrumSet& set;
    operator GlyphSet() const
    {
        GlyphSet glyphs;
        unpackSet(set, glyphs);
        return glyphs;
    }
};

}  // namespace

std::vector<GlyphSet> unpackSets(const std::vector<SpectrumSet>& sets)
{
    std::vector<GlyphSet> glyphs;
    glyphs.reserve(sets.size());
    for (const SpectrumSet& set : sets)
        glyphs.emplace_back(Unpacked{set});
    return glyphs;
}

}  // namespace rastrel
