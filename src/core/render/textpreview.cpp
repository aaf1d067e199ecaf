#include "render/textpreview.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "text/koi7.h"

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

// The pixels of four glyph pixels side by side at a scale of at most four, for each of the 16
// nibbles: the nibble's high bit is the leftmost pixel, in ink where the bit is set.
struct NibblePixels {
    static constexpr int largestScale = 4;
    std::array<std::array<std::uint32_t, 4 * largestScale>, 16> pixels;

    NibblePixels(std::uint32_t ink, std::uint32_t paper, int scale)
    {
        for (int nibble = 0; nibble < 16; ++nibble)
            for (int x = 0; x < 4; ++x)
                std::fill_n(pixels[nibble].data() + x * scale, scale, (nibble & (8 >> x)) != 0 ? ink : paper);
    }
};

// The eight rows of the glyph, row y in byte y with its pixel x at bit 7 - x. A column of the
// glyph is eight bytes, one a row; with each byte made 0 or 1 and the column shifted by
// 7 - x, the columns together give every row's byte, no bit of one falling in another's.
std::uint64_t glyphRows(const Glyph& glyph)
{
    static_assert(std::endian::native == std::endian::little, "row y is the column's byte y in memory");
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t rows = 0;
    for (int x = 0; x < glyphSize; ++x) {
        std::uint64_t column = 0;
        std::memcpy(&column, glyph[x].data(), sizeof column);
        // The high bit of each byte set where the byte is not 0, then moved to its low bit.
        const std::uint64_t ink = (((column & low7) + low7) | column) >> 7 & 0x0101010101010101ULL;
        rows |= ink << (glyphSize - 1 - x);
    }
    return rows;
}

// Pixel row y of the characters, each glyph pixel `scale` pixels wide; returns the end. At
// the scales of the window's choice, fixed at compile time, a glyph's row is two copies of
// fixed length from the nibbles' pixels, which draws the few pixels of a glyph at the speed
// of the strip's drawing whatever the compiler's optimisation.
template <int fixedScale>
std::uint32_t* drawScanline(std::uint32_t* line, const std::uint64_t* rows, std::size_t length, int y,
                            const NibblePixels& nibbles)
{
    constexpr std::size_t half = 4 * fixedScale;
    for (std::size_t i = 0; i < length; ++i) {
        const auto bits = static_cast<std::uint8_t>(rows[i] >> (8 * y));
        std::memcpy(line, nibbles.pixels[bits >> 4].data(), half * sizeof(std::uint32_t));
        std::memcpy(line + half, nibbles.pixels[bits & 15].data(), half * sizeof(std::uint32_t));
        line += 2 * half;
    }
    return line;
}

// The same at any larger scale.
std::uint32_t* drawScaledScanline(std::uint32_t* line, const std::uint64_t* rows, std::size_t length, int y,
                                  std::uint32_t ink, std::uint32_t paper, int scale)
{
    for (std::size_t i = 0; i < length; ++i) {
        const auto bits = static_cast<std::uint8_t>(rows[i] >> (8 * y));
        for (int x = 0; x < glyphSize; ++x)
            line = std::fill_n(line, scale, (bits & (0x80 >> x)) != 0 ? ink : paper);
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

PreviewText decodePreviewText(std::string_view utf8, CodePage codePage)
{
    PreviewText text;
    text.characters.reserve(utf8.size());
    // A character that fills the row leaves the PRINT position at the start of the next.
    bool rowJustFilled = false;
    const auto print = [&](int code) {
        text.characters.push_back(static_cast<std::uint8_t>(code - firstCharacterCode));
        rowJustFilled = text.characters.size() % previewColumns == 0;
    };
    const auto replace = [&] {
        print('?');
        ++text.replaced;
    };
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[at]);
        const Lead shape = leadOf(lead);
        if (shape.length == 1) {
            ++at;
            if (lead == '\n') {
                if (!rowJustFilled)
                    do
                        text.characters.push_back(PreviewText::blankCell);
                    while (text.characters.size() % previewColumns != 0);
                rowJustFilled = false;
                continue;
            }
            if (lead < firstCharacterCode) {
                replace();
                continue;
            }
            if (codePage == CodePage::ascii) {
                print(lead);
                continue;
            }
        } else if (shape.length == 0) {
            ++at;
            replace();
            continue;
        }
        // A whole sequence gives its code point; a broken one is replaced.
        char32_t codePoint = shape.length == 1 ? lead : lead & (0x7F >> shape.length);
        bool whole = true;
        if (shape.length > 1) {
            ++at;
            for (int i = 1; i < shape.length; ++i) {
                const auto next = at < utf8.size() ? static_cast<std::uint8_t>(utf8[at]) : 0;
                if (at >= utf8.size() || next < (i == 1 ? shape.low : 0x80) || next > (i == 1 ? shape.high : 0xBF)) {
                    whole = false;
                    break;
                }
                codePoint = codePoint << 6 | (next & 0x3F);
                ++at;
            }
        }
        const std::optional<int> code =
            !whole ? std::nullopt : codePage == CodePage::koi7 ? koi7Code(codePoint) : std::optional<int>{};
        if (code)
            print(*code);
        else
            replace();
    }
    return text;
}

