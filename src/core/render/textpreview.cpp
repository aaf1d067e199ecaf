#include "render/textpreview.h"

#include <algorithm>

namespace rastrel {

namespace {

constexpr std::uint8_t questionMark = '?' - firstCharacterCode;

// How many bytes a sequence starting with `lead` has, 0 when no sequence starts with it,
// and the range its second byte must lie in: the narrower ranges after E0, ED, F0 and F4
// shut out overlong forms, surrogates and code points beyond U+10FFFF.
struct Lead {
    int length;
    std::uint8_t low = 0x80, high = 0xBF;
};

Lead leadOf(std::uint8_t lead)
{
    if (lead < 0x80)
        return {1};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4};
    return {0};
}

// Pixel row y of the characters, each glyph pixel `scale` pixels wide; returns the end.
// The scales of the window's choice are fixed at compile time, which the fill of a few
// pixels needs to run at the speed of the strip's drawing.
template <int fixedScale>
std::uint32_t* drawScanline(std::uint32_t* line, const std::uint8_t* characters, std::size_t length,
                            const GlyphTable& glyphs, int y, std::uint32_t ink, std::uint32_t paper, int scale)
{
    const int width = fixedScale > 0 ? fixedScale : scale;
    for (std::size_t i = 0; i < length; ++i) {
        const Glyph& glyph = *glyphs[characters[i]];
        for (int x = 0; x < glyphSize; ++x) {
            const std::uint32_t rgb = glyph[x][y] != 0 ? ink : paper;
            for (int k = 0; k < width; ++k)
                line[k] = rgb;
            line += width;
        }
    }
    return line;
}

}  // namespace

std::string defaultPreviewText()
{
    std::string text = "The quick brown fox jumps over the lazy dog. 0123456789 !?.,;:()";
    for (int code = firstCharacterCode; code < firstCharacterCode + charactersPerSet; ++code)
        text += static_cast<char>(code);
    return text;
}

int PreviewText::rows() const
{
    return std::max<int>(1, static_cast<int>((characters.size() + previewColumns - 1) / previewColumns));
}

PreviewText decodePreviewText(std::string_view utf8)
{
    PreviewText text;
    text.characters.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[at]);
        const Lead shape = leadOf(lead);
        if (shape.length == 1) {
            ++at;
            if (lead >= firstCharacterCode) {
                text.characters.push_back(static_cast<std::uint8_t>(lead - firstCharacterCode));
                continue;
            }
        } else {
            // Any code point of two bytes or more is outside the range, so only the extent
            // of the sequence matters, not its value.
            ++at;
            for (int i = 1; i < shape.length && at < utf8.size(); ++i) {
                const auto next = static_cast<std::uint8_t>(utf8[at]);
                if (next < (i == 1 ? shape.low : 0x80) || next > (i == 1 ? shape.high : 0xBF))
                    break;
                ++at;
            }
        }
        text.characters.push_back(questionMark);
        ++text.replaced;
    }
    return text;
}

GlyphTable glyphsWithEdited(const GlyphSet& set, int character, const Glyph& edited)
{
    GlyphTable glyphs;
    for (int c = 0; c < charactersPerSet; ++c)
        glyphs[c] = &set[c];
    if (character >= 0 && character < charactersPerSet)
        glyphs[character] = &edited;
    return glyphs;
}

void drawTextPreview(Canvas& canvas, const PreviewText& text, const GlyphTable& glyphs, Colours colours, int scale)
{
    scale = std::max(scale, 1);
    const int rows = text.rows();
    const int width = previewWidth * scale;
    const int height = rows * glyphSize * scale;
    if (canvas.width() != width || canvas.height() != height)
        canvas = Canvas(width, height);

    // One scanline for each pixel row of a text row is drawn and copied scale - 1 times.
    const std::uint32_t ink = paletteColour(colours.ink), paper = paletteColour(colours.paper);
    const std::size_t count = text.characters.size();
    for (int row = 0; row < rows; ++row) {
        const std::size_t first = static_cast<std::size_t>(row) * previewColumns;
        const std::uint8_t* characters = text.characters.data() + first;
        const std::size_t length = first < count ? std::min<std::size_t>(count - first, previewColumns) : 0;
        for (int y = 0; y < glyphSize; ++y) {
            const int top = (row * glyphSize + y) * scale;
            std::uint32_t* line = canvas.row(top);
            switch (scale) {
            case 1: line = drawScanline<1>(line, characters, length, glyphs, y, ink, paper, scale); break;
            case 2: line = drawScanline<2>(line, characters, length, glyphs, y, ink, paper, scale); break;
            case 3: line = drawScanline<3>(line, characters, length, glyphs, y, ink, paper, scale); break;
            case 4: line = drawScanline<4>(line, characters, length, glyphs, y, ink, paper, scale); break;
            default: line = drawScanline<0>(line, characters, length, glyphs, y, ink, paper, scale); break;
            }
            std::fill(line, canvas.row(top) + width, paper);
            for (int copy = 1; copy < scale; ++copy)
                std::copy_n(canvas.row(top), width, canvas.row(top + copy));
        }
    }
}

}  // namespace rastrel
