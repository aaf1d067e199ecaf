#include "document/document.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace rastrel {

void Document::markSaved()
{
    savedSets.assign(&font.set(0), &font.set(0) + font.setCount());
}

// Bytes equal just where the glyphs are: no padding, nothing but the pixels.
static_assert(std::has_unique_object_representations_v<GlyphSet>);

bool Document::fontDiffersFromSaved() const
{
    // The sets lie one after another in both, and a glyph's operator== compares its eight
    // columns one by one: compared as one block of bytes, as every click and painted cell asks.
    return static_cast<int>(savedSets.size()) != font.setCount() ||
           std::memcmp(savedSets.data(), &font.set(0), savedSets.size() * sizeof(GlyphSet)) != 0;
}

}  // namespace rastrel
