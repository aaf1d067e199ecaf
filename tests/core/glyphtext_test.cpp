/*
 * Checks the two forms in which glyphs travel over the clipboard: a drawing in text, eight lines a
 * glyph, and raw data, 64 bytes a glyph. Text keeps only ink or paper, while data keeps every cell
 * value, which is why reading the clipboard tries the data first and the text after it. Both
 * readers take the whole input or refuse it, and neither accepts more than maxClipboardGlyphs
 * glyphs. The expected glyphs are mostly built with drawing(), so they can be read as pictures.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "text/glyphtext.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A glyph from its rows, top to bottom: '#' ink, anything else paper; missing rows are paper.
Glyph drawing(std::initializer_list<std::string_view> rows)
{
    // Starts as all paper, so short and left-out rows need no filling. There is no bounds check:
    // at most eight rows of at most eight characters may be passed.
    Glyph g{};
    int y = 0;
    for (std::string_view row : rows) {
        for (std::size_t x = 0; x < row.size(); ++x)
            g[x][y] = row[x] == '#' ? 1 : 0;
        ++y;
    }
    return g;
}

// An 'F' leaning into the corners: no two rows alike, no row or column symmetric, ink in
// the top row and in the last column.
const Glyph letter = drawing({
    "#######.",
    "#......#",
    "#.......",
    "#####...",
    "#.......",
    "#.......",
    "#.....#.",
    "........",
});

const std::string letterText =
    "#######.\n"
    "#......#\n"
    "#.......\n"
    "#####...\n"
    "#.......\n"
    "#.......\n"
    "#.....#.\n"
    "........\n";

// Every value but 0 reads back as ink.
Glyph inked(Glyph g)
{
    for (auto& column : g)
        for (std::uint8_t& v : column)
            v = v != 0;
    return g;
}

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string s;
    for (std::size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

}  // namespace

TEST(GlyphText, WritesEightRowsOfHashAndDotPerGlyphWithABlankLineBetween)
{
    EXPECT_EQ(glyphsAsText({}), "");
    EXPECT_EQ(glyphsAsText({letter}), letterText);
    Glyph stray{};
    stray[7][0] = 2;
    stray[0][7] = 255;
    // The blank line stands between the glyphs only, not after the last. Cell [7][0] ends the
    // first row and [0][7] begins the last, so swapped axes would show.
    EXPECT_EQ(glyphsAsText({letter, stray}), letterText + "\n" +
                                                 ".......#\n"
                                                 "........\n"
                                                 "........\n"
                                                 "........\n"
                                                 "........\n"
                                                 "........\n"
                                                 "........\n"
                                                 "#.......\n");
}

TEST(GlyphText, ReadsBackWhatItWrites)
{
    const std::vector<Glyph> one{asymmetric()};
    // asymmetric() holds a 2, which the text writes as '#', so it can only come back as 1.
    EXPECT_EQ(glyphsFromText(glyphsAsText(one)), std::vector<Glyph>{inked(asymmetric())});

    std::vector<Glyph> full;
    for (int i = 0; i < static_cast<int>(maxClipboardGlyphs); ++i) {
        Glyph g{};
        // These glyphs hold nothing but 0 and 1, so they come back equal without inked().
        g[i % 8][i / 8 % 8] = 1;
        g[7 - i % 8][7] = 1;
        full.push_back(g);
    }
    EXPECT_EQ(glyphsFromText(glyphsAsText(full)), full);
}

TEST(GlyphText, DataCarriesEveryValueColumnByColumn)
{
    Glyph g = asymmetric();
    g[3][6] = 255;
    const std::string data = glyphsAsData({letter, g});
    ASSERT_EQ(data.size(), 128u);
    // 64 skips the first glyph, then column 5, row 2 is 5 * 8 + 2 = 42 bytes into the second.
    EXPECT_EQ(data[64 + 5 * 8 + 2], 2) << "cell [x][y] is byte 8x + y of its glyph";
    // Where char is signed, the byte would otherwise compare as -1.
    EXPECT_EQ(static_cast<std::uint8_t>(data[64 + 3 * 8 + 6]), 255);
    EXPECT_EQ(data[7 * 8 + 1], 1) << "the letter's ink in the last column";
    EXPECT_EQ(glyphsFromData(data), (std::vector<Glyph>{letter, g}));

    const std::string fullSet(64 * maxClipboardGlyphs, '\3');
    const auto glyphs = glyphsFromData(fullSet);
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->size(), maxClipboardGlyphs);
    EXPECT_EQ(glyphs->back()[7][7], 3);
}

TEST(GlyphText, RefusesDataThatIsNotWholeGlyphsOfOneSet)
{
    // None of the first four sizes is a positive multiple of 64; the last is whole glyphs, but one
    // more than fits.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{65}, std::size_t{64 * 97}})
        EXPECT_FALSE(glyphsFromData(std::string(size, '\1'))) << size << " bytes";
}

struct AcceptedText {
    const char* what;
    std::string text;
    std::vector<Glyph> glyphs;
};

TEST(GlyphText, ReadsTextDrawnInEachAlphabet)
{
    // Ink in the top and bottom rows only, so a line lost or counted twice in between moves the
    // lower corners.
    const Glyph corners = drawing({"#......#", "", "", "", "", "", "", "#......#"});
    const Glyph dot = drawing({"#"});
    const Glyph bar = drawing({"", "", "", "########"});
    // Width is counted in cells, not bytes: a full block takes three bytes but one cell. Blank
    // lines are the delicate part. Before a glyph they are normally skipped, so the bar after
    // three of them lands in row 0. The last case has 17 lines, exactly two glyphs of eight with
    // one line between, and there they count as rows: the bar on the fourth line is row 3, and the
    // block on the twelfth is row 2 of the second glyph, which starts on the tenth.
    const AcceptedText cases[] = {
        {"'#' and '.'", letterText, {letter}},
        {"'X' and '.'",
         "XXXXXXX.\nX......X\nX.......\nXXXXX...\nX.......\nX.......\nX.....X.\n........\n",
         {letter}},
        {"'x' and '.'",
         "xxxxxxx.\nx......x\nx.......\nxxxxx...\nx.......\nx.......\nx.....x.\n........\n",
         {letter}},
        {"'1' and '0'",
         "11111110\n10000001\n10000000\n11111000\n10000000\n10000000\n10000010\n00000000\n",
         {letter}},
        {"full blocks and spaces",
         "███████ \n█      █\n█       \n█████   \n█       \n█       \n█     █ \n        \n",
         {letter}},
        {"full blocks, trailing spaces stripped",
         "███████\n█      █\n█\n█████\n█\n█\n█     █\n\n",
         {letter}},
        {"alphabets mixed", "#XxXx█1.\n#. 0...#\n#\n1X#x█\n#\n#\n#    0#\n", {letter}},
        {"CRLF", "#......#\r\n\r\n\r\n\r\n\r\n\r\n\r\n#......#\r\n", {corners}},
        {"no newline at the end", "#......#\n\n\n\n\n\n\n#......#", {corners}},
        {"last rows left out", "#", {dot}},
        {"trailing tabs and spaces dropped", "#.\t \n", {dot}},
        {"blank lines before a glyph skipped", "\n \t\n\r\n\n\n\n\n\n\n\n\n#......#\n\n\n\n\n\n\n#......#\n", {corners}},
        {"empty rows inside a glyph", "........\n\n\n########\n", {bar}},
        {"glyphs one after another", letterText + "#", {letter, dot}},
        {"glyphs apart by blank lines", "\n#\n\n\n\n\n\n\n\n\n \n\n" + letterText + "\n\n", {dot, letter}},
        {"a blank top row in the block form moves the glyph up", "\n\n\n████████\n", {drawing({"########"})}},
        {"laid out glyph by glyph, blank rows at the top keep their place",
         "\n\n\n████████\n\n\n\n\n\n\n\n█\n\n\n\n\n\n",
         {drawing({"", "", "", "########"}), drawing({"", "", "#"})}},
    };
    for (const AcceptedText& c : cases)
        EXPECT_EQ(glyphsFromText(c.text), c.glyphs) << c.what;
}

TEST(GlyphText, RefusesTextThatIsNotGlyphs)
{
    // A single bad line refuses the whole text, even after a complete glyph. Tabs and carriage
    // returns pass at the end of a line but not inside it. The bytes E2 96 begin a full block,
    // whose third byte is 88, so 93 or a cut sequence must not count as one. The NUL case passes
    // its length, since otherwise the string would end at the NUL and read as a valid "#".
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"only blank lines", "\n  \n\t\r\n\n"},
        {"a line of nine", "#########\n"},
        {"a line of nine full blocks", "█████████"},
        {"ink after eight cells", "........#"},
        {"a long line below the first", "#\n.........\n"},
        {"a long line in the second glyph", letterText + "\n#\n\n\n\n\n\n\n.........\n"},
        {"a letter", "#..a....\n"},
        {"ordinary text", "Hello, world\n"},
        {"a number", "1024"},
        {"a tab inside a line", "#\t#\n"},
        {"a carriage return inside a line", "#\r#\n"},
        {"another block character", "\xE2\x96\x93"},
        {"a cut block", "#\xE2\x96"},
        {"a block cut short before more text", "\xE2\x96#"},
        {"a Latin-1 byte", "#\xA0"},
        {"another non-ASCII letter", "\xC3\xA9"},
        {"a NUL", std::string("#\0#", 3)},
    };
    for (const auto& [what, text] : cases)
        EXPECT_FALSE(glyphsFromText(text)) << what;
}

TEST(GlyphText, BoundsTheTextAndTheGlyphs)
{
    // One glyph, then blank lines up to the limit: read; one byte more is not looked at.
    std::string atLimit = letterText;
    atLimit.resize(maxGlyphTextBytes, '\n');
    EXPECT_EQ(glyphsFromText(atLimit), std::vector<Glyph>{letter});
    EXPECT_FALSE(glyphsFromText(atLimit + "\n"));

    // More glyphs than one set are not taken, not even in part.
    const std::string set = repeated(letterText + "\n", maxClipboardGlyphs);
    const auto glyphs = glyphsFromText(set);
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->size(), maxClipboardGlyphs);
    // The "#" alone would be a valid glyph, but here it begins one beyond the maximum.
    EXPECT_FALSE(glyphsFromText(set + "#"));
    EXPECT_TRUE(glyphsFromText(set + "\n\n \n")) << "blank lines after the last glyph are no glyph";

    // The largest set in the block form fits under the limit.
    const std::string block = repeated("████████\n", 8) + "\n";
    EXPECT_TRUE(glyphsFromText(repeated(block, maxClipboardGlyphs)));
}

TEST(GlyphClipboard, PutsBothForms)
{
    MemClipboard clipboard;
    putGlyphsOnClipboard(clipboard, {letter, asymmetric()});
    EXPECT_EQ(clipboard.puts, 1);
    EXPECT_EQ(clipboard.data, glyphsAsData({letter, asymmetric()}));
    EXPECT_EQ(clipboard.plainText, glyphsAsText({letter, asymmetric()}));
    EXPECT_EQ(glyphsOnClipboard(clipboard), (std::vector<Glyph>{letter, asymmetric()}))
        << "the stray value comes back through the data";
}

TEST(GlyphClipboard, PrefersItsOwnDataOverTheText)
{
    MemClipboard clipboard;
    // The two forms are set to different glyphs, so the result shows which one was read.
    clipboard.data = glyphsAsData({asymmetric()});
    clipboard.plainText = letterText;
    EXPECT_EQ(glyphsOnClipboard(clipboard), std::vector<Glyph>{asymmetric()});

    clipboard.data = std::string(10, '\1');
    EXPECT_EQ(glyphsOnClipboard(clipboard), std::vector<Glyph>{letter}) << "data that is not glyphs: the text";

    clipboard.putText("████████");
    EXPECT_EQ(glyphsOnClipboard(clipboard), std::vector<Glyph>{drawing({"########"})});

    clipboard.putText("Hello");
    EXPECT_TRUE(glyphsOnClipboard(clipboard).empty());

    // With nothing to read the result is an empty list, the same as for text that is not glyphs.
    EXPECT_TRUE(glyphsOnClipboard(MemClipboard{}).empty());
}
