#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const std::uint32_t white = paletteColour(15), black = paletteColour(0), grey = paletteColour(7);

bool onStripLine(int x, int y) { return (y > 0 && y % 24 == 0) || (x > 0 && x % 24 == 0); }
bool onGridLine(int x, int y) { return (y > 0 && y % 32 == 0) || (x > 0 && x % 32 == 0); }

}  // namespace

TEST(Renderer, StartShowsWhiteSurfacesWithGreyLinesOnlyInside)
{
    Fixture f;
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 768; ++x)
            ASSERT_EQ(f.e.renderer.strip().pixel(x, y), onStripLine(x, y) ? grey : white) << x << "," << y;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(f.e.renderer.grid().pixel(x, y), onGridLine(x, y) ? grey : white) << x << "," << y;
}

TEST(Renderer, StripPixelsAreThreeByThreeWithSeparatorsOnTop)
{
    Fixture f;
    f.e.font.glyph(0, 0)[0][0] = 1;   // code 32, top-left pixel: no line touches it
    f.e.font.glyph(0, 32)[0][0] = 1;  // code 64, row 1: the separator crosses its top row
    f.e.font.glyph(0, 95)[7][7] = 2;  // any non-zero byte is ink
    f.e.session.redrawAll();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(f.e.renderer.strip().pixel(x, y), black);
            EXPECT_EQ(f.e.renderer.strip().pixel(x, 24 + y), y == 0 ? grey : black);
            EXPECT_EQ(f.e.renderer.strip().pixel(765 + x, 69 + y), black);
        }
    EXPECT_EQ(f.e.renderer.strip().pixel(3, 0), white);
    EXPECT_EQ(f.e.renderer.strip().pixel(0, 3), white);
}

TEST(Renderer, GridCellsAre32PixelsAndStrayBytesDrawInInk)
{
    Fixture f;
    f.e.session.editedGlyph[1][0] = 2;
    f.e.session.editedGlyph[7][7] = 1;
    f.e.session.redrawGrid();
    EXPECT_EQ(f.e.renderer.grid().pixel(33, 0), black);
    EXPECT_EQ(f.e.renderer.grid().pixel(63, 31), black);
    EXPECT_EQ(f.e.renderer.grid().pixel(32, 5), grey);  // the line over the cell's first column
    EXPECT_EQ(f.e.renderer.grid().pixel(64, 5), grey);
    EXPECT_EQ(f.e.renderer.grid().pixel(31, 5), white);
    EXPECT_EQ(f.e.renderer.grid().pixel(255, 255), black);
    EXPECT_EQ(f.e.renderer.grid().pixel(224, 224), grey);
}

TEST(Renderer, PaletteItemsRecolourBothSurfaces)
{
    struct {
        PaletteChoice item;
        std::uint32_t ink, paper;
    } cases[] = {{PaletteChoice::blackOnWhite, black, white},
                 {PaletteChoice::whiteOnBlack, white, black},
                 {PaletteChoice::blueOnBlack, 0xFF0000FF, black},
                 {PaletteChoice::redOnBlack, 0xFFFF0000, black},
                 {PaletteChoice::cyanOnBlue, 0xFF00FFFF, 0xFF0000FF}};
    for (const auto& c : cases) {
        Fixture f;
        f.e.font.glyph(0, 1)[0][0] = 1;
        f.e.font.glyph(0, 0)[0][0] = 1;
        f.e.session.choosePalette(c.item);
        EXPECT_EQ(f.e.renderer.grid().pixel(1, 1), c.ink) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.grid().pixel(40, 40), c.paper) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.strip().pixel(1, 1), c.ink) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.strip().pixel(5, 5), c.paper) << static_cast<int>(c.item);
        EXPECT_EQ(f.e.renderer.grid().pixel(32, 40), grey) << static_cast<int>(c.item);
    }
}

TEST(Renderer, LabelsShowSetCodeAndCharacter)
{
    Fixture f;
    f.e.session.currentCharacter = 95;
    f.e.session.redrawAll();
    EXPECT_EQ(f.view.setNumber, "0");
    EXPECT_EQ(f.view.code, "127");
    EXPECT_EQ(f.view.character, "\x7f");
    f.e.session.currentCharacter = 0;
    f.e.session.redrawGrid();
    EXPECT_EQ(f.view.code, "32");
    EXPECT_EQ(f.view.character, " ");
}
