#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace rastrel {

constexpr int maxSets = 64;
constexpr int charactersPerSet = 96;  // codes 32..127
constexpr int firstCharacterCode = 32;
constexpr int glyphSize = 8;

// One glyph, indexed [x][y]: x the column from the left, y the row from the top.
// A byte is 0 (clear) or 1 (set); a font file may bring in any other value.
using Glyph = std::array<std::array<std::uint8_t, glyphSize>, glyphSize>;

// The 96 glyphs of one set, in character order.
using GlyphSet = std::array<Glyph, charactersPerSet>;

// The font: 1 to 64 sets of glyphs. The storage for all 64 sets is kept for the
// whole run (393,216 bytes, on the heap); sets beyond the count are not part of the font.
class Font {
public:
    Font();

    int setCount() const { return count; }
    int lastSet() const { return count - 1; }

    GlyphSet& set(int index) { return (*sets)[index]; }
    const GlyphSet& set(int index) const { return (*sets)[index]; }
    Glyph& glyph(int setIndex, int character) { return (*sets)[setIndex][character]; }
    const Glyph& glyph(int setIndex, int character) const { return (*sets)[setIndex][character]; }

    // count sets (1..64); sets that come into use are cleared, those that stay keep their glyphs.
    void resize(int newCount);
    // The removedCount sets from index on become the inserted ones, the later sets moving with
    // them. The range lies within the font, and the font keeps 1 to 64 sets.
    void replaceSets(int index, int removedCount, const std::vector<GlyphSet>& inserted);

    // The same sets with the same glyphs; storage beyond the count does not matter.
    friend bool operator==(const Font& a, const Font& b);

private:
    // Zeroed by the system as each page is first touched: a start on one set touches one set's.
    struct FreeStorage {
        void operator()(std::array<GlyphSet, maxSets>* storage) const { std::free(storage); }
    };
    std::unique_ptr<std::array<GlyphSet, maxSets>, FreeStorage> sets;
    int count = 1;
};

}  // namespace rastrel
