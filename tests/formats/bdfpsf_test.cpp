// The BDF and Linux console (PSF) fonts: where the readers place each glyph, what they leave
// out and count, what they refuse, the round trips through the writers, and the console's
// own 8-pixel fonts as Debian ships them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "consolefonts.h"
#include "fontsamples.h"
#include "formats/export/bdfexport.h"
#include "formats/export/psfexport.h"
#include "formats/import/bdfimport.h"
#include "formats/import/filekind.h"
#include "formats/import/psfimport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The set, blank unless given, with the rows given of the glyph of code.
SpectrumSet setWith(int code, std::map<int, std::uint8_t> rows, SpectrumSet set = {})
{
    // Code 32 begins at byte 0 and each glyph takes 8 bytes, so row 7 of code 65 is byte 33 * 8 +
    // 7 = 271. The code must lie in 32..127, since a smaller one would wrap around in the cast and
    // index far outside the set. The set comes by value and is returned, so calls nest to fill
    // several glyphs.
    for (const auto& [row, bits] : rows)
        set[static_cast<std::size_t>((code - 32) * 8 + row)] = bits;
    return set;
}

// The numbers are width, height, x offset and y offset, as in BBX. The offset of -1 puts the
// bottom row under the baseline: rows 0 to 6 of the cell stand above it and row 7 is for
// descenders.
const std::string standardBox = "8 8 0 -1";

}  // namespace

// The glyph's box and the font's box together decide the row and column, so the cases vary one of
// them at a time and spell out the resulting bytes. Ink that finds no place in the cell must show
// up in the dropped count, not vanish silently.
TEST(BdfImport, EachGlyphIsPlacedByItsBoxAgainstTheBaselineUnderRowSix)
{
    // dropped is the expected droppedGlyphs: glyphs that had ink but gave none to the set.
    struct Case {
        const char* what;
        std::string fontBox;
        std::string glyphs;
        SpectrumSet set;
        std::size_t dropped;
    };
    // The top row of a glyph is 8 - (its y offset - the font's y offset) - its height. The box "3
    // 2 2 0" in the standard font gives 8 - 1 - 2 = 5, so its rows land in 5 and 6, and the x
    // offset of 2 shifts E0 to 38. A font box with a negative x offset moves its glyphs right by
    // that much, while a positive one moves nothing: x offset 1 in the box "6 6 1 -2" stays column
    // 1, bits 40.
    const Case cases[] = {
        {"a whole cell", standardBox, bdfGlyph(65, "8 8 0 -1", {"18", "24", "42", "7E", "42", "42", "00", "FF"}),
         setWith(65, {{0, 0x18}, {1, 0x24}, {2, 0x42}, {3, 0x7E}, {4, 0x42}, {5, 0x42}, {7, 0xFF}}), 0},
        {"a tight box on the baseline, two columns in", standardBox, bdfGlyph(66, "3 2 2 0", {"E0", "A0"}),
         setWith(66, {{5, 0x38}, {6, 0x28}}), 0},
        {"a descender below the baseline", standardBox, bdfGlyph(103, "1 1 0 -1", {"80"}), setWith(103, {{7, 0x80}}),
         0},
        {"lower-case digits, blanks and CRLF line ends", standardBox,
         "STARTCHAR x\r\nENCODING 120\r\nBBX  2 1\t6 5 \r\nBITMAP\r\n  c0  \r\nENDCHAR\r\n", setWith(120, {{1, 0x03}}),
         0},
        {"digits past the width are padding", standardBox, bdfGlyph(67, "4 1 0 0", {"FFFF"}), setWith(67, {{6, 0xF0}}),
         0},
        {"a font without descent: the cell's bottom row is the baseline's", "8 8 0 0",
         bdfGlyph(68, "8 1 0 7", {"FF"}) + bdfGlyph(69, "8 1 0 0", {"81"}),
         setWith(69, {{7, 0x81}}, setWith(68, {{0, 0xFF}})), 0},
        {"a font two rows deep: the baseline moves up a row", "6 6 1 -2", bdfGlyph(70, "1 1 1 -2", {"80"}),
         setWith(70, {{7, 0x40}}), 0},
        {"a font reaching left of the origin", "8 8 -1 -1", bdfGlyph(71, "1 1 -1 0", {"80"}), setWith(71, {{6, 0x80}}),
         0},
        {"a large box whose ink lies inside the cell", standardBox,
         bdfGlyph(72, "16 10 -4 -2", {"0000", "0000", "0000", "0000", "0000", "0000", "0000", "0800", "0000", "0000"}),
         setWith(72, {{6, 0x80}}), 0},
        {"ink above the cell is left out", standardBox,
         bdfGlyph(73, "1 1 0 7", {"80"}) + bdfGlyph(74, "1 1 0 6", {"80"}), setWith(74, {{0, 0x80}}), 1},
        {"ink right of the cell is left out", standardBox, bdfGlyph(75, "9 1 0 0", {"0080"}) + bdfGlyph(76, "1 1 7 0", {"80"}),
         setWith(76, {{6, 0x01}}), 1},
        {"codes outside 32..127 with ink are counted, blank ones not", standardBox,
         bdfGlyph(31, "1 1 0 0", {"80"}) + bdfGlyph(128, "1 1 0 0", {"80"}) + bdfGlyph(160, "0 0 0 0", {}) +
             bdfGlyph(-1, "1 1 0 0", {"80"}) + bdfGlyph(127, "1 1 0 0", {"80"}),
         setWith(127, {{6, 0x80}}), 3},
        {"the first glyph of a code wins", standardBox,
         bdfGlyph(32, "1 1 0 0", {"80"}) + bdfGlyph(32, "1 1 1 0", {"80"}), setWith(32, {{6, 0x80}}), 1},
        {"an empty box", standardBox, bdfGlyph(32, "0 0 0 0", {}), SpectrumSet{}, 0},
    };
    // The cases share one test, so what names the failing one. The ASSERTs come first because
    // sets[0] may be read only once there is exactly one set.
    for (const Case& c : cases) {
        const ImportResult read = readBdfSets(bytesOfText(bdfFont(c.fontBox, c.glyphs)));
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.error;
        ASSERT_EQ(read.sets.size(), 1u) << c.what;
        EXPECT_EQ(read.sets[0], c.set) << c.what;
        EXPECT_EQ(read.droppedGlyphs, c.dropped) << c.what;
    }
}

