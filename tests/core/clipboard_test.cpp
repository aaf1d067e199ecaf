/*
 * Exercises copy, cut, paste and delete on the glyph being edited, which is held apart from the
 * font until it is stored. Each case starts from a font glyph and an edited glyph that differ,
 * runs session commands, then compares the clipboard, the edited glyph and the count of grid
 * redraws. A shared check confirms that the font and the current position did not move along with
 * them.
 */
#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

Glyph sample()
{
    Glyph g{};
    g[0][0] = 1;
    g[6][3] = 1;
    g[2][7] = 200;  // from a font file; travels as it is
    return g;
}

struct Clip : Fixture {
    Glyph stored{};
    // The order matters: the font glyph is marked as saved before the sample goes on the grid, so
    // the sample stays an unstored edit. Replacing the view last sets its redraw counts back to
    // zero.
    Clip()
    {
        stored[4][4] = 1;
        e.document.font.glyph(0, e.session.currentCharacter()) = stored;
        e.session.markSaved();
        showOnGrid(e, sample());
        view = FakeView{};
    }
    void expectFontUntouched()
    {
        EXPECT_EQ(e.document.font.glyph(0, 1), stored);
        EXPECT_FALSE(e.document.fontDiffersFromSaved());
        EXPECT_EQ(e.session.currentSet(), 0);
        EXPECT_EQ(e.session.currentCharacter(), 1);
        EXPECT_EQ(view.stripShows, 0);
    }
};

}  // namespace

TEST(Clipboard, CopyFillsTheClipboardWithoutRedrawing)
{
    Clip f;
    f.e.session.copy();
    EXPECT_EQ(f.e.session.clipboard(), std::vector<Glyph>{sample()});
    EXPECT_EQ(f.e.session.editedGlyph(), sample());
    EXPECT_EQ(f.view.gridShows, 0);
    f.expectFontUntouched();
}

TEST(Clipboard, CutThenPasteGivesTheGlyphBackAndKeepsIt)
{
    Clip f;
    f.e.session.cut();
    EXPECT_TRUE(f.view.canPaste);
    EXPECT_EQ(f.e.session.clipboard(), std::vector<Glyph>{sample()});
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    EXPECT_EQ(f.view.gridShows, 1);
    f.e.session.paste();
    EXPECT_EQ(f.e.session.editedGlyph(), sample());
    EXPECT_EQ(f.e.session.clipboard(), std::vector<Glyph>{sample()});
    EXPECT_EQ(f.view.gridShows, 2);
    f.expectFontUntouched();
}

TEST(Clipboard, DeleteClearsTheBufferAndLeavesTheClipboard)
{
    Clip f;
    f.e.session.cut();
    clickCell(f.e, 3, 3);
    f.e.session.clearGlyph();
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    EXPECT_EQ(f.view.gridShows, 3);  // the cut, the cell and the delete
    f.e.session.paste();
    EXPECT_EQ(f.e.session.editedGlyph(), sample());
    f.expectFontUntouched();
}

TEST(Clipboard, PasteReplacesTheWholeBufferAndDoesNothingBeforeACopy)
{
    Clip f;
    EXPECT_FALSE(f.view.canPaste);
    f.e.session.paste();  // nothing cut or copied yet: the glyph stays
    EXPECT_EQ(f.e.session.editedGlyph(), sample());
    // A paste with nothing to paste must not leave a step in the history either.
    EXPECT_FALSE(f.e.session.history().canUndo());
    f.e.session.copy();
    EXPECT_TRUE(f.view.canPaste);
    clickCell(f.e, 5, 5);  // an edit after the copy is discarded by the paste
    clickCell(f.e, 0, 0, false);
    f.e.session.paste();
    EXPECT_EQ(f.e.session.editedGlyph(), sample());
    f.expectFontUntouched();
}

TEST(Clipboard, CopiedGlyphSurvivesNewFontAndChangeOfCharacter)
{
    Clip f;
    f.e.session.copy();
    f.dialogs.answers.push_back(Answer::no);  // the glyph on the grid is not kept
    f.e.commands.newFont();
    // The new font begins at character 1, so this moves to 2, where the paste lands.
    f.e.session.nextCharacter();
    EXPECT_TRUE(f.view.canPaste);
    EXPECT_EQ(f.e.session.clipboard(), std::vector<Glyph>{sample()});
    f.e.session.paste();
    EXPECT_EQ(f.e.session.editedGlyph(), sample());
    // Moving on is what stores the pasted glyph; until then it is only in the edited buffer.
    f.e.session.nextCharacter();  // automatic store puts it into the character it was pasted into
    EXPECT_EQ(f.e.document.font.glyph(0, 2), sample());
}
