#include "document/document.h"

#include <algorithm>

namespace rastrel {

void Document::markSaved()
{
    savedSets.assign(&font.set(0), &font.set(0) + font.setCount());
}

bool Document::fontDiffersFromSaved() const
{
    return static_cast<int>(savedSets.size()) != font.setCount() ||
           !std::equal(savedSets.begin(), savedSets.end(), &font.set(0));
}

}  // namespace rastrel