// Each case spoils one thing in a font that would otherwise be read, so the message has to name
// that fault. The messages are what the user sees, hence the check of their wording.
TEST(BdfImport, RefusesWithAReason)
{
    // One inked pixel of a code within 32..127 is enough for an acceptable font. With a blank or
    // foreign glyph, a case could be refused for lacking characters instead of for its own fault.
    const std::string glyph = bdfGlyph(65, "1 1 0 0", {"80"});
    const std::string whole = bdfFont(standardBox, glyph);
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // a part of the error
    };
    // Sizes such as 8 × 22 also check the Russian plural, which follows the last number: 16 точек
    // but 22 точки. The cut of 8 characters takes away ENDFONT with its line end, and the number
    // of twenty nines does not fit 64 bits, so it tests overflow in the number parsing.
    const Case cases[] = {
        {"a font of 16 × 16", bdfFont("16 16 0 -2", glyph), "Шрифт 16 × 16 точек: Rastrel читает шрифты до 8 × 8."},
        {"a font of 9 × 8", bdfFont("9 8 0 -1", glyph), "Шрифт 9 × 8 точек: Rastrel читает шрифты до 8 × 8."},
        {"a font of 8 × 22", bdfFont("8 22 0 -1", glyph), "Шрифт 8 × 22 точки"},
        {"another version", "STARTFONT 3.0\n" + whole.substr(whole.find('\n') + 1),
         "Шрифт BDF версии 3.0 не читается"},
        {"cut short", whole.substr(0, whole.size() - 8), "Шрифт BDF обрезан: в нём нет последней строки ENDFONT."},
        {"cut inside a glyph", whole.substr(0, whole.find("80\n")), "Шрифт BDF обрезан"},
        {"no glyph of 32..127", bdfFont(standardBox, bdfGlyph(200, "1 1 0 0", {"80"})),
         "В шрифте BDF нет ни одного символа с кодом от 32 до 127"},
        {"a glyph before the font's box", "STARTFONT 2.1\n" + glyph + "ENDFONT\n",
         "в строке 2 начинается символ, а размер шрифта FONTBOUNDINGBOX ещё не указан."},
        {"a font box of three numbers", bdfFont("8 8 0", glyph), "в строке 4 размер шрифта FONTBOUNDINGBOX"},
        {"a font box of width 0", bdfFont("0 8 0 0", glyph), "размер шрифта FONTBOUNDINGBOX"},
        {"a number too large", bdfFont("8 8 0 99999999999999999999", glyph), "размер шрифта FONTBOUNDINGBOX"},
        {"more rows than the box", bdfFont(standardBox, bdfGlyph(65, "1 1 0 0", {"80", "80"})),
         "у символа больше строк точек, чем в его BBX."},
        {"fewer rows than the box", bdfFont(standardBox, bdfGlyph(65, "1 3 0 0", {"80", "80"})),
         "у символа меньше строк точек, чем в его BBX."},
        {"a row of other characters", bdfFont(standardBox, bdfGlyph(65, "8 1 0 0", {"8G"})),
         "строка точек символа не из шестнадцатеричных цифр"},
        {"a row shorter than the width", bdfFont(standardBox, bdfGlyph(65, "12 1 0 0", {"80"})),
         "или короче его ширины"},
        {"a negative width", bdfFont(standardBox, bdfGlyph(65, "-1 1 0 0", {"80"})), "размер символа BBX"},
        {"no code", bdfFont(standardBox, "STARTCHAR a\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"),
         "у символа нет кода ENCODING."},
        {"a code that is no number", bdfFont(standardBox, "STARTCHAR a\nENCODING A\n"), "код символа ENCODING не число."},
        {"no box", bdfFont(standardBox, "STARTCHAR a\nENCODING 65\nBITMAP\n80\nENDCHAR\n"),
         "точки символа идут раньше его размера BBX."},
        {"no bitmap", bdfFont(standardBox, "STARTCHAR a\nENCODING 65\nBBX 1 1 0 0\nENDCHAR\n"),
         "символ кончается, не дойдя до своих точек BITMAP."},
        {"not BDF", "STARTFONTS 2.1\n", "Это не шрифт BDF"},
        {"empty", "", "Файл пуст."},
    };
    for (const Case& c : cases) {
        const ImportResult read = readBdfSets(bytesOfText(c.text));
        // A refusal must hand back no sets at all, not even the glyphs read before the fault.
        EXPECT_TRUE(read.sets.empty()) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << read.error;
    }
}

