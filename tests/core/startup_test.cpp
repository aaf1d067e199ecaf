#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

TEST(Startup, OpensOnOneEmptySetAtCharacter33BlackOnWhite)
{
    Fixture f;
    EXPECT_FALSE(f.e.changed);
    EXPECT_EQ(f.e.fontfile, "*");
    EXPECT_EQ(f.e.lastset, 0);
    EXPECT_EQ(f.e.curset, 0);
    EXPECT_EQ(f.e.curchar, 1);
    EXPECT_EQ(f.e.paper, 15);
    EXPECT_EQ(f.e.ink, 0);
    EXPECT_EQ(f.e.mbutton, 0);
    EXPECT_EQ(f.e.editbuf, Glyph{});
    for (const Glyph& g : f.e.fontdata[0])
        EXPECT_EQ(g, Glyph{});
    EXPECT_EQ(f.view.label2, "0");
    EXPECT_EQ(f.view.label4[0], "33");
    EXPECT_EQ(f.view.label4[1], "!");
}

TEST(Startup, NewfontClearsOnlySetZeroAndKeepsTheClipboard)
{
    Fixture f;
    f.e.lastset = 4;
    f.e.curset = 3;
    f.e.curchar = 50;
    f.e.paper = 9;
    f.e.ink = 11;
    for (int s = 0; s <= 4; ++s)
        f.e.fontdata[s][7][2][3] = 1;
    f.e.clipbuf[1][1] = 1;
    f.e.changed = true;
    f.e.fontfile = "/x/y.gly";

    f.e.newfont();

    EXPECT_EQ(f.e.lastset, 0);
    EXPECT_EQ(f.e.curset, 0);
    EXPECT_EQ(f.e.curchar, 1);
    EXPECT_EQ(f.e.paper, 15);
    EXPECT_EQ(f.e.ink, 0);
    EXPECT_EQ(f.e.fontdata[0][7][2][3], 0);
    for (int s = 1; s <= 4; ++s)  // left over, never shown
        EXPECT_EQ(f.e.fontdata[s][7][2][3], 1);
    EXPECT_EQ(f.e.clipbuf[1][1], 1);
    EXPECT_TRUE(f.e.changed);  // newfont leaves these to its callers
    EXPECT_EQ(f.e.fontfile, "/x/y.gly");
}
