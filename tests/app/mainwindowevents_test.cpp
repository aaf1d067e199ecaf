#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

TEST(Form1, StartsWithTheDocumentShownAndTheCheckBoxesSet)
{
    Window t;
    EXPECT_EQ(t.w.windowTitle(), QStringLiteral("Rastrel"));
    EXPECT_EQ(t.w.centralWidget()->size(), QSize(772, 363));
    EXPECT_TRUE(t.w.Check2->isChecked());
    EXPECT_FALSE(t.w.Check1->isChecked());
    EXPECT_EQ(t.w.Label2->text(), QStringLiteral("0"));
    EXPECT_EQ(t.w.Label4[0]->text(), QStringLiteral("33"));
    EXPECT_EQ(t.w.Label4[1]->text(), QStringLiteral("!"));
    EXPECT_EQ(t.w.PP->contentsRect().size(), QSize(768, 72));
    EXPECT_EQ(t.w.P->contentsRect().size(), QSize(256, 256));
}

TEST(Form1, AnyButtonOnTheStripPicksTheCharacterUnderIt)
{
    Window t;
    t.clickstrip(24 * 2 + 3, 24 + 3, Qt::RightButton);  // row 1, column 2: code 98
    EXPECT_EQ(t.e.curchar, 34);
    EXPECT_EQ(t.w.Label4[0]->text(), QStringLiteral("66"));
    EXPECT_EQ(t.w.Label4[1]->text(), QStringLiteral("B"));
    t.clickstrip(767, 71, Qt::MiddleButton);
    EXPECT_EQ(t.e.curchar, 95);
    EXPECT_TRUE(t.e.changed);
}

TEST(Form1, ButtonsDriveTheEditCycle)
{
    Window t;
    t.e.editbuf[2][3] = 1;
    QTest::mouseClick(t.w.Command4, Qt::LeftButton);  // store
    EXPECT_EQ(t.e.fontdata[0][1][2][3], 1);
    EXPECT_EQ(t.e.strip.pixel(24 + 6, 9), palettecolour(0));
    QTest::mouseClick(t.w.Command6, Qt::LeftButton);
    EXPECT_EQ(t.w.Label4[0]->text(), QStringLiteral("34"));
    QTest::mouseClick(t.w.Command5, Qt::LeftButton);
    EXPECT_EQ(t.w.Label4[0]->text(), QStringLiteral("33"));
    EXPECT_EQ(t.e.editbuf[2][3], 1);
    t.e.editbuf[2][3] = 0;
    QTest::mouseClick(t.w.Command7, Qt::LeftButton);  // revert
    EXPECT_EQ(t.e.editbuf[2][3], 1);

    t.w.Check1->click();
    EXPECT_TRUE(t.w.Check1->isChecked());
    QTest::mouseClick(t.w.Command6, Qt::LeftButton);
    EXPECT_EQ(t.e.editbuf[2][3], 1);  // carried to the next character
    EXPECT_EQ(t.e.curchar, 2);
}

TEST(Form1, PaletteItemsRecolourWhatTheWindowShows)
{
    Window t;
    t.item("p4")->trigger();
    EXPECT_EQ(t.e.ink, 12);
    EXPECT_EQ(t.e.paper, 0);
    const QImage shown = t.w.P->grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10), palettecolour(0));
    EXPECT_EQ(shown.pixel(32, 10), palettecolour(7));
    t.e.editbuf[0][0] = 1;
    t.e.refreshedit();
    QApplication::processEvents();
    EXPECT_EQ(t.w.P->grab().toImage().pixel(10, 10), palettecolour(12));
    t.item("p5")->trigger();
    EXPECT_EQ(t.w.PP->grab().toImage().pixel(10, 10), palettecolour(9));
}
