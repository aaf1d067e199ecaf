/*
 * Keeps the sets in one block of fixed size and changes the font by moving sets inside it and
 * adjusting the count.
 */
#include "font/font.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace rastrel {

// The sets are bytes, all zero when cleared: calloc's zeroed storage holds 64 empty sets.
static_assert(std::is_trivially_copyable_v<GlyphSet> && std::is_trivially_default_constructible_v<GlyphSet>);

Font::Font() : sets(static_cast<std::array<GlyphSet, maxSets>*>(std::calloc(1, sizeof(std::array<GlyphSet, maxSets>))))
{
    if (!sets)
        throw std::bad_alloc();
}

void Font::resize(int newCount)
{
    newCount = std::clamp(newCount, 1, maxSets);
    // Storage past the count can still hold glyphs of a longer font, so sets are cleared as they
    // come into use.
    for (int s = count; s < newCount; ++s)
        set(s) = GlyphSet{};
    count = newCount;
}

void Font::replaceSets(int index, int removedCount, const std::vector<GlyphSet>& inserted)
{
    const int newCount = count - removedCount + static_cast<int>(inserted.size());
    GlyphSet* const first = sets->data();
    // The ranges may overlap, so a tail going up is moved from its end. Replacing set 1 of 5 by
    // three sets moves sets 2..4 to 4..6, and the count becomes 7.
    if (newCount > count)
        std::move_backward(first + index + removedCount, first + count, first + newCount);
    else
        std::move(first + index + removedCount, first + count, first + index + inserted.size());
    std::copy(inserted.begin(), inserted.end(), first + index);
    count = newCount;
}

bool operator==(const Font& a, const Font& b)
{
    return a.count == b.count && std::equal(a.sets->begin(), a.sets->begin() + a.count, b.sets->begin());
}

}  // namespace rastrel
