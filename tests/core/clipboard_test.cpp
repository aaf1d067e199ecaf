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
    Clip()
    {
        stored[4][4] = 1;
        e.fontdata[0][e.curchar] = stored;
        e.editbuf = sample();
        view = FakeView{};
    }
    void expectfontuntouched()
    {
        EXPECT_EQ(e.fontdata[0][1], stored);
        EXPECT_FALSE(e.changed);
        EXPECT_EQ(e.curset, 0);
        EXPECT_EQ(e.curchar, 1);
        EXPECT_EQ(view.stripdraws, 0);
    }
};

}  // namespace

TEST(Clipboard, CopyFillsTheClipboardWithoutRedrawing)
{
    Clip f;
    f.e.copy();
    EXPECT_EQ(f.e.clipbuf, sample());
    EXPECT_EQ(f.e.editbuf, sample());
    EXPECT_EQ(f.view.griddraws, 0);
    f.expectfontuntouched();
}

TEST(Clipboard, CutThenPasteGivesTheGlyphBackAndKeepsIt)
{
    Clip f;
    f.e.cut();
    EXPECT_EQ(f.e.clipbuf, sample());
    EXPECT_EQ(f.e.editbuf, Glyph{});
    EXPECT_EQ(f.view.griddraws, 1);
    f.e.pastechar();
    EXPECT_EQ(f.e.editbuf, sample());
    EXPECT_EQ(f.e.clipbuf, sample());
    EXPECT_EQ(f.view.griddraws, 2);
    f.expectfontuntouched();
}

TEST(Clipboard, DeleteClearsTheBufferAndLeavesTheClipboard)
{
    Clip f;
    f.e.cut();
    f.e.editbuf[3][3] = 1;
    f.e.deletechar();
    EXPECT_EQ(f.e.editbuf, Glyph{});
    EXPECT_EQ(f.view.griddraws, 2);
    f.e.pastechar();
    EXPECT_EQ(f.e.editbuf, sample());
    f.expectfontuntouched();
}

TEST(Clipboard, PasteReplacesTheWholeBufferAndEmptyClipboardActsAsDelete)
{
    Clip f;
    f.e.pastechar();  // nothing cut or copied yet
    EXPECT_EQ(f.e.editbuf, Glyph{});
    f.e.editbuf = sample();
    f.e.copy();
    f.e.editbuf[5][5] = 1;  // an edit after the copy is discarded by the paste
    f.e.editbuf[0][0] = 0;
    f.e.pastechar();
    EXPECT_EQ(f.e.editbuf, sample());
    f.expectfontuntouched();
}

TEST(Clipboard, CopiedGlyphSurvivesNewFontAndChangeOfCharacter)
{
    Clip f;
    f.e.copy();
    f.e.newfont();
    f.e.nextchar();
    EXPECT_EQ(f.e.clipbuf, sample());
    f.e.pastechar();
    EXPECT_EQ(f.e.editbuf, sample());
    f.e.nextchar();  // automatic store puts it into the character it was pasted into
    EXPECT_EQ(f.e.fontdata[0][2], sample());
}
