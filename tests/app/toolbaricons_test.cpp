/*
 * Checks the toolbar pictures, both as plain drawings and on the buttons of a real main window,
 * together with the application icon. toolbarIcon gives a drawing on its light grey ground, and
 * toolbarButtonIcon the same drawing with the ground cleared, so the tests compare the two pixel
 * by pixel. The window tests grab a button in different states and require the grabs to differ,
 * which needs a shown window and, for focus, an active one. The rim helpers measure whether a
 * frame goes all the way round a button.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "fakes.h"
#include "window/mainwindow.h"
#include "window/toolbaricons.h"

namespace {

// The actions the toolbar carries, from the left.
const char* const toolbarActions[] = {"newFontAction", "openFontAction", "saveAction",
                                      "cutAction",     "copyAction",     "pasteAction"};

// An icon without exactly one size gives a null image, which then fails the size check in the
// palette test. In RGB32 each pixel reads as opaque, so it can be compared directly with qRgb
// values, whose alpha is 255.
QImage picture(const char* actionName)
{
    const QIcon icon = rastrel::toolbarIcon(QString::fromLatin1(actionName));
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.size() != 1)
        return {};
    return icon.pixmap(sizes.front()).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(ToolbarIcons, SixPicturesOfTwentyFourSquareInTheSixteenColoursOnLightGrey)
{
    const QSet<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
    };
    const QRgb ground = qRgb(192, 192, 192);
    QList<QImage> seen;
    for (const char* action : toolbarActions) {
        SCOPED_TRACE(action);
        const QImage image = picture(action);
        // This stops the test before the loops below read pixels outside a smaller picture.
        ASSERT_EQ(image.size(), QSize(24, 24));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_TRUE(palette.contains(image.pixel(x, y))) << x << "," << y;
        for (QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 23), QPoint(23, 23)})
            EXPECT_EQ(image.pixel(corner), ground);
        int drawn = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                drawn += image.pixel(x, y) != ground;
        // More than 60 of the 576 pixels must differ from the ground; a plain grey square would
        // pass the palette and corner checks alike.
        EXPECT_GT(drawn, 60) << "a picture, not a blank ground";
        // Each picture is compared with the ones before it, so an action given another's drawing
        // is caught.
        for (const QImage& other : seen)
            EXPECT_NE(image, other);
        seen.append(image);
    }
}

TEST(ToolbarIcons, AnActionOffTheToolbarGivesNoPicture)
{
    // The last two names differ from saveAction only by a capital and a trailing space: the lookup
    // must match exactly. saveFontToolButton is the name of a button, not of its action.
    for (const char* name : {"", "aboutAction", "saveAsAction", "saveFontToolButton", "SaveAction", "saveAction "}) {
        EXPECT_TRUE(rastrel::toolbarIcon(QString::fromLatin1(name)).isNull()) << name;
        EXPECT_TRUE(rastrel::toolbarButtonIcon(QString::fromLatin1(name)).isNull()) << name;
    }
}

TEST(ApplicationIcon, CarriesEverySizeFromTheResource)
{
    const QIcon icon = rastrel::applicationIcon();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        // The list of sizes is checked first because QIcon scales a larger picture down on
        // request: without a 48 entry, the 64 one would still yield a 48 × 48 pixmap.
        ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
    }
}

TEST(ApplicationIcon, MainWindowAndToolbarShowTheirPictures)
{
    // The fakes are declared before the window and so are destroyed after it.
    rastrel::testing::ScriptedDialogs dialogs;
    rastrel::testing::MemFiles files;
    rastrel::MainWindow w{dialogs, files};
    EXPECT_TRUE(w.windowIcon().availableSizes().contains(QSize(32, 32)));
    // The names do not pair up by rule, as saveFontToolButton goes with saveAction, so both are
    // spelled out.
    const std::pair<const char*, const char*> buttons[] = {
        {"newFontToolButton", "newFontAction"}, {"openFontToolButton", "openFontAction"},
        {"saveFontToolButton", "saveAction"},   {"cutToolButton", "cutAction"},
        {"copyToolButton", "copyAction"},       {"pasteToolButton", "pasteAction"},
    };
    for (const auto& [name, action] : buttons) {
        auto* button = w.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->icon().pixmap(24, 24).toImage(),
                  rastrel::toolbarButtonIcon(QString::fromLatin1(action)).pixmap(24, 24).toImage())
            << name;
        EXPECT_EQ(button->iconSize(), QSize(24, 24)) << name;
    }
}

TEST(ToolbarIcons, TheButtonsPictureIsTheDrawingWithoutItsGround)
{
    for (const char* action : toolbarActions) {
        SCOPED_TRACE(action);
        const QImage original = picture(action);
        const QIcon icon = rastrel::toolbarButtonIcon(QString::fromLatin1(action));
        ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(24, 24)});
        const QImage shown = icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
        int clear = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // A pixel must be either fully clear, and then light grey in the drawing, or equal
                // to the drawing with alpha 255. A half-transparent pixel fails the second branch,
                // so soft edges are ruled out.
                if (qAlpha(shown.pixel(x, y)) == 0) {
                    ++clear;
                    ASSERT_EQ(original.pixel(x, y), qRgb(192, 192, 192)) << x << "," << y;
                } else {
                    ASSERT_EQ(shown.pixel(x, y), original.pixel(x, y)) << x << "," << y;
                }
            }
        EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(shown.pixel(23, 23)), 0);
        // The outermost ring of a 24 × 24 picture has 24 × 4 − 4 = 92 pixels, as the four corners
        // would otherwise be counted twice.
        EXPECT_GT(clear, 24 * 4 - 4);  // at least the outer ring
    }
    // The floppy's shutter is light grey inside the drawing and stays.
    const QImage save = rastrel::toolbarButtonIcon(QStringLiteral("saveAction"))
                            .pixmap(QSize(24, 24))
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    // Clearing every pixel of the ground's colour would make a hole here, so the colour alone
    // cannot decide what is ground.
    EXPECT_EQ(save.pixel(8, 16), qRgb(192, 192, 192));
}

// The picture no longer covers the whole button: pressing and focusing it change what it shows.
TEST(ToolbarIcons, AButtonShowsPressAndFocus)
{
    rastrel::testing::ScriptedDialogs dialogs;
    rastrel::testing::MemFiles files;
    rastrel::MainWindow w{dialogs, files};
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* button = w.findChild<QPushButton*>(QStringLiteral("saveFontToolButton"));
    ASSERT_NE(button, nullptr);
    // The focus goes to the grid so that the resting picture does not already carry the button's
    // focus frame.
    w.findChild<QWidget*>(QStringLiteral("editGrid"))->setFocus();
    const QImage resting = button->grab().toImage();
    // setDown changes only the look: no click is emitted and the save action does not run.
    button->setDown(true);
    const QImage pressed = button->grab().toImage();
    button->setDown(false);
    // The focus starts on the button before this one and moves on by Tab, so it arrives with a
    // keyboard reason. This rests on the tab order of the window, which the assertion after the
    // key press checks.
    w.findChild<QWidget*>(QStringLiteral("openFontToolButton"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the style frames keyboard focus only
    ASSERT_EQ(QApplication::focusWidget(), button);
    const QImage focused = button->grab().toImage();
    EXPECT_EQ(resting.size(), QSize(24, 24));
    EXPECT_NE(pressed, resting);
    EXPECT_NE(focused, resting);
}

namespace {

// The largest difference of the three channels at the pixel, in levels of 0..255.
int difference(QRgb a, QRgb b)
{
    // For the greys 250 and 253 this gives 3, too little for the frame checks, which ask for 10.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The smallest difference along the outermost ring of pixels.
int leastDifferenceOnTheRim(const QImage& a, const QImage& b)
{
    // Starts at the largest possible difference and ends at that of the least changed rim pixel,
    // so one gap in a frame is enough to bring it down. Both images must have the same size, as b
    // is read at the coordinates of a.
    int least = 255;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (x == 0 || y == 0 || x == a.width() - 1 || y == a.height() - 1)
                least = std::min(least, difference(a.pixel(x, y), b.pixel(x, y)));
    return least;
}

QPalette darkPalette()
{
    // The first entry names std::pair so that the list has an element type; the braces after it
    // take that type. setColor without a colour group sets the role for active, inactive and
    // disabled widgets alike.
    QPalette dark;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                       {QPalette::Button, QColor(53, 53, 53)},
                                       {QPalette::Base, QColor(35, 35, 35)},
                                       {QPalette::WindowText, QColor(Qt::white)},
                                       {QPalette::ButtonText, QColor(Qt::white)},
                                       {QPalette::Light, QColor(80, 80, 80)},
                                       {QPalette::Midlight, QColor(66, 66, 66)},
                                       {QPalette::Mid, QColor(40, 40, 40)},
                                       {QPalette::Dark, QColor(30, 30, 30)},
                                       {QPalette::Shadow, QColor(20, 20, 20)},
                                       {QPalette::Highlight, QColor(42, 130, 218)}})
        dark.setColor(role, colour);
    return dark;
}

}  // namespace

// The styles' own hover hardly changes a button (Fusion's ground goes from 250 to 253): while
// the pointer is over a toolbar button, and while it is held down, a frame goes round it, in
// every style and in a light and a dark palette.
TEST(ToolbarIcons, AButtonShowsThePointerOverItAndThePressInEveryStyleAndPalette)
{
    // setStyle does not take ownership, so the vector keeps the styles alive. It is declared
    // before the window and therefore outlives the button that uses them.
    std::vector<std::unique_ptr<QStyle>> styles;
    for (const QString& name : QStyleFactory::keys())
        styles.emplace_back(QStyleFactory::create(name));
    rastrel::testing::ScriptedDialogs dialogs;
    rastrel::testing::MemFiles files;
    rastrel::MainWindow w{dialogs, files};
    // The window shows with the pointer off it: offscreen, the control under the pointer of a
    // window shown there keeps its mark of being under it through the moves that follow.
    QCursor::setPos(0, 0);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* button = w.findChild<QPushButton*>(QStringLiteral("copyToolButton"));
    auto* elsewhere = w.findChild<QWidget*>(QStringLiteral("editGrid"));
    ASSERT_NE(button, nullptr);
    for (const auto& style : styles)
        for (const QPalette& palette : {style->standardPalette(), darkPalette()}) {
            SCOPED_TRACE(style->name().toStdString() + (palette == darkPalette() ? " dark" : " light"));
            button->setStyle(style.get());
            button->setPalette(palette);
            // The pointer leaves the button at the start of each round, since the round before
            // ended with it there and the resting picture must show no hover.
            QTest::mouseMove(elsewhere);
            ASSERT_FALSE(button->underMouse());
            const QImage resting = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QTest::mouseMove(button);
            ASSERT_TRUE(button->underMouse());
            const QImage pointedAt = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The button is held down while it is grabbed and released afterwards, so that the
            // next round does not start with it pressed.
            QTest::mousePress(button, Qt::LeftButton);
            ASSERT_TRUE(button->isDown());
            const QImage pressed = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QTest::mouseRelease(button, Qt::LeftButton);
            // Each pixel of the rim must change by at least 10 levels in some channel, so a frame
            // open on one side fails.
            EXPECT_GE(leastDifferenceOnTheRim(resting, pointedAt), 10);
            EXPECT_GE(leastDifferenceOnTheRim(resting, pressed), 10);
        }
    // Returns the button to the application's style once the last of the styles has been tried.
    button->setStyle(nullptr);
}
