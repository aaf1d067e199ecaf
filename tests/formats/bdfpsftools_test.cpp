// The exported BDF and PSF fonts checked by independent tools: FreeType renders every glyph
// of the BDF font, and Debian's bdf2psf turns it into a console font whose glyphs and table
// must agree with the program's own PSF export.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

#include "consolefonts.h"
#include "fontsamples.h"
#include "formats/export/bdfexport.h"
#include "formats/export/psfexport.h"
#include "formats/import/psfimport.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

std::vector<SpectrumSet> setsToCheck()
{
    std::vector<SpectrumSet> sets = realFonts();
    sets.push_back(patternSet(1));
    SpectrumSet full;
    full.fill(0xFF);
    sets.push_back(full);
    return sets;
}

}  // namespace

TEST(BdfExport, FreeTypeRendersEveryGlyphToItsPixelsOnTheBaseline)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const SpectrumSet& set : setsToCheck()) {
        const std::string text = writeBdfSet(set, "/fonts/killer-knight.bdf");
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(text.data()),
                                     static_cast<FT_Long>(text.size()), 0, &face),
                  0);
        EXPECT_STREQ(face->family_name, "killer_knight");
        EXPECT_TRUE(FT_IS_FIXED_WIDTH(face));
        ASSERT_EQ(face->num_fixed_sizes, 1);
        EXPECT_EQ(face->available_sizes[0].height, 8);
        EXPECT_EQ(face->available_sizes[0].width, 8);
        ASSERT_EQ(FT_Select_Size(face, 0), 0);
        EXPECT_EQ(face->size->metrics.ascender, bdfAscent * 64);
        EXPECT_EQ(face->size->metrics.descender, -bdfDescent * 64);
        for (int code = 32; code < 128; ++code) {
            SCOPED_TRACE(code);
            ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
            const FT_GlyphSlot slot = face->glyph;
            EXPECT_EQ(slot->advance.x, 8 * 64);
            ASSERT_EQ(slot->bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
            // The rendered pixels placed in the cell by their offsets from the origin on the baseline.
            std::array<std::uint8_t, 8> cell{};
            bool inside = true;
            for (unsigned r = 0; r < slot->bitmap.rows; ++r)
                for (unsigned c = 0; c < slot->bitmap.width; ++c) {
                    if (!(slot->bitmap.buffer[r * static_cast<unsigned>(slot->bitmap.pitch) + c / 8] & (0x80 >> c % 8)))
                        continue;
                    const int row = bdfAscent - slot->bitmap_top + static_cast<int>(r);
                    const int column = slot->bitmap_left + static_cast<int>(c);
                    if (row < 0 || row > 7 || column < 0 || column > 7)
                        inside = false;
                    else
                        cell[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(0x80 >> column);
                }
            EXPECT_TRUE(inside);
            EXPECT_TRUE(std::equal(cell.begin(), cell.end(), set.begin() + (code - 32) * 8));
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST(BdfExport, Bdf2psfMakesTheConsoleFontThatThePsfExportIs)
{
    ASSERT_TRUE(onPath("bdf2psf")) << "bdf2psf (scripts/deps.sh) is not installed";
    const std::string share = "/usr/share/bdf2psf/";
    for (const SpectrumSet& set : setsToCheck()) {
        TemporaryFolder scratch;
        ASSERT_TRUE(writeFile(scratch / "font.bdf", writeBdfSet(set, "font.bdf")));
        const std::string command = "cd '" + scratch.path() + "' && bdf2psf --fb --log problems.log font.bdf " + share +
                                    "standard.equivalents " + share + "ascii.set 256 font.psf >output.log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << std::string(readFile(scratch / "output.log").begin(),
                                                                  readFile(scratch / "output.log").end());
        const std::vector<std::uint8_t> problems = readFile(scratch / "problems.log");
        EXPECT_TRUE(problems.empty()) << std::string(problems.begin(), problems.end());
        const std::vector<std::uint8_t> made = readFile(scratch / "font.psf");
        const ConsoleFont theirs = parseConsoleFont(made);
        const ConsoleFont ours = parseConsoleFont(writePsfSet(set));
        ASSERT_EQ(theirs.height, 8u);
        ASSERT_EQ(theirs.glyphCount, 256u);
        // ascii.set is the printable ASCII, 32..126; the console never shows 127.
        for (std::uint32_t code = 32; code < 127; ++code) {
            SCOPED_TRACE(code);
            ASSERT_EQ(theirs.glyphOfCodePoint.count(code), 1u);
            ASSERT_EQ(ours.glyphOfCodePoint.count(code), 1u);
            EXPECT_EQ(theirs.glyphs[theirs.glyphOfCodePoint.at(code)], ours.glyphs[ours.glyphOfCodePoint.at(code)]);
            EXPECT_EQ(ours.glyphOfCodePoint.at(code), code);  // in place
        }
        // The console font bdf2psf made, a PSF 1 with its table, is read back as the set.
        const ImportResult read = readPsfSets(made);
        ASSERT_TRUE(read.ok()) << read.error;
        SpectrumSet withoutDelete = set;
        std::fill(withoutDelete.end() - 8, withoutDelete.end(), 0);
        EXPECT_EQ(read.sets[0], withoutDelete);
        // bdf2psf fills the 161 glyphs it has no character for with noise, which the table
        // lists for nothing: none of them counts as left out.
        EXPECT_EQ(read.droppedGlyphs, 0u);
    }
}
