#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include "window.h"
#include "waiting.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

QSize areaOf(Window& t) { return t.w.centralWidget()->size(); }
int cellOf(Window& t) { return t.grid()->width() / 8; }

void resizeArea(Window& t, QSize area)
{
    t.w.resize(t.w.size() + area - areaOf(t));
    ASSERT_TRUE(becomes([&] { return areaOf(t); }, area));
}

// Each test starts without settings and leaves none behind.
class WindowSize : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        QSettings settings;
        QFile::remove(settings.fileName());
        QDir().rmdir(settings.fileName());
        settings.clear();
        settings.sync();
    }
};

}  // namespace

// On a 1024 x 600 screen at scale 1, and on a 1366 x 768 one at 2 (683 x 384 pixels), with
// room for a title bar of 32 pixels, a frame of 4 and a panel of 48.
TEST_F(WindowSize, TheSmallestWindowFitsSmallScreens)
{
    Window t;
    const QSize smallest = t.w.minimumSize();
    EXPECT_LE(smallest.width() + 8, 683);
    EXPECT_LE(smallest.height() + 32 + 8 + 48 / 2, 384);
    EXPECT_LT(smallest.width(), 772);
    resizeArea(t, t.w.centralWidget()->minimumSize());
    t.w.resize(100, 100);
    QTest::qWait(20);
    EXPECT_EQ(t.w.size(), smallest);
}

// Very small, very wide and very high: the controls stay in the area, the toolbar above the
// strip above the grid, the set panel above the character panel, both left of the grid, the
// glyph panel right of it.
TEST_F(WindowSize, TheControlsKeepTheirOrderAtEverySize)
{
    Window t;
    const char* const left[] = {"setCaption", "setNumberLabel", "previousSetButton", "nextSetButton", "addSetButton",
                                "deleteSetButton", "characterCaption", "characterCodeLabel", "characterLabel",
                                "previousCharacterButton", "nextCharacterButton"};
    const char* const right[] = {"keepGlyphBox", "autoStoreBox", "storeButton", "revertButton"};
    for (const QSize area : {t.w.centralWidget()->minimumSize(), QSize(1500, 300), QSize(640, 900), QSize(1200, 700)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height()).toStdString());
        resizeArea(t, area);
        const QRect grid = t.grid()->geometry();
        EXPECT_EQ(grid.width(), grid.height());
        EXPECT_EQ(grid.width() % 8, 0);
        EXPECT_GE(t.strip()->y(), t.button("newFontToolButton")->geometry().bottom());
        EXPECT_LT(t.strip()->geometry().bottom(), grid.top());
        EXPECT_EQ((t.strip()->width() - 4) % 256, 0);
        std::vector<QWidget*> all;
        for (const char* name : left) {
            all.push_back(t.w.findChild<QWidget*>(name));
            EXPECT_LT(all.back()->geometry().right(), grid.left()) << name;
        }
        for (const char* name : right) {
            all.push_back(t.w.findChild<QWidget*>(name));
            EXPECT_GT(all.back()->geometry().left(), grid.right()) << name;
        }
        for (QWidget* control : all) {
            EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(control->geometry())) << control->objectName().toStdString();
            EXPECT_FALSE(control->geometry().intersects(t.strip()->geometry())) << control->objectName().toStdString();
        }
        EXPECT_LT(t.button("deleteSetButton")->geometry().bottom(), t.label("characterCaption")->y());
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(grid));
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(t.strip()->geometry()));
    }
}

