#include <gtest/gtest.h>

#include <string>

#include "render/spectrumpalette.h"
#include "render/textpreview.h"
#include "text/koi7.h"

using namespace rastrel;

namespace {

// Each glyph a different single pixel would be ambiguous; a glyph that is all ink shows
// where a character is printed, the rest of the set blank.
GlyphSet setWithSolid(int character)
{
    GlyphSet set{};
    for (auto& column : set[character])
        column.fill(1);
    return set;
}

std::string codes(const PreviewText& text)
{
    std::string s;
    for (std::uint8_t c : text.characters)
        s += c == PreviewText::blankCell ? '.' : static_cast<char>(c + 32);
    return s;
}

}  // namespace

// The values the usual emulators show: 0xD7 for a part at normal brightness, 0xFF bright.
TEST(SpectrumPalette, EveryInkPaperNumberWithAndWithoutBright)
{
    const struct {
        int number;
        std::uint32_t normal, bright;
    } table[] = {
        {0, 0xFF000000, 0xFF000000}, {1, 0xFF0000D7, 0xFF0000FF}, {2, 0xFFD70000, 0xFFFF0000},
        {3, 0xFFD700D7, 0xFFFF00FF}, {4, 0xFF00D700, 0xFF00FF00}, {5, 0xFF00D7D7, 0xFF00FFFF},
        {6, 0xFFD7D700, 0xFFFFFF00}, {7, 0xFFD7D7D7, 0xFFFFFFFF},
    };
    for (const auto& c : table) {
        EXPECT_EQ(spectrumColour(c.number, false), c.normal) << c.number;
        EXPECT_EQ(spectrumColour(c.number, true), c.bright) << c.number;
    }
    // The ink and the paper of every pair print in those colours, the border in its normal one.
    const GlyphSet set = setWithSolid('A' - 32);
    const PreviewText text = decodePreviewText("A");
    Canvas canvas(1, 1);
    for (int ink = 0; ink < 8; ++ink)
        for (int paper = 0; paper < 8; ++paper)
            for (bool bright : {false, true}) {
                const int border = (ink + paper) % 8;
                drawSpectrumPreview(canvas, text, glyphsWithEdited(set, -1, Glyph{}), {ink, paper, bright, border}, 1);
                ASSERT_EQ(canvas.pixel(16, 16), bright ? table[ink].bright : table[ink].normal);
                ASSERT_EQ(canvas.pixel(16 + 8, 16), bright ? table[paper].bright : table[paper].normal);
                ASSERT_EQ(canvas.pixel(0, 0), table[border].normal);
            }
}

TEST(Koi7, TheWholeAlphabetInBothCases)
{
    const char* upper[] = {"Ю", "А", "Б", "Ц", "Д", "Е", "Ф", "Г", "Х", "И", "Й", "К", "Л", "М", "Н", "О",
                           "П", "Я", "Р", "С", "Т", "У", "Ж", "В", "Ь", "Ы", "З", "Ш", "Э", "Щ", "Ч"};
    const char* lower[] = {"ю", "а", "б", "ц", "д", "е", "ф", "г", "х", "и", "й", "к", "л", "м", "н", "о",
                           "п", "я", "р", "с", "т", "у", "ж", "в", "ь", "ы", "з", "ш", "э", "щ", "ч"};
    for (int i = 0; i < 31; ++i) {
        const PreviewText u = decodePreviewText(upper[i], CodePage::koi7);
        const PreviewText l = decodePreviewText(lower[i], CodePage::koi7);
        ASSERT_EQ(u.characters.size(), 1u);
        ASSERT_EQ(l.characters.size(), 1u);
        EXPECT_EQ(u.characters[0] + 32, 0x40 + i) << upper[i];
        EXPECT_EQ(l.characters[0] + 32, 0x60 + i) << lower[i];
        EXPECT_EQ(u.replaced + l.replaced, 0);
        EXPECT_STREQ(koi7Letter(0x40 + i), upper[i]);
        EXPECT_STREQ(koi7Letter(0x60 + i), lower[i]);
    }
    EXPECT_EQ(codes(decodePreviewText("ЁёЕе", CodePage::koi7)), "EeEe");
    // Ъ and ъ, Latin letters and the signs whose codes hold letters have no place.
    const PreviewText none = decodePreviewText("ЪъAz@[`~", CodePage::koi7);
    EXPECT_EQ(codes(none), "????????");
    EXPECT_EQ(none.replaced, 8);
    EXPECT_EQ(codes(decodePreviewText("1 ,?_", CodePage::koi7)), "1 ,?_");
    // In ASCII every Cyrillic letter is replaced, as before.
    EXPECT_EQ(decodePreviewText("Жук", CodePage::ascii).replaced, 3);
}

