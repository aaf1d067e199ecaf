#include "document/document.h"

#include <cassert>
#include <utility>

#include "formats/glyfile.h"

namespace rastrel {

// The copy made here last time is written over when nothing else shares it: a font taken in
// again and again (imports, new fonts) costs one copy of its bytes, no new storage.
void Document::markSaved()
{
    if (ownCopy && ownCopy == savedFile && ownCopy.use_count() == 2) {
        encodeFontFile(font, *ownCopy);
        return;
    }
    ownCopy = std::make_shared<std::vector<std::uint8_t>>(encodeFontFile(font));
    savedFile = ownCopy;
}

// Trusted, not compared: the caller has just made the font from the bytes or the bytes from
// the font, and the comparison is what sharing them saves.
void Document::markSaved(std::shared_ptr<const std::vector<std::uint8_t>> fontFile)
{
    assert(fontFile && fontFileHolds(*fontFile, font));
    savedFile = std::move(fontFile);
    ownCopy.reset();
}

bool Document::fontDiffersFromSaved() const { return !savedFile || !fontFileHolds(*savedFile, font); }

}  // namespace rastrel
