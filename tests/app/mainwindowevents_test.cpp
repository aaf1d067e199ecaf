/*
 * Drives the main window through its widgets and checks what it shows against the session and
 * document behind it. Each test builds its own Window, so no edit, tick or colour choice carries
 * over to the next. Results are read from the editor t.e, from label texts and from pixels of the
 * rendered strip and grid.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

TEST(MainWindow, StartsWithTheDocumentShownAndTheCheckBoxesSet)
{
    Window t;
    EXPECT_EQ(t.shownTitle(), QStringLiteral("Без имени — Rastrel"));
    EXPECT_EQ(t.w.centralWidget()->size(), QSize(772, 363));
    EXPECT_TRUE(t.checkBox("autoStoreBox")->isChecked());
    EXPECT_FALSE(t.checkBox("keepGlyphBox")->isChecked());
    EXPECT_EQ(t.label("setNumberLabel")->text(), QStringLiteral("0"));
    EXPECT_EQ(t.label("characterCodeLabel")->text(), QStringLiteral("33"));
    EXPECT_EQ(t.label("characterLabel")->text(), QStringLiteral("!"));
    EXPECT_EQ(t.strip()->contentsRect().size(), QSize(768, 72));
    EXPECT_EQ(t.grid()->contentsRect().size(), QSize(256, 256));
}

TEST(MainWindow, AnyButtonOnTheStripPicksTheCharacterUnderIt)
{
    Window t;
    t.clickStrip(24 * 2 + 3, 24 + 3, Qt::RightButton);  // row 1, column 2: code 98
    // The strip has 32 cells of 24 pixels to a row, so x 51 is column 2, y 27 is row 1, and 1 * 32
    // + 2 = 34; the label adds 32 and shows 66.
    EXPECT_EQ(t.e.session.currentCharacter(), 34);
    EXPECT_EQ(t.label("characterCodeLabel")->text(), QStringLiteral("66"));
    EXPECT_EQ(t.label("characterLabel")->text(), QStringLiteral("B"));
    t.clickStrip(767, 71, Qt::MiddleButton);
    EXPECT_EQ(t.e.session.currentCharacter(), 95);
    EXPECT_FALSE(t.e.document.modified);  // browsing changes nothing
}

TEST(MainWindow, ButtonsDriveTheEditCycle)
{
    Window t;
    setOnGrid(t.e, 2, 3);
    QTest::mouseClick(t.button("storeButton"), Qt::LeftButton);  // store
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[2][3], 1);
    // Character 1 starts at x 24 and each glyph pixel is 3 wide, so column 2, row 3 lands at 24 +
    // 6, 9.
    EXPECT_EQ(t.e.renderer.strip().pixel(24 + 6, 9), paletteColour(0));
    QTest::mouseClick(t.button("nextCharacterButton"), Qt::LeftButton);
    EXPECT_EQ(t.label("characterCodeLabel")->text(), QStringLiteral("34"));
    QTest::mouseClick(t.button("previousCharacterButton"), Qt::LeftButton);
    EXPECT_EQ(t.label("characterCodeLabel")->text(), QStringLiteral("33"));
    EXPECT_EQ(t.e.session.editedGlyph()[2][3], 1);
    // Makes the edited glyph differ from the stored one; otherwise the check after the revert
    // would pass even if the button did nothing.
    setOnGrid(t.e, 2, 3, 0);
    QTest::mouseClick(t.button("revertButton"), Qt::LeftButton);  // revert
    EXPECT_EQ(t.e.session.editedGlyph()[2][3], 1);

    t.checkBox("keepGlyphBox")->click();
    EXPECT_TRUE(t.checkBox("keepGlyphBox")->isChecked());
    QTest::mouseClick(t.button("nextCharacterButton"), Qt::LeftButton);
    EXPECT_EQ(t.e.session.editedGlyph()[2][3], 1);  // carried to the next character
    EXPECT_EQ(t.e.session.currentCharacter(), 2);
}

TEST(MainWindow, PaletteItemsRecolourWhatTheWindowShows)
{
    Window t;
    t.item("redOnBlackAction")->trigger();
    EXPECT_EQ(t.e.session.colours().ink, 12);
    EXPECT_EQ(t.e.session.colours().paper, 0);
    const QImage shown = t.grid()->grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10), paletteColour(0));
    // Cells are 32 pixels wide, so x 10 is inside the first cell and x 32 is on the line that
    // follows it, which keeps colour 7 whatever the ink and paper.
    EXPECT_EQ(shown.pixel(32, 10), paletteColour(7));
    setOnGrid(t.e, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(t.grid()->grab().toImage().pixel(10, 10), paletteColour(12));
    t.item("cyanOnBlueAction")->trigger();
    EXPECT_EQ(t.strip()->grab().toImage().pixel(10, 10), paletteColour(9));
}