// With a Unicode table the glyph's number means nothing and the table alone places it; without
// one, glyph n is code n. Both PSF versions are read from the same glyph bytes, so the cases
// differ in the header and the table only.
TEST(PsfImport, TheTableOrTheGlyphsNumberPlacesEachGlyph)
{
    // Glyph n of 512 has the byte n (mod 256) in all its rows, n + 1 in the last.
    std::vector<std::uint8_t> glyphs;
    // The last row differs from the others so that a glyph read upside down or off by a row is
    // noticed. Glyph 300 has the byte 300 - 256 = 44 in rows 0 to 6 and 45 in row 7, which also
    // tells it from glyph 65.
    for (int g = 0; g < 512; ++g)
        for (int row = 0; row < 8; ++row)
            glyphs.push_back(static_cast<std::uint8_t>(g + (row == 7)));
    // Gives the rows of glyph g in the form setWith takes, so a glyph can be expected under
    // another code than its number.
    const auto glyph = [&](int g) {
        std::map<int, std::uint8_t> rows;
        for (int row = 0; row < 8; ++row)
            rows[row] = glyphs[static_cast<std::size_t>(g * 8 + row)];
        return rows;
    };
    SpectrumSet inPlace{};
    // The bytes from 256 up to 1024 are 96 glyphs of 8 bytes, the whole set for codes 32 to 127.
    std::copy(glyphs.begin() + 32 * 8, glyphs.begin() + 128 * 8, inPlace.begin());
    // One list of code points per glyph; a glyph whose list stays empty is mapped to nothing and
    // is not counted as dropped.
    std::vector<std::vector<std::uint16_t>> table(512);
    table[65] = {0x0391};                  // Greek Alpha in A's place
    table[300] = {0x0391, 0x0041};         // Alpha again, and A
    table[400] = {0x0041};                 // A a second time: the first glyph listed wins
    // In a PSF 1 table FFFE opens a sequence of code points that together make one character, here
    // B with a combining acute. Such a glyph is not a plain B and must not take its place.
    table[66] = {0xFFFE, 0x0042, 0x0301};  // a sequence only: B stays blank
    // One glyph may serve several code points: the space here also stands for the no-break space,
    // and only the first of the two lies in the set.
    table[2] = {0x0020, 0x00A0};
    // Only two glyphs of this table reach the set: 300 as A and 2 as the space. A reader that
    // ignored the table would put glyph 65 in A's place.
    SpectrumSet mapped = setWith(65, glyph(300));
    const SpectrumSet space = setWith(32, glyph(2));
    // The space is code 32, so its 8 bytes are the first of the set.
    std::copy(space.begin(), space.begin() + 8, mapped.begin());
    // The PSF 2 table says the same in UTF-8: FE opens a sequence and FF ends the list of a glyph.
    // Neither byte can occur in valid UTF-8, so they cannot be mistaken for part of a character.
    std::vector<std::uint8_t> utf8Table;
    for (int g = 0; g < 256; ++g) {
        if (g == 200)
            utf8Table.insert(utf8Table.end(), {0xCE, 0x91, 'A'});  // Alpha, then A
        if (g == 201)
            utf8Table.insert(utf8Table.end(), {0xFE, 'B', 0xCC, 0x81});  // a sequence only
        // The end mark is written for unmapped glyphs too, because a list belongs to a glyph by
        // its position alone.
        utf8Table.push_back(0xFF);
    }
    // A font of 6 × 5: rows of the five bottom rows, the columns past the width cleared.
    std::vector<std::uint8_t> small(256 * 5, 0xFF);
    // Five rows set at the bottom of an 8-row cell are rows 3 to 7. Of the byte FF only the 6 left
    // columns count, which leaves FC.
    std::map<int, std::uint8_t> smallRows = {{3, 0xFC}, {4, 0xFC}, {5, 0xFC}, {6, 0xFC}, {7, 0xFC}};
    SpectrumSet smallSet{};
    for (int code = 32; code < 128; ++code)
        for (const auto& [row, bits] : smallRows)
            smallSet[static_cast<std::size_t>((code - 32) * 8 + row)] = bits;

    // Fonts of 256 glyphs without a table drop 32 glyphs below code 32 and 128 from code 128 on,
    // hence the 160 in the cases.
    const std::vector<std::uint8_t> first256(glyphs.begin(), glyphs.begin() + 256 * 8);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        SpectrumSet set;
        std::size_t dropped;
    };
    const Case cases[] = {
        // Glyph 0 and 255 have rows of 0 and one of 1 (of 0 and 256): all 256 have ink.
        {"PSF 1 without a table: glyph n is code n", psf1Font(256, 8, first256), inPlace, 160},
        // Of the glyphs the table lists, 65, 66 and 400 take no code; the others are not counted.
        {"PSF 1 of 512 with a table", psf1Font(512, 8, glyphs, table), mapped, 3},
        {"PSF 2 without a table", psf2Font(256, 8, 8, first256), inPlace, 160},
        {"PSF 2 with a UTF-8 table", psf2Font(256, 8, 8, first256, utf8Table), setWith(65, glyph(200)), 1},
        {"PSF 2 of 6 × 5: the bottom rows, the left columns", psf2Font(256, 6, 5, small), smallSet, 160},
        {"PSF 1 of 7 rows", psf1Font(256, 7, std::vector<std::uint8_t>(256 * 7, 0x81)),
         [] {
             // Seven rows at the bottom of the cell leave row 0 of each glyph blank, and i % 8 is
             // the row.
             SpectrumSet set{};
             for (std::size_t i = 0; i < set.size(); ++i)
                 set[i] = i % 8 == 0 ? 0 : 0x81;
             return set;
         }(),
         160},
    };
    for (const Case& c : cases) {
        const ImportResult read = readPsfSets(c.bytes);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.error;
        ASSERT_EQ(read.sets.size(), 1u) << c.what;
        EXPECT_EQ(read.sets[0], c.set) << c.what;
        EXPECT_EQ(read.droppedGlyphs, c.dropped) << c.what;
    }
}

