#include "font/font.h"

#include <algorithm>

namespace rastrel {

Font::Font() : sets(std::make_unique<std::array<GlyphSet, maxSets>>()) {}

void Font::reset()
{
    count = 1;
    set(0) = GlyphSet{};
}

void Font::resize(int newCount)
{
    newCount = std::clamp(newCount, 1, maxSets);
    for (int s = count; s < newCount; ++s)
        set(s) = GlyphSet{};
    count = newCount;
}

bool Font::addSet()
{
    if (isFull())
        return false;
    set(count) = GlyphSet{};  // may hold a set removed earlier
    ++count;
    return true;
}

bool Font::insertSet(int index, const GlyphSet& glyphs)
{
    if (isFull() || index < 0 || index > count)
        return false;
    std::move_backward(sets->begin() + index, sets->begin() + count, sets->begin() + count + 1);
    set(index) = glyphs;
    ++count;
    return true;
}

bool operator==(const Font& a, const Font& b)
{
    return a.count == b.count && std::equal(a.sets->begin(), a.sets->begin() + a.count, b.sets->begin());
}

bool Font::removeSet(int index)
{
    if (count <= 1 || index < 0 || index >= count)
        return false;
    std::move(sets->begin() + index + 1, sets->begin() + count, sets->begin() + index);
    --count;
    return true;
}

}  // namespace rastrel