// Ctrl++ and Ctrl+- step the cell by 4 pixels, the window growing and shrinking with it;
// Ctrl+0 returns to the default size. Ctrl with the wheel on the grid steps too.
TEST_F(WindowSize, ZoomKeysAndTheWheelStepTheCellSize)
{
    Window t;
    t.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w));
    const auto press = [&](int key) {
        QTest::keyClick(t.grid(), static_cast<Qt::Key>(key), Qt::ControlModifier);
        QApplication::processEvents();
    };
    press(Qt::Key_Minus);
    ASSERT_TRUE(becomes([&] { return cellOf(t); }, 28));
    EXPECT_LT(areaOf(t).width(), 772);
    press(Qt::Key_Plus);
    ASSERT_TRUE(becomes([&] { return cellOf(t); }, 32));
    EXPECT_EQ(areaOf(t), QSize(772, 363));
    press(Qt::Key_Equal);
    ASSERT_TRUE(becomes([&] { return cellOf(t); }, 36));
    press(Qt::Key_0);
    ASSERT_TRUE(becomes([&] { return areaOf(t); }, QSize(772, 363)));
    EXPECT_EQ(cellOf(t), 32);

    const auto turn = [&](int degrees8, Qt::KeyboardModifiers keys) {
        const QPointF at(100, 100);
        QWheelEvent wheel(at, t.grid()->mapToGlobal(at), {}, QPoint(0, degrees8), Qt::NoButton, keys, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(t.grid(), &wheel);
        QApplication::processEvents();
    };
    turn(-120, Qt::ControlModifier);
    ASSERT_TRUE(becomes([&] { return cellOf(t); }, 28));
    turn(60, Qt::ControlModifier);  // half a notch, then the other half
    QTest::qWait(20);
    EXPECT_EQ(cellOf(t), 28);
    turn(60, Qt::ControlModifier);
    ASSERT_TRUE(becomes([&] { return cellOf(t); }, 32));
    turn(120, Qt::NoModifier);
    QTest::qWait(20);
    EXPECT_EQ(cellOf(t), 32);
    turn(-240, Qt::ControlModifier);  // two notches at once
    ASSERT_TRUE(becomes([&] { return cellOf(t); }, 24));
    // At the smallest size the grid gets no smaller.
    resizeArea(t, t.w.centralWidget()->minimumSize());
    press(Qt::Key_Minus);
    QTest::qWait(20);
    EXPECT_EQ(cellOf(t), 16);
}

// The size the window is closed at is the size it opens at next time.
TEST_F(WindowSize, TheNextRunOpensAtTheSizeLastClosedAt)
{
    {
        Window t;
        resizeArea(t, QSize(700, 300));
        EXPECT_TRUE(t.w.close());
    }
    Window t(StartSettings::kept);
    EXPECT_EQ(areaOf(t), QSize(700, 300));
    EXPECT_EQ(cellOf(t), (300 - 3 - 80) / 8);  // below the strip of 2 pixels to a glyph pixel
}

// A settings file of nonsense, sizes that are not sizes, a size too small and one larger than
// the screen, a folder where the file should be: the window opens at a size that fits.
TEST_F(WindowSize, BrokenSettingsGiveTheDefaultSize)
{
    const QString file = QSettings().fileName();
    QDir().mkpath(QFileInfo(file).path());
    const struct {
        const char* contents;  // null: a folder
        QSize area;
    } cases[] = {
        {"\x01\x02garbage\xff\n[[[\n=\n", {772, 363}},
        {"[window]\nsize=@Size(abc)\n", {772, 363}},
        {"[window]\nsize=seven\n", {772, 363}},
        {"[window]\nsize=@Size(-5 -5)\n", {772, 363}},
        {"[window]\nsize=@Size(10 10)\n", {0, 0}},  // the smallest
        {"[window]\nsize=@Size(100000 100000)\n", {-1, -1}},  // as large as the screen
        {nullptr, {772, 363}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "a folder");
        QFile::remove(file);
        QDir().rmdir(file);
        if (c.contents) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        } else {
            ASSERT_TRUE(QDir().mkdir(file));
        }
        Window t(StartSettings::kept);
        if (c.area == QSize(0, 0)) {
            EXPECT_EQ(areaOf(t), t.w.centralWidget()->minimumSize());
        } else if (c.area == QSize(-1, -1)) {
            EXPECT_LE(t.w.frameGeometry().width(), t.w.screen()->availableGeometry().width());
            EXPECT_LE(t.w.frameGeometry().height(), t.w.screen()->availableGeometry().height());
            EXPECT_GT(areaOf(t).width(), 772);
        } else {
            EXPECT_EQ(areaOf(t), c.area);
        }
    }
}
