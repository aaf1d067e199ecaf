/*
 * Checks the state of the editor as it starts and after the New command. The editor's parts are
 * read directly, while the fixture's fake view keeps what it was last shown. The second test first
 * changes the font, place, colours, clipboard and file path, then sorts out what the command
 * resets and what it leaves alone.
 */
#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

TEST(Startup, OpensOnOneEmptySetAtCharacter33BlackOnWhite)
{
    Fixture f;
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_FALSE(f.e.document.filePath);
    EXPECT_EQ(f.e.document.font.lastSet(), 0);
    EXPECT_EQ(f.e.session.currentSet(), 0);
    // Characters count from 0 within a set and codes from 32, so index 1 is the code 33 shown
    // below.
    EXPECT_EQ(f.e.session.currentCharacter(), 1);
    EXPECT_EQ(f.e.session.colours().paper, 15);
    EXPECT_EQ(f.e.session.colours().ink, 0);
    EXPECT_EQ(f.e.session.paintButton(), PaintButton::none);
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    for (const Glyph& g : f.e.document.font.set(0))
        EXPECT_EQ(g, Glyph{});
    EXPECT_EQ(f.view.setNumber, "0");
    EXPECT_EQ(f.view.code, "33");
    EXPECT_EQ(f.view.character, "!");
}

TEST(Startup, NewFontClearsOnlySetZeroKeepsTheClipboardAndForgetsTheFile)
{
    Fixture f;
    f.e.document.font.resize(4 + 1);
    showStored(f.e, 3, 50);
    f.e.session.choosePalette(PaletteChoice::cyanOnBlue);  // paper 9, ink 11
    for (int s = 0; s <= 4; ++s)
        f.e.document.font.glyph(s, 7)[2][3] = 1;
    Glyph clip{};
    clip[1][1] = 1;
    putOnClipboard(f.e, clip);
    f.e.document.filePath = "/x/y.gly";

    f.dialogs.answers.push_back(Answer::no);
    f.e.commands.newFont();

    EXPECT_EQ(f.e.document.font.lastSet(), 0);
    EXPECT_EQ(f.e.session.currentSet(), 0);
    EXPECT_EQ(f.e.session.currentCharacter(), 1);
    EXPECT_EQ(f.e.session.colours().paper, 15);
    EXPECT_EQ(f.e.session.colours().ink, 0);
    // The same pixel was set in sets 0 to 4, which tells the cleared set from those merely cut off
    // by the new count.
    EXPECT_EQ(f.e.document.font.glyph(0, 7)[2][3], 0);
    for (int s = 1; s <= 4; ++s)  // left over, never shown
        EXPECT_EQ(f.e.document.font.glyph(s, 7)[2][3], 1);
    EXPECT_EQ(f.e.session.clipboard().at(0)[1][1], 1);
    EXPECT_FALSE(f.e.document.modified);  // the new font is the saved state
    EXPECT_FALSE(f.e.document.filePath);
}
