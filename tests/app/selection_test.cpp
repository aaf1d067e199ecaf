#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include "text/glyphtext.h"
#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The middle of a character's cell, in the strip widget's coordinates (inside its frame).
QPoint cellOf(int character) { return {24 * (character % 32) + 12 + 2, 24 * (character / 32) + 12 + 2}; }

std::vector<int> range(int from, int to)
{
    std::vector<int> r;
    for (int c = from; c <= to; ++c)
        r.push_back(c);
    return r;
}

}  // namespace

// The mouse and the keys of the real window reach the selection.
TEST(StripSelection, MouseAndKeysOfTheWindowSelect)
{
    Window t;
    t.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w));
    QTest::mouseClick(t.strip(), Qt::LeftButton, {}, cellOf(10));
    QTest::mouseClick(t.strip(), Qt::LeftButton, Qt::ShiftModifier, cellOf(14));
    EXPECT_EQ(t.e.session.selection().inOrder(), range(10, 14));
    QTest::mouseClick(t.strip(), Qt::LeftButton, Qt::ControlModifier, cellOf(40));
    EXPECT_EQ(t.e.session.selection().count(), 6);
    EXPECT_EQ(t.label("characterCodeLabel")->text(), "42");

    QTest::mousePress(t.strip(), Qt::LeftButton, {}, cellOf(50));
    QTest::mouseMove(t.strip(), cellOf(53));
    QTest::mouseMove(t.strip(), cellOf(60));
    QTest::mouseRelease(t.strip(), Qt::LeftButton, {}, cellOf(60));
    EXPECT_EQ(t.e.session.selection().inOrder(), range(50, 60));
    EXPECT_EQ(t.e.session.currentCharacter(), 50);

    t.strip()->setFocus();
    QTest::keyClick(&t.w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t.e.session.selection().count(), 96);
    QTest::keyClick(&t.w, Qt::Key_Escape);
    EXPECT_EQ(t.e.session.selection().inOrder(), std::vector<int>{50});
}

// Glyphs copied in one window are on the desktop's clipboard, in Rastrel's type and as
// text, and another window pastes them.
TEST(StripSelection, GlyphsTravelBetweenWindowsThroughTheSystemClipboard)
{
    Window from;
    Window to;
    for (int c = 33; c <= 35; ++c)
        from.e.document.font.glyph(0, c)[c - 33][c - 33] = 1;
    from.e.session.redrawAll();
    from.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&from.w));
    from.e.session.pressOnStrip(EditSession::StripPress::pick, 24 * 1 + 12, 36);  // 33, "A"
    from.e.session.pressOnStrip(EditSession::StripPress::extend, 24 * 3 + 12, 36);
    from.item("copyAction")->trigger();

    const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->data(glyphDataType).size(), 3 * 64);
    EXPECT_TRUE(contents->text().startsWith("#.......\n........\n"));

    // The other window reads the clipboard when it is activated.
    EXPECT_FALSE(to.item("pasteAction")->isEnabled());
    to.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&to.w));
    EXPECT_TRUE(to.item("pasteAction")->isEnabled());
    to.e.session.pressOnStrip(EditSession::StripPress::pick, 24 * 1 + 12, 60);  // 65, "a"
    to.item("pasteAction")->trigger();
    EXPECT_EQ(to.e.session.editedGlyph()[0][0], 1);
    EXPECT_EQ(to.e.document.font.glyph(0, 66)[1][1], 1);
    EXPECT_EQ(to.e.document.font.glyph(0, 67)[2][2], 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("просто текст"));
    EXPECT_FALSE(to.item("pasteAction")->isEnabled());
}
