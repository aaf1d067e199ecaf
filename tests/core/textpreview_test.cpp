#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/textpreview.h"

using namespace rastrel;

namespace {

using Picture = std::vector<std::string>;  // '#' ink, anything else paper, one string a pixel row

Glyph glyphOf(const Picture& rows)
{
    Glyph g{};
    for (int y = 0; y < glyphSize; ++y)
        for (int x = 0; x < glyphSize; ++x)
            g[x][y] = static_cast<std::size_t>(x) < rows[y].size() && rows[y][x] == '#' ? 1 : 0;
    return g;
}

const Picture letterA = {
    "#.......",
    "##......",
    "#.#.....",
    "#..#....",
    "........",
    "........",
    "........",
    ".......#",
};
const Picture questionMarkGlyph = {
    ".######.",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "...##...",
};

// Only "A", "?" and the space (one pixel, bottom left) are drawn; "A" has stray bytes 2 and
// 0x80 for ink.
GlyphSet sampleSet()
{
    GlyphSet set{};
    set['A' - 32] = glyphOf(letterA);
    set['A' - 32][3][3] = 2;
    set['A' - 32][7][7] = 0x80;
    set['?' - 32] = glyphOf(questionMarkGlyph);
    set[0][0][7] = 1;
    return set;
}

// Every canvas pixel against the expected picture given in Spectrum pixels, each one a
// scale x scale square; the part of the canvas the picture leaves out is paper.
void expectPicture(const Canvas& canvas, const Picture& expected, int rows, int scale, Colours colours)
{
    ASSERT_EQ(canvas.width(), 256 * scale);
    ASSERT_EQ(canvas.height(), rows * 8 * scale);
    const std::uint32_t ink = paletteColour(colours.ink), paper = paletteColour(colours.paper);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const std::size_t row = y / scale, column = x / scale;
            const bool set = row < expected.size() && column < expected[row].size() && expected[row][column] == '#';
            ASSERT_EQ(canvas.pixel(x, y), set ? ink : paper) << "at " << x << "," << y;
        }
}

}  // namespace