std::string previewSampleText(PreviewSample sample, CodePage codePage)
{
    switch (sample) {
    case PreviewSample::englishPangram: return "The quick brown fox jumps over the lazy dog.";
    case PreviewSample::russianPangram: return "Съешь же ещё этих мягких французских булок, да выпей чаю";
    case PreviewSample::digitsAndPunctuation: return "0123456789 !\"#$%&'()*+,-./:;<=>?";
    case PreviewSample::allCharacters: {
        std::string text;
        for (int code = firstCharacterCode; code < firstCharacterCode + charactersPerSet; ++code) {
            const char* letter = codePage == CodePage::koi7 ? koi7Letter(code) : "";
            if (*letter != 0)
                text += letter;
            else
                text += static_cast<char>(code);
        }
        return text;
    }
    case PreviewSample::ownText: break;
    }
    return {};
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

namespace {

// The rows of the text with their top left corner at (left, top) of the canvas, each scanline
// drawn once and copied scale - 1 times, with `border` pixels of the border colour on either
// side of the text area.
void drawRows(Canvas& canvas, const PreviewText& text, const GlyphTable& glyphs, std::uint32_t ink,
              std::uint32_t paper, std::uint32_t borderColour, int border, int top, int scale)
{
    const int rows = text.rows();
    const int textWidth = previewWidth * scale;
    const std::size_t count = text.characters.size();
    const std::optional<NibblePixels> nibbles =
        scale <= NibblePixels::largestScale ? std::optional<NibblePixels>(NibblePixels(ink, paper, scale)) : std::nullopt;
    for (int row = 0; row < rows; ++row) {
        const std::size_t first = static_cast<std::size_t>(row) * previewColumns;
        const std::uint8_t* characters = text.characters.data() + first;
        const std::size_t length = first < count ? std::min<std::size_t>(count - first, previewColumns) : 0;
        std::array<std::uint64_t, previewColumns> rowsOfCharacters{};
        for (std::size_t i = 0; i < length; ++i)
            if (characters[i] != PreviewText::blankCell)
                rowsOfCharacters[i] = glyphRows(*glyphs[characters[i]]);
        const std::uint64_t* rowsOf = rowsOfCharacters.data();
        for (int y = 0; y < glyphSize; ++y) {
            const int lineTop = top + (row * glyphSize + y) * scale;
            std::uint32_t* start = canvas.row(lineTop);
            std::uint32_t* line = fillPixels(start, static_cast<std::size_t>(border), borderColour);
            switch (scale) {
            case 1: line = drawScanline<1>(line, rowsOf, length, y, *nibbles); break;
            case 2: line = drawScanline<2>(line, rowsOf, length, y, *nibbles); break;
            case 3: line = drawScanline<3>(line, rowsOf, length, y, *nibbles); break;
            case 4: line = drawScanline<4>(line, rowsOf, length, y, *nibbles); break;
            default: line = drawScaledScanline(line, rowsOf, length, y, ink, paper, scale); break;
            }
            fillPixels(line, static_cast<std::size_t>(start + border + textWidth - line), paper);
            fillPixels(start + border + textWidth, static_cast<std::size_t>(border), borderColour);
            for (int copy = 1; copy < scale; ++copy)
                std::copy_n(start, canvas.width(), canvas.row(lineTop + copy));
        }
    }
}

void sizeCanvas(Canvas& canvas, int width, int height)
{
    if (canvas.width() != width || canvas.height() != height)
        canvas = Canvas(width, height);
}

}  // namespace

void drawTextPreview(Canvas& canvas, const PreviewText& text, const GlyphTable& glyphs, Colours colours, int scale)
{
    scale = std::max(scale, 1);
    sizeCanvas(canvas, previewWidth * scale, text.rows() * glyphSize * scale);
    const std::uint32_t paper = paletteColour(colours.paper);
    drawRows(canvas, text, glyphs, paletteColour(colours.ink), paper, paper, 0, 0, scale);
}

void drawSpectrumPreview(Canvas& canvas, const PreviewText& text, const GlyphTable& glyphs, SpectrumColours colours,
                         int scale)
{
    scale = std::max(scale, 1);
    const int border = previewBorder * scale;
    const int textHeight = text.rows() * glyphSize * scale;
    sizeCanvas(canvas, previewWidth * scale + 2 * border, textHeight + 2 * border);
    const std::uint32_t borderColour = spectrumColour(colours.border, false);
    const std::size_t band = static_cast<std::size_t>(canvas.width()) * border;
    fillPixels(canvas.row(0), band, borderColour);
    fillPixels(canvas.row(border + textHeight), band, borderColour);
    drawRows(canvas, text, glyphs, spectrumColour(colours.ink, colours.bright), spectrumColour(colours.paper, colours.bright),
             borderColour, border, border, scale);
}

}  // namespace rastrel
