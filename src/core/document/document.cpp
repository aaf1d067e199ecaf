#include "document/document.h"

#include <algorithm>
#include <cstring>

namespace rastrel {

void Document::markSaved()
{
    savedSets.assign(&font.set(0), &font.set(0) + font.setCount());
}

bool Document::fontDiffersFromSaved() const
{
    // The sets are plain bytes: compared as one block, not glyph row by glyph row.
    return static_cast<int>(savedSets.size()) != font.setCount() ||
           std::memcmp(savedSets.data(), &font.set(0), savedSets.size() * sizeof(GlyphSet)) != 0;
}

}  // namespace rastrel