// The sizes in a PSF header are claims about the file, so most cases make the header, the glyphs
// and the table disagree with one another.
TEST(PsfImport, RefusesWithAReason)
{
    const std::vector<std::uint8_t> glyphs(256 * 8, 0x18);
    std::vector<std::uint8_t> longHeader = psf2Font(256, 8, 8, glyphs);
    // Bytes 8 to 11 of a PSF 2 header hold its length, lowest byte first. This makes it 65535 in a
    // file of 32 + 2048 = 2080 bytes.
    longHeader[8] = 0xFF, longHeader[9] = 0xFF;
    std::vector<std::uint8_t> hugeCount = psf2Font(1, 8, 8, std::vector<std::uint8_t>(8, 1));
    // Bytes 16 to 19 hold the glyph count. At 8 bytes a glyph the declared size no longer fits 32
    // bits, while the file holds a single glyph; the message must still give the count as
    // declared.
    hugeCount[16] = hugeCount[17] = hugeCount[18] = hugeCount[19] = 0xFF;
    // Each empty list is just its two-byte end mark, so taking off the last two bytes leaves the
    // last glyph without one.
    std::vector<std::uint8_t> shortTable = psf1Font(256, 8, glyphs, std::vector<std::vector<std::uint16_t>>(256));
    shortTable.resize(shortTable.size() - 2);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    // A row of 9 pixels takes 2 bytes, hence 256 * 16 bytes for the 9 × 8 font: its data is
    // complete and only the width is at fault. In the table without ASCII, 0410 is the Cyrillic А,
    // which looks like the Latin letter but has another code.
    const Case cases[] = {
        {"PSF 1 of 8 × 16", psf1Font(256, 16, std::vector<std::uint8_t>(256 * 16)),
         "Шрифт 8 × 16 точек: Rastrel читает шрифты до 8 × 8."},
        {"PSF 2 of 9 × 8", psf2Font(256, 9, 8, std::vector<std::uint8_t>(256 * 16)), "Шрифт 9 × 8 точек"},
        {"PSF 2 of 8 × 32", psf2Font(256, 8, 32, std::vector<std::uint8_t>(256 * 32)), "Шрифт 8 × 32 точки"},
        {"glyphs without a header", glyphs, "Это не шрифт PSF"},
        {"PSF 1 without its last byte", [&] { auto b = psf1Font(256, 8, glyphs); b.pop_back(); return b; }(),
         "Шрифт PSF обрезан: в нём 256 символов по 8 байт, а файл короче."},
        {"PSF 2 declaring four billion glyphs", hugeCount, "Шрифт PSF обрезан: в нём 4294967295 символов"},
        {"PSF 2 whose header runs past the end", longHeader, "длина его заголовка не сходится"},
        {"PSF 2 whose glyph size disagrees", psf2Font(256, 8, 8, glyphs, {}, 9), "размер символа в байтах не сходится"},
        {"PSF 2 of no glyphs", psf2Font(0, 8, 8, {}), "В шрифте PSF нет ни одного символа."},
        {"PSF 2 of width 0", psf2Font(256, 0, 8, glyphs), "ширина или высота его символов равна нулю"},
        {"PSF 1 of height 0", psf1Font(256, 0, {}), "высота его символов равна нулю"},
        {"PSF 1 of an unknown mode", [&] { auto b = psf1Font(256, 8, glyphs); b[2] = 8; return b; }(),
         "неизвестный режим"},
        {"PSF 1 with bytes after the glyphs and no table", [&] { auto b = psf1Font(256, 8, glyphs); b.push_back(0); return b; }(),
         "после его символов лишние байты"},
        {"PSF 1 whose table stops short", shortTable, "таблица Юникода не доходит до последнего символа"},
        {"a table without ASCII", psf1Font(256, 8, glyphs, std::vector<std::vector<std::uint16_t>>(256, {0x0410})),
         "нет ни одного символа с кодом от 32 до 127"},
        {"PSF 2 of 32 glyphs without a table", psf2Font(32, 8, 8, std::vector<std::uint8_t>(32 * 8, 1)),
         "нет ни одного символа с кодом от 32 до 127"},
        {"empty", {}, "Файл пуст."},
    };
    for (const Case& c : cases) {
        const ImportResult read = readPsfSets(c.bytes);
        EXPECT_TRUE(read.sets.empty()) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << read.error;
    }
}

