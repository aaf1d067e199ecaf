#include "document/document.h"

#include <cassert>
#include <utility>

#include "formats/glyfile.h"

namespace rastrel {

void Document::markSaved() { savedFile = std::make_shared<const std::vector<std::uint8_t>>(encodeFontFile(font)); }

// Trusted, not compared: the caller has just made the font from the bytes or the bytes from
// the font, and the comparison is what sharing them saves.
void Document::markSaved(std::shared_ptr<const std::vector<std::uint8_t>> fontFile)
{
    assert(fontFile && fontFileHolds(*fontFile, font));
    savedFile = std::move(fontFile);
}

bool Document::fontDiffersFromSaved() const { return !savedFile || !fontFileHolds(*savedFile, font); }

}  // namespace rastrel
