#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const std::uint32_t white = palettecolour(15), black = palettecolour(0), grey = palettecolour(7);

bool onstripline(int x, int y) { return (y > 0 && y % 24 == 0) || (x > 0 && x % 24 == 0); }
bool ongridline(int x, int y) { return (y > 0 && y % 32 == 0) || (x > 0 && x % 32 == 0); }

}  // namespace

TEST(Render, StartShowsWhiteSurfacesWithGreyLinesOnlyInside)
{
    Fixture f;
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 768; ++x)
            ASSERT_EQ(f.e.strip.pixel(x, y), onstripline(x, y) ? grey : white) << x << "," << y;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(f.e.grid.pixel(x, y), ongridline(x, y) ? grey : white) << x << "," << y;
}

TEST(Render, StripPixelsAreThreeByThreeWithSeparatorsOnTop)
{
    Fixture f;
    f.e.fontdata[0][0][0][0] = 1;   // code 32, top-left pixel: no line touches it
    f.e.fontdata[0][32][0][0] = 1;  // code 64, row 1: the separator crosses its top row
    f.e.fontdata[0][95][7][7] = 2;  // any non-zero byte is ink
    f.e.refreshall();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(f.e.strip.pixel(x, y), black);
            EXPECT_EQ(f.e.strip.pixel(x, 24 + y), y == 0 ? grey : black);
            EXPECT_EQ(f.e.strip.pixel(765 + x, 69 + y), black);
        }
    EXPECT_EQ(f.e.strip.pixel(3, 0), white);
    EXPECT_EQ(f.e.strip.pixel(0, 3), white);
}

TEST(Render, GridCellsAre32PixelsAndStrayBytesDrawInInk)
{
    Fixture f;
    f.e.editbuf[1][0] = 2;
    f.e.editbuf[7][7] = 1;
    f.e.refreshedit();
    EXPECT_EQ(f.e.grid.pixel(33, 0), black);
    EXPECT_EQ(f.e.grid.pixel(63, 31), black);
    EXPECT_EQ(f.e.grid.pixel(32, 5), grey);  // the line over the cell's first column
    EXPECT_EQ(f.e.grid.pixel(64, 5), grey);
    EXPECT_EQ(f.e.grid.pixel(31, 5), white);
    EXPECT_EQ(f.e.grid.pixel(255, 255), black);
    EXPECT_EQ(f.e.grid.pixel(224, 224), grey);
}

TEST(Render, PaletteItemsRecolourBothSurfaces)
{
    struct {
        int item;
        std::uint32_t ink, paper;
    } cases[] = {{1, black, white},
                 {2, white, black},
                 {3, 0xFF0000FF, black},
                 {4, 0xFFFF0000, black},
                 {5, 0xFF00FFFF, 0xFF0000FF}};
    for (const auto& c : cases) {
        Fixture f;
        f.e.fontdata[0][1][0][0] = 1;
        f.e.fontdata[0][0][0][0] = 1;
        f.e.choosepalette(c.item);
        EXPECT_EQ(f.e.grid.pixel(1, 1), c.ink) << c.item;
        EXPECT_EQ(f.e.grid.pixel(40, 40), c.paper) << c.item;
        EXPECT_EQ(f.e.strip.pixel(1, 1), c.ink) << c.item;
        EXPECT_EQ(f.e.strip.pixel(5, 5), c.paper) << c.item;
        EXPECT_EQ(f.e.grid.pixel(32, 40), grey) << c.item;
    }
}

TEST(Render, LabelsShowSetCodeAndCharacter)
{
    Fixture f;
    f.e.curchar = 95;
    f.e.refreshall();
    EXPECT_EQ(f.view.label2, "0");
    EXPECT_EQ(f.view.label4[0], "127");
    EXPECT_EQ(f.view.label4[1], "\x7f");
    f.e.curchar = 0;
    f.e.refreshedit();
    EXPECT_EQ(f.view.label4[0], "32");
    EXPECT_EQ(f.view.label4[1], " ");
}