// The round trip must be exact in both formats, for real glyphs as well as for the extremes.
TEST(BdfAndPsf, WrittenAndReadBackGiveTheSameGlyphs)
{
    std::vector<SpectrumSet> sets = realFonts();
    sets.push_back(patternSet(0));
    // A blank set must come back as a set and not be refused as a font without characters.
    sets.push_back(SpectrumSet{});
    SpectrumSet full;
    // With each pixel set, a row or column lost at an edge of the cell shows.
    full.fill(0xFF);
    sets.push_back(full);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const ImportResult bdf = readBdfSets(bytesOfText(writeBdfSet(sets[s], "font.bdf")));
        ASSERT_TRUE(bdf.ok()) << s << ": " << bdf.error;
        EXPECT_EQ(bdf.sets, std::vector<SpectrumSet>{sets[s]}) << s;
        EXPECT_EQ(bdf.droppedGlyphs, 0u) << s;
        const ImportResult psf = readPsfSets(writePsfSet(sets[s]));
        ASSERT_TRUE(psf.ok()) << s << ": " << psf.error;
        EXPECT_EQ(psf.sets, std::vector<SpectrumSet>{sets[s]}) << s;
        EXPECT_EQ(psf.droppedGlyphs, 0u) << s;  // the 160 other glyphs are blank
    }
}

