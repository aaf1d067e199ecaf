// Arbitrary bytes pasted from the clipboard, read both as text drawn as glyphs and as
// Rastrel's own glyph data.

#include <cstdint>
#include <string>

#include "require.h"
#include "text/glyphtext.h"

using namespace rastrel;

// The same input goes through both readers, and a refusal by the text reader is accepted without a
// check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The length is given explicitly, so zero bytes inside the input stay in the string instead of
    // ending it.
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    if (const auto glyphs = glyphsFromText(bytes)) {
        require(size <= maxGlyphTextBytes, "a text over the limit is refused");
        require(!glyphs->empty() && glyphs->size() <= maxClipboardGlyphs, "text reads as one to a set's glyphs");
        for (const Glyph& g : *glyphs)
            for (const auto& column : g)
                for (const std::uint8_t v : column)
                    require(v == 0 || v == 1, "text reads as ink and paper only");
        require(glyphsFromText(glyphsAsText(*glyphs)) == glyphs, "the glyphs read from text are written and read back alike");
        require(glyphsFromData(glyphsAsData(*glyphs)) == glyphs, "the glyphs read from text travel as data");
    }

    const auto glyphs = glyphsFromData(bytes);
    // At 64 bytes a glyph, 128 bytes make two glyphs and 100 are refused; empty input needs its
    // own test, as 0 % 64 is 0 too.
    const bool whole = size != 0 && size % 64 == 0 && size / 64 <= maxClipboardGlyphs;
    require(glyphs.has_value() == whole, "data is taken exactly when it is whole glyphs of one set");
    if (glyphs) {
        require(glyphsAsData(*glyphs) == bytes, "data keeps every byte");
        // Text holds only ink or paper, so the glyphs can't be compared whole as above: a pixel
        // byte of 7 comes back as 1, and just zero against non-zero must agree.
        const auto text = glyphsFromText(glyphsAsText(*glyphs));
        require(text && text->size() == glyphs->size(), "the glyphs of the data are written as text and read back");
        for (std::size_t i = 0; i < glyphs->size(); ++i)
            for (int x = 0; x < glyphSize; ++x)
                for (int y = 0; y < glyphSize; ++y)
                    require(((*text)[i][x][y] == 1) == ((*glyphs)[i][x][y] != 0), "text keeps ink and paper");
    }
    return 0;
}