// Characters fill the 32 columns and go on in the next row, splitting a word; a newline
// ends the row, except right after a character that filled it.
TEST(PreviewWrapping, AtColumn32AsThePrintOfTheRom)
{
    const std::string row31(31, 'x');
    const struct {
        std::string text;
        std::string laidOut;
        int rows;
    } cases[] = {
        {row31 + "word", row31 + "word", 2},  // "w" ends row 1, "ord" starts row 2
        {"ab\ncd", "ab" + std::string(30, '.') + "cd", 2},
        {std::string(32, 'x') + "\nab", std::string(32, 'x') + "ab", 2},
        {std::string(32, 'x') + "\n\nab", std::string(32, 'x') + std::string(32, '.') + "ab", 3},
        {"\nab", std::string(32, '.') + "ab", 2},
        {"a\n", "a" + std::string(31, '.'), 1},
    };
    for (const auto& c : cases) {
        const PreviewText text = decodePreviewText(c.text);
        EXPECT_EQ(codes(text), c.laidOut) << c.text;
        EXPECT_EQ(text.rows(), c.rows) << c.text;
        EXPECT_EQ(text.replaced, 0);
    }
    // A blank cell is paper even where the space has ink.
    GlyphSet set = setWithSolid(0);
    Canvas canvas(1, 1);
    drawSpectrumPreview(canvas, decodePreviewText(" \n "), glyphsWithEdited(set, -1, Glyph{}), {0, 7, false, 1}, 1);
    EXPECT_EQ(canvas.pixel(16, 16), spectrumColour(0, false));
    EXPECT_EQ(canvas.pixel(16 + 8, 16), spectrumColour(7, false));
    EXPECT_EQ(canvas.pixel(16, 16 + 8), spectrumColour(0, false));
}

TEST(SpectrumPreview, BorderAroundTheTextAreaAtEveryScale)
{
    const GlyphSet set = setWithSolid('A' - 32);
    Glyph edited{};
    edited[0][0] = 1;  // the glyph on the grid, in place of the stored "B"
    const PreviewText text = decodePreviewText(std::string(33, 'B'));
    Canvas canvas(1, 1);
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        drawSpectrumPreview(canvas, text, glyphsWithEdited(set, 'B' - 32, edited), {1, 6, true, 2}, scale);
        const int b = 16 * scale;
        ASSERT_EQ(canvas.width(), 256 * scale + 2 * b);
        ASSERT_EQ(canvas.height(), 16 * scale + 2 * b);
        const std::uint32_t border = spectrumColour(2, false), ink = spectrumColour(1, true),
                            paper = spectrumColour(6, true);
        for (int x = 0; x < canvas.width(); ++x)
            for (int y = 0; y < canvas.height(); ++y) {
                const bool inside = x >= b && x < b + 256 * scale && y >= b && y < b + 16 * scale;
                if (!inside) {
                    ASSERT_EQ(canvas.pixel(x, y), border) << x << "," << y;
                }
            }
        EXPECT_EQ(canvas.pixel(b, b), ink);
        EXPECT_EQ(canvas.pixel(b + scale, b), paper);
        EXPECT_EQ(canvas.pixel(b, b + 8 * scale), ink);                 // row 2, the 33rd "B"
        EXPECT_EQ(canvas.pixel(b + 8 * scale, b + 8 * scale), paper);  // after the end of the text
    }
}

TEST(PreviewSamples, PrintInBothCodePages)
{
    const PreviewText russian =
        decodePreviewText(previewSampleText(PreviewSample::russianPangram, CodePage::koi7), CodePage::koi7);
    EXPECT_EQ(russian.replaced, 1);  // the ъ of "Съешь"
    EXPECT_EQ(russian.characters.size(), 56u);
    EXPECT_EQ(decodePreviewText(previewSampleText(PreviewSample::englishPangram, CodePage::ascii)).replaced, 0);
    EXPECT_EQ(decodePreviewText(previewSampleText(PreviewSample::digitsAndPunctuation, CodePage::koi7), CodePage::koi7)
                  .replaced,
              0);
    EXPECT_EQ(previewSampleText(PreviewSample::ownText, CodePage::ascii), "");
    for (CodePage page : {CodePage::ascii, CodePage::koi7}) {
        const PreviewText all = decodePreviewText(previewSampleText(PreviewSample::allCharacters, page), page);
        ASSERT_EQ(all.characters.size(), 96u);
        EXPECT_EQ(all.replaced, 0);
        for (int c = 0; c < 96; ++c)
            EXPECT_EQ(all.characters[c], c);
    }
}