// parseConsoleFont is used here because it gives the glyph numbers and the table, which a set of
// 96 codes cannot show.
TEST(PsfExport, AConsoleFontOf256GlyphsWithTheAsciiTable)
{
    const SpectrumSet set = patternSet(3);
    const std::vector<std::uint8_t> bytes = writePsfSet(set);
    const ConsoleFont font = parseConsoleFont(bytes);
    EXPECT_EQ(font.version, 2);
    EXPECT_EQ(font.glyphCount, 256u);
    ASSERT_EQ(font.glyphs.size(), 256u);
    for (std::uint32_t g = 0; g < 256; ++g) {
        // Glyphs outside 32..127 must be there but blank, so that a glyph's number equals its
        // code.
        std::array<std::uint8_t, 8> expected{};
        if (g >= 32 && g < 128)
            std::copy_n(set.begin() + (g - 32) * 8, 8, expected.begin());
        EXPECT_EQ(font.glyphs[g], expected) << g;
    }
    std::map<std::uint32_t, std::uint32_t> ascii;
    for (std::uint32_t code = 32; code < 128; ++code)
        ascii[code] = code;
    EXPECT_EQ(font.glyphOfCodePoint, ascii);
    // The header takes 32 bytes and the glyphs 2048. The 96 mapped glyphs have one ASCII byte and
    // an end mark each, the other 160 the end mark alone: 2432 bytes in all.
    EXPECT_EQ(bytes.size(), 32u + 256 * 8 + 96 * 2 + 160);
}