TEST(TextPreview, PrintsInRowsOf32AtTheScaleInTheColours)
{
    const GlyphSet set = sampleSet();
    const GlyphTable glyphs = glyphsWithEdited(set, 0, set[0]);
    const Colours blackOnWhite{0, 15}, whiteOnBlack{15, 0}, cyanOnBlue{11, 9};
    struct Case {
        std::string text;
        int scale;
        Colours colours;
        int rows;
        Picture expected;
    } cases[] = {
        {"A", 1, blackOnWhite, 1, letterA},
        {"A", 6, cyanOnBlue, 1, letterA},  // beyond 4x: a scaled screen's device pixels
        {"A A", 2, blackOnWhite, 1,
         {
             "#...............#.......",
             "##..............##......",
             "#.#.............#.#.....",
             "#..#............#..#....",
             "",
             "",
             "",
             ".......##..............#",
         }},
        // Cyrillic (two bytes), a tab and an emoji (four bytes, two UTF-16 units) are one "?" each.
        {"Ж\t😀", 3, cyanOnBlue, 1,
         {
             ".######..######..######.",
             "",
             "",
             "",
             "",
             "",
             "",
             "...##......##......##...",
         }},
        // The 33rd character starts the second row; the rest of both rows is paper.
        {std::string(32, '!') + "A", 1, blackOnWhite, 2, {"", "", "", "", "", "", "", "", "#.......", "##......",
                                                           "#.#.....", "#..#....", "", "", "", ".......#"}},
        {std::string(32, '!'), 2, whiteOnBlack, 1, {}},
        {"", 3, cyanOnBlue, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Canvas canvas(1, 1);
        drawTextPreview(canvas, decodePreviewText(c.text), glyphs, c.colours, c.scale);
        expectPicture(canvas, c.expected, c.rows, c.scale, c.colours);
    }
}

TEST(TextPreview, CountsCodePointsOutsideTheRange)
{
    const std::uint8_t q = '?' - 32;
    struct Case {
        std::string text;
        std::vector<std::uint8_t> characters;
        int replaced;
    } cases[] = {
        {"", {}, 0},
        {" A~\x7f", {0, 33, 94, 95}, 0},
        {"\t\r", {q, q}, 2},  // a newline starts a row (spectrumpreview_test.cpp)
        {"Жук", {q, q, q}, 3},
        {"a😀b", {65, q, 66}, 1},
        {"\xff", {q}, 1},
        {"\xe2\x82" "A", {q, 33}, 1},          // a sequence cut short is one character
        {"\xc0\xaf", {q, q}, 2},                // an overlong "/" is no "/"
        {"\xed\xa0\x80", {q, q, q}, 3},        // a surrogate
        {"\xf4\x90\x80\x80", {q, q, q, q}, 4},  // beyond U+10FFFF
        {std::string("A\0B", 3), {33, q, 34}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PreviewText text = decodePreviewText(c.text);
        EXPECT_EQ(text.characters, c.characters);
        EXPECT_EQ(text.replaced, c.replaced);
    }
}

TEST(TextPreview, RowsGrowEvery32Characters)
{
    for (auto [length, rows] : {std::pair{0, 1}, {1, 1}, {32, 1}, {33, 2}, {64, 2}, {65, 3}})
        EXPECT_EQ(decodePreviewText(std::string(length, 'x')).rows(), rows) << length;
    EXPECT_EQ(decodePreviewText(defaultPreviewText()).rows(), 5);
}

TEST(TextPreview, DefaultTextEndsWithEveryCharacterInOrder)
{
    const std::string text = defaultPreviewText();
    ASSERT_GE(text.size(), 96u);
    EXPECT_EQ(text.rfind("The quick brown fox jumps over the lazy dog. 0123456789 !?.,;:()", 0), 0u);
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(static_cast<unsigned char>(text[text.size() - 96 + i]), 32 + i);
    EXPECT_EQ(decodePreviewText(text).replaced, 0);
}

// The edited glyph stands for its character wherever it is printed, also for the "?" of
// a replaced character.
TEST(TextPreview, EditedGlyphReplacesTheStoredOne)
{
    const GlyphSet set = sampleSet();
    const Glyph edited = glyphOf({"########", "", "", "", "", "", "", ""});
    const Picture expected = {"########################"};
    for (const std::string text : {"AAA", "?Ж?"}) {
        Canvas canvas(1, 1);
        drawTextPreview(canvas, decodePreviewText(text), glyphsWithEdited(set, text[0] - 32, edited), {0, 15}, 1);
        expectPicture(canvas, expected, 1, 1, {0, 15});
    }
    Canvas canvas(1, 1);
    drawTextPreview(canvas, decodePreviewText("A"), glyphsWithEdited(set, 'B' - 32, edited), {0, 15}, 1);
    expectPicture(canvas, letterA, 1, 1, {0, 15});
}

// One canvas serves every redraw: a shorter text, a smaller scale or fewer rows leaves
// nothing of the last picture behind.
TEST(TextPreview, RedrawingTheSameCanvasLeavesNothingBehind)
{
    const GlyphSet set = sampleSet();
    const GlyphTable glyphs = glyphsWithEdited(set, 0, set[0]);
    Canvas canvas(1, 1);
    drawTextPreview(canvas, decodePreviewText(std::string(40, 'A')), glyphs, {0, 15}, 4);
    drawTextPreview(canvas, decodePreviewText("A"), glyphs, {0, 15}, 4);
    expectPicture(canvas, letterA, 1, 4, {0, 15});
    drawTextPreview(canvas, decodePreviewText(std::string(40, 'A')), glyphs, {0, 15}, 1);
    drawTextPreview(canvas, decodePreviewText("A"), glyphs, {0, 15}, 0);  // a scale below 1 is 1
    expectPicture(canvas, letterA, 1, 1, {0, 15});
}
