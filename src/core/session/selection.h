#pragma once

#include <algorithm>
#include <bitset>
#include <vector>

#include "font/font.h"

namespace rastrel {

// The characters of the strip chosen for the commands that act on many glyphs, as indices
// 0..95. The session keeps the current character among them.
class Selection {
public:
    using Characters = std::bitset<charactersPerSet>;

    Selection() { chosen.set(1); }

    bool contains(int character) const { return chosen.test(static_cast<std::size_t>(character)); }
    int count() const { return static_cast<int>(chosen.count()); }
    const Characters& characters() const { return chosen; }
    // The characters in order.
    std::vector<int> inOrder() const
    {
        std::vector<int> list;
        for (int c = 0; c < charactersPerSet; ++c)
            if (contains(c))
                list.push_back(c);
        return list;
    }

    void selectOnly(int character)
    {
        chosen.reset();
        chosen.set(static_cast<std::size_t>(character));
    }
    // Every character from one to the other, both included, in either order.
    void selectRange(int from, int to)
    {
        chosen.reset();
        for (int c = std::min(from, to); c <= std::max(from, to); ++c)
            chosen.set(static_cast<std::size_t>(c));
    }
    void toggle(int character) { chosen.flip(static_cast<std::size_t>(character)); }
    void selectAll() { chosen.set(); }

    friend bool operator==(const Selection&, const Selection&) = default;

private:
    Characters chosen;
};

}  // namespace rastrel
