#include <gtest/gtest.h>

#include <QMenu>

#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

bool enabled(Window& t, const char* name) { return t.item(name)->isEnabled(); }

}  // namespace

// The items follow the history: off at the start, undo on after a step, redo on after an
// undo, both off again for a new font; the shortcuts reach them only while they are on.
TEST(UndoItems, AreEnabledWhenThereIsSomethingToTakeBackOrDoAgain)
{
    Window t;
    EXPECT_EQ(caption(t.item("undoAction")), QStringLiteral("Отменить"));
    EXPECT_EQ(caption(t.item("redoAction")), QStringLiteral("Повторить"));
    EXPECT_FALSE(enabled(t, "undoAction"));
    EXPECT_FALSE(enabled(t, "redoAction"));

    setOnGrid(t.e, 2, 3);
    QTest::mouseClick(t.button("storeButton"), Qt::LeftButton);
    EXPECT_TRUE(enabled(t, "undoAction"));
    EXPECT_FALSE(enabled(t, "redoAction"));

    t.grid()->setFocus();
    QTest::keyClick(&t.w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[2][3], 0);
    EXPECT_EQ(t.e.session.editedGlyph()[2][3], 1);  // the edit is back on the grid, unstored
    EXPECT_FALSE(enabled(t, "undoAction"));
    EXPECT_TRUE(enabled(t, "redoAction"));
    QTest::keyClick(&t.w, Qt::Key_Z, Qt::ControlModifier);  // off: nothing happens
    EXPECT_TRUE(enabled(t, "redoAction"));

    QTest::keyClick(&t.w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[2][3], 1);
    EXPECT_TRUE(enabled(t, "undoAction"));
    EXPECT_FALSE(enabled(t, "redoAction"));

    t.item("undoAction")->trigger();
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[2][3], 0);
    QTest::keyClick(&t.w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[2][3], 1);
    t.item("undoAction")->trigger();
    t.item("redoAction")->trigger();
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[2][3], 1);
    EXPECT_EQ(t.label("characterCodeLabel")->text(), QStringLiteral("33"));

    t.e.session.undo();
    t.dialogs.answers = {Answer::no};
    t.item("newFontAction")->trigger();
    EXPECT_FALSE(enabled(t, "undoAction"));
    EXPECT_FALSE(enabled(t, "redoAction"));
}

// Undo shows the set and character the step changed, wherever the user has gone since.
TEST(UndoItems, UndoShowsWhereTheStepWasMade)
{
    Window t;
    t.item("addSetAction")->trigger();
    t.clickStrip(24 * 5 + 3, 24 * 2 + 3);  // character 69, "e", of set 1
    setOnGrid(t.e, 0, 0);
    QTest::mouseClick(t.button("storeButton"), Qt::LeftButton);
    QTest::mouseClick(t.button("previousSetButton"), Qt::LeftButton);
    QTest::mouseClick(t.button("nextCharacterButton"), Qt::LeftButton);
    ASSERT_EQ(t.label("setNumberLabel")->text(), QStringLiteral("0"));

    t.item("undoAction")->trigger();
    EXPECT_EQ(t.label("setNumberLabel")->text(), QStringLiteral("1"));
    EXPECT_EQ(t.label("characterCodeLabel")->text(), QStringLiteral("101"));
    EXPECT_EQ(t.label("characterLabel")->text(), QStringLiteral("e"));
    EXPECT_EQ(t.e.document.font.glyph(1, 69)[0][0], 0);
    const QImage shown = t.grid()->grab().toImage();
    EXPECT_EQ(shown.pixel(t.grid()->contentsRect().topLeft() + QPoint(16, 16)), paletteColour(0));
}