// The folder and the extension do not go into the name. The hyphen becomes an underscore because
// hyphens separate the fields of an X font name, and one more would shift those after it.
TEST(BdfExport, TheFontIsNamedAfterItsFile)
{
    const std::string text = writeBdfSet(SpectrumSet{}, "/home/user/Killer-Knight.bdf");
    // Finding the text at position 0 with rfind limited to 0 means that the file starts with it.
    EXPECT_EQ(text.rfind("STARTFONT 2.1\nFONT -Rastrel-Killer_Knight-Medium-R-Normal--8-80-72-72-C-80-ISO10646-1\n", 0), 0u);
    EXPECT_NE(text.find("\nFAMILY_NAME \"Killer_Knight\"\n"), std::string::npos);
    // Seven rows above the baseline and one below are the same placing the reader is tested with.
    EXPECT_NE(text.find("\nFONT_ASCENT 7\nFONT_DESCENT 1\n"), std::string::npos);
    // A name without any Latin letter or digit leaves nothing to use, so the family falls back to
    // "font".
    EXPECT_NE(writeBdfSet(SpectrumSet{}, "шрифт.bdf").find("\nFAMILY_NAME \"font\"\n"), std::string::npos);
}

// The console's own fonts of 8 rows (console-setup-linux), unpacked: every ASCII glyph comes
// in from where the font's table puts it, and the glyphs left out are counted.
TEST(PsfImport, TheLinuxConsolesEightPixelFonts)
{
    const std::filesystem::path folder = "/usr/share/consolefonts";
    int fonts = 0;
    for (const char* name : {"Lat2-VGA8", "Uni2-VGA8", "CyrSlav-VGA8", "Lat15-VGA8", "Greek-VGA8"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = gunzipped((folder / (std::string(name) + ".psf.gz")).string());
        ASSERT_FALSE(bytes.empty()) << "console-setup-linux (scripts/deps.sh) is not installed";
        ++fonts;
        // The name given has no extension to go by, so the kind must come from the bytes.
        EXPECT_EQ(detectFileKind(bytes, "font"), FileKind::psf);
        const ConsoleFont font = parseConsoleFont(bytes);
        ASSERT_EQ(font.height, 8u);
        ASSERT_FALSE(font.glyphOfCodePoint.empty());
        const ImportResult read = readPsfSets(bytes);
        ASSERT_TRUE(read.ok()) << read.error;
        SpectrumSet expected{};
        // Glyph numbers, not codes: a glyph that serves several codes is taken once and must not
        // be counted among those left out.
        std::set<std::uint32_t> taken;
        // A code the table does not list stays blank in the expected set.
        for (std::uint32_t code = 32; code < 128; ++code)
            if (const auto at = font.glyphOfCodePoint.find(code); at != font.glyphOfCodePoint.end()) {
                std::copy(font.glyphs[at->second].begin(), font.glyphs[at->second].end(), expected.begin() + (code - 32) * 8);
                taken.insert(at->second);
            }
        EXPECT_EQ(read.sets[0], expected);
        std::size_t inkedOthers = 0;
        // Only glyphs the table lists are looked at, and blank ones are passed over, which is the
        // rule the reader counts by.
        for (const std::uint32_t g : font.listedGlyphs)
            inkedOthers += !taken.count(g) && font.glyphs[g] != std::array<std::uint8_t, 8>{};
        EXPECT_EQ(read.droppedGlyphs, inkedOthers);
        // Keeps the comparison above from passing on two counts of zero.
        EXPECT_GT(read.droppedGlyphs, 100u);
    }
    EXPECT_EQ(fonts, 5);
}
