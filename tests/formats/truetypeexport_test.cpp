// The exported TrueType font read by three programs that know nothing of Rastrel: fontTools
// (truetypecheck.py: the tables, the cmap, the names and the winding of the outlines), the
// OpenType sanitiser of the web browsers (ots-sanitize) and FreeType, which must draw every
// glyph as exactly its pixels at 8, 16 and 24 pixels per em. The tests of a program skip
// themselves when it is not installed (scripts/deps.sh installs them all).

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fontsamples.h"
#include "formats/export/truetypeexport.h"
#include "formats/import/filekind.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The glyphs that try the tracing, from character 33 on; the rest are empty, the space
// among them.
SpectrumSet tracingSet()
{
    const std::vector<std::array<std::uint8_t, 8>> glyphs = {
        {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // a checkerboard: every pixel touches at corners
        {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // the whole cell
        {0x3C, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3C},  // a ring whose sides meet at corners
        {0xFF, 0x81, 0xBD, 0xA5, 0xA5, 0xBD, 0x81, 0xFF},  // a ring in the hole of a ring
        {0x00, 0x38, 0x28, 0x18, 0x00, 0x00, 0x00, 0x00},  // a hole closed only by a corner
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // a cross of diagonals
        {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81},  // the four corner pixels
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // the descender row alone
        {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E},  // a face: holes touching the outline
    };
    SpectrumSet set{};
    for (std::size_t g = 0; g < glyphs.size(); ++g)
        std::copy(glyphs[g].begin(), glyphs[g].end(), set.begin() + static_cast<std::ptrdiff_t>((g + 1) * 8));
    return set;
}

struct NamedSet {
    std::string what;
    SpectrumSet set;
};

// The real fonts, with holes in O, 0, 8 and B, the tracing cases, and every byte value as a
// row, which is full of diagonal touches.
std::vector<NamedSet> setsToTry()
{
    std::vector<NamedSet> sets;
    const char* names[] = {"bones", "imperator", "killer-knight"};
    const std::vector<SpectrumSet> real = realFonts();
    for (std::size_t i = 0; i < real.size(); ++i)
        sets.push_back({names[i], real[i]});
    sets.push_back({"tracing cases", tracingSet()});
    sets.push_back({"every byte value", patternSet(1)});
    sets.push_back({"every byte value again", patternSet(5)});
    return sets;
}

// Debian's interpreter, where python3-fonttools installs, before any other on the path.
std::string fontToolsPython()
{
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(python) + " -c 'import fontTools' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return {};
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the command; its output, when it fails, becomes the test's failure.
bool passes(const TemporaryFolder& scratch, const std::string& command)
{
    const std::string log = scratch / "log";
    if (std::system((command + " >" + quoted(log) + " 2>&1").c_str()) == 0)
        return true;
    const std::vector<std::uint8_t> output = readFile(log);
    ADD_FAILURE() << command << "\n" << std::string(output.begin(), output.end());
    return false;
}

// A set pixel of the glyph at the given scale, as its row byte says.
bool inkAt(const SpectrumSet& set, int code, int x, int y, int scale)
{
    return set[static_cast<std::size_t>((code - 32) * 8 + y / scale)] >> (7 - x / scale) & 1;
}

}  // namespace

TEST(TrueTypeExport, FontNameIsTheFileNameWithoutItsFolderAndExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/user/Bones.ttf", "Bones"}, {"killer-knight.ttf", "killer-knight"}, {"/fonts/шрифт.ttf", "шрифт"},
        {"/a.b/font", "font"},             {"/fonts/.ttf", ".ttf"},                {"two.dots.ttf", "two.dots"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(trueTypeFontName(path), name) << path;
}

TEST(TrueTypeExport, FontToolsReadsTheTablesNamesAndPixelsBack)
{
    const std::string python = fontToolsPython();
    if (python.empty())
        GTEST_SKIP() << "fontTools is not installed (Debian package python3-fonttools)";
    // The name, and the family and PostScript name it gives.
    const std::tuple<const char*, const char*, const char*> names[] = {
        {"bones", "bones", "bones"},
        {"Killer Knight_2", "Killer Knight_2", "KillerKnight2"},
        {"Шрифт-1", "Шрифт-1", "-1"},
        {"шрифт", "шрифт", "Font"},
        {"", "Font", "Font"},
    };
    std::size_t n = 0;
    for (const NamedSet& tried : setsToTry()) {
        SCOPED_TRACE(tried.what);
        const auto& [name, family, postScript] = names[n++ % std::size(names)];
        TemporaryFolder scratch;
        ASSERT_TRUE(writeFile(scratch / "font.ttf", writeTrueType(tried.set, name)));
        ASSERT_TRUE(writeFile(scratch / "font.ch8", std::vector<std::uint8_t>(tried.set.begin(), tried.set.end())));
        passes(scratch, python + " " + quoted(RASTREL_TRUETYPE_CHECK) + " " + quoted(scratch / "font.ttf") + " " +
                            quoted(scratch / "font.ch8") + " " + quoted(family) + " " + quoted(postScript));
    }
}

TEST(TrueTypeExport, OtsSanitizeAcceptsTheFont)
{
    if (!onPath("ots-sanitize"))
        GTEST_SKIP() << "ots-sanitize is not installed (Debian package opentype-sanitizer)";
    for (const NamedSet& tried : setsToTry()) {
        SCOPED_TRACE(tried.what);
        TemporaryFolder scratch;
        ASSERT_TRUE(writeFile(scratch / "font.ttf", writeTrueType(tried.set, tried.what)));
        passes(scratch, "ots-sanitize " + quoted(scratch / "font.ttf") + " " + quoted(scratch / "sanitized.ttf"));
    }
}

// Every glyph drawn in black and white at 8, 16 and 24 pixels per em is its pixels, each a
// square of 1, 2 or 3 device pixels, standing on the baseline, one em apart; so is every
// glyph drawn in grey, with nothing between full ink and none. With the hinting the font
// asks for, without any, and with FreeType's own auto-hinter.
TEST(TrueTypeExport, FreeTypeDrawsEveryGlyphAsExactlyItsPixels)
{
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const std::pair<const char*, FT_Int32> loads[] = {
        {"black and white, the font's hinting", FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME},
        {"black and white, no hinting", FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_NO_HINTING},
        {"black and white, auto-hinted", FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_FORCE_AUTOHINT},
        {"grey, the font's hinting", FT_LOAD_TARGET_NORMAL},
        {"grey, light hinting", FT_LOAD_TARGET_LIGHT},
    };
    for (const NamedSet& tried : setsToTry()) {
        SCOPED_TRACE(tried.what);
        const std::vector<std::uint8_t> font = writeTrueType(tried.set, "Test Font");
        FT_Face face;
        ASSERT_EQ(FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &face), 0);
        EXPECT_EQ(face->num_glyphs, 97);
        EXPECT_TRUE(FT_IS_FIXED_WIDTH(face));
        EXPECT_STREQ(face->family_name, "Test Font");
        EXPECT_STREQ(face->style_name, "Regular");
        for (const int scale : {1, 2, 3}) {
            const int size = 8 * scale;
            ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)), 0);
            // The line is the cell: 7 rows above the baseline, 1 below.
            EXPECT_EQ(face->size->metrics.ascender, 7 * scale * 64) << size;
            EXPECT_EQ(face->size->metrics.descender, -scale * 64) << size;
            EXPECT_EQ(face->size->metrics.height, size * 64) << size;
            for (const auto& [how, load] : loads)
                for (int code = 32; code < 128; ++code) {
                    SCOPED_TRACE(std::string(how) + ", " + std::to_string(size) + " pixels per em, character " +
                                 std::to_string(code));
                    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
                    ASSERT_EQ(index, static_cast<FT_UInt>(code - 31));
                    ASSERT_EQ(FT_Load_Glyph(face, index, load | FT_LOAD_RENDER), 0);
                    const FT_GlyphSlot slot = face->glyph;
                    EXPECT_EQ(slot->advance.x, size * 64);
                    const FT_Bitmap& bitmap = slot->bitmap;
                    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
                    ASSERT_TRUE(mono || bitmap.pixel_mode == FT_PIXEL_MODE_GRAY);
                    // The drawing placed in the cell, the baseline under row 7 × scale.
                    std::vector<int> cell(static_cast<std::size_t>(size * size), 0);
                    int outside = 0, partial = 0;
                    for (unsigned y = 0; y < bitmap.rows; ++y)
                        for (unsigned x = 0; x < bitmap.width; ++x) {
                            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                            const int value = mono ? (row[x / 8] >> (7 - x % 8) & 1) * 255 : row[x];
                            if (value == 0)
                                continue;
                            partial += value != 255;
                            const int cellX = slot->bitmap_left + static_cast<int>(x);
                            const int cellY = 7 * scale - slot->bitmap_top + static_cast<int>(y);
                            if (cellX < 0 || cellY < 0 || cellX >= size || cellY >= size)
                                ++outside;
                            else
                                cell[static_cast<std::size_t>(cellY * size + cellX)] = 1;
                        }
                    EXPECT_EQ(outside, 0);
                    EXPECT_EQ(partial, 0);
                    int wrong = 0;
                    for (int y = 0; y < size; ++y)
                        for (int x = 0; x < size; ++x)
                            wrong += cell[static_cast<std::size_t>(y * size + x)] != inkAt(tried.set, code, x, y, scale);
                    ASSERT_EQ(wrong, 0);
                }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

// An exported font that happened to be 768 × n bytes long was imported as n raw sets.
TEST(TrueTypeExport, ImportTakesNoExportedFontForRawSets)
{
    // Each letter of the name lengthens the font: some lengths make it 768 × n bytes.
    int whole = 0;
    for (int ascii = 0; ascii < 224; ++ascii)
        for (int cyrillic = 0; cyrillic < 4; ++cyrillic) {
            std::string name(static_cast<std::size_t>(ascii), 'a');
            for (int c = 0; c < cyrillic; ++c)
                name += "ж";
            const std::vector<std::uint8_t> font = writeTrueType(realFonts()[0], name);
            if (font.size() % spectrumSetBytes != 0 && ascii > 0)
                continue;
            whole += font.size() % spectrumSetBytes == 0;
            for (const char* file : {"/fonts/font.ttf", "/fonts/font"})
                EXPECT_EQ(detectFileKind(font, file), FileKind::unknown) << font.size() << " bytes, " << file;
        }
    EXPECT_GT(whole, 0);
}

TEST(TrueTypeExport, TheSameSetAndNameGiveTheSameBytes)
{
    const SpectrumSet set = patternSet(3);
    const std::vector<std::uint8_t> font = writeTrueType(set, "again");
    EXPECT_EQ(writeTrueType(set, "again"), font);
    EXPECT_NE(writeTrueType(patternSet(4), "again"), font);
    EXPECT_NE(writeTrueType(set, "other"), font);
}
