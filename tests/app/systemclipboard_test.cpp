/*
 * Sends glyphs through the system clipboard, with putGlyphsOnClipboard writing and
 * glyphsOnClipboard reading over a QtClipboard. The clipboard is shared by the whole process, so
 * the tests that replace its contents first put glyphs there, which shows that the old ones are
 * gone and not merely absent. Text drawn as a picture is read as a glyph, while ordinary words and
 * an image give an empty list.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "clipboard/qtclipboard.h"
#include "text/glyphtext.h"

using namespace rastrel;

namespace {

// Ink in the corners, a stray value 2 in the middle and every other byte 0.
Glyph marked()
{
    // The first index is the column and the second the row: g[7][0] is the right end of the top
    // row, as in the text #......#. The 2 shows that a round trip keeps the bytes themselves, not
    // just ink or no ink.
    Glyph g{};
    g[0][0] = 1;
    g[7][0] = 1;
    g[0][7] = 1;
    g[3][4] = 2;
    return g;
}

}  // namespace

TEST(SystemClipboard, CarriesTheGlyphsInTheirOwnTypeAndAsText)
{
    const std::vector<Glyph> glyphs{marked(), Glyph{}};
    QtClipboard clipboard;
    putGlyphsOnClipboard(clipboard, glyphs);

    const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(contents);
    ASSERT_TRUE(contents->hasFormat("application/x-rastrel-glyphs"));
    EXPECT_EQ(contents->data("application/x-rastrel-glyphs").toStdString(), glyphsAsData(glyphs));
    // Two glyphs of 8 × 8 cells at a byte each: 2 × 64 = 128.
    EXPECT_EQ(contents->data("application/x-rastrel-glyphs").size(), 128);
    EXPECT_EQ(contents->text().toStdString(), glyphsAsText(glyphs));
    EXPECT_TRUE(contents->text().startsWith("#......#\n........\n"));

    EXPECT_EQ(glyphsOnClipboard(clipboard), glyphs) << "the stray value comes back";
}

TEST(SystemClipboard, ReadsGlyphsDrawnInAnotherProgramsText)
{
    QtClipboard clipboard;
    putGlyphsOnClipboard(clipboard, {marked()});
    QGuiApplication::clipboard()->setText(QString::fromUtf8("█      █\n"
                                                            "\n"
                                                            "\n"
                                                            "\n"
                                                            "   ██\n"
                                                            "\n"
                                                            "\n"
                                                            "█      █\n"));
    // An empty line still holds its row's place, so the fifth line inks columns 3 and 4 of row 4.
    Glyph expected{};
    expected[0][0] = expected[7][0] = expected[0][7] = expected[7][7] = 1;
    expected[3][4] = expected[4][4] = 1;
    EXPECT_FALSE(clipboard.glyphData()) << "the other program's text replaced the glyphs";
    EXPECT_EQ(glyphsOnClipboard(clipboard), std::vector<Glyph>{expected});

    QGuiApplication::clipboard()->setText("Hello, world");
    EXPECT_TRUE(glyphsOnClipboard(clipboard).empty());
}

TEST(SystemClipboard, AnImageIsNoGlyphs)
{
    QtClipboard clipboard;
    putGlyphsOnClipboard(clipboard, {marked()});
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(image);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());

    EXPECT_FALSE(clipboard.glyphData());
    EXPECT_FALSE(clipboard.text());
    EXPECT_TRUE(glyphsOnClipboard(clipboard).empty());
}
