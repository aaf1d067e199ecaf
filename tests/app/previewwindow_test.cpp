#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "formats/glyfile.h"
#include "window.h"
#include "window/previewwindow.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The main window with its text preview, opened from the Font menu.
struct Preview : Window {
    PreviewWindow* preview = nullptr;

    explicit Preview(StartSettings start = StartSettings::cleared) : Window(start)
    {
        item("textPreviewAction")->trigger();
        preview = w.findChild<PreviewWindow*>();
        EXPECT_NE(preview, nullptr);
        if (preview) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        }
    }
    template <class Widget>
    Widget* part(const char* name)
    {
        Widget* found = preview->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* textEdit() { return part<QLineEdit>("previewTextEdit"); }
    QSpinBox* scaleBox() { return part<QSpinBox>("previewScaleBox"); }
    QWidget* picture() { return part<QWidget>("previewPicture"); }
    QLabel* replacedLabel() { return part<QLabel>("replacedLabel"); }
    QSpinBox* inkBox() { return part<QSpinBox>("previewInkBox"); }
    QSpinBox* paperBox() { return part<QSpinBox>("previewPaperBox"); }
    QSpinBox* borderBox() { return part<QSpinBox>("previewBorderBox"); }
    QCheckBox* brightBox() { return part<QCheckBox>("previewBrightBox"); }
    QComboBox* codePageBox() { return part<QComboBox>("previewCodePageBox"); }
    QComboBox* sampleBox() { return part<QComboBox>("previewSampleBox"); }

    // The picture as painted, in device pixels.
    QImage shown() { return picture()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Device pixels to a Spectrum pixel at the chosen scale.
    int deviceScale() { return static_cast<int>(std::lround(scaleBox()->value() * picture()->devicePixelRatioF())); }
    // Spectrum pixel (x, y) of the picture, read from the middle of its square.
    QRgb pixel(int x, int y)
    {
        const int n = deviceScale();
        return shown().pixel((x + previewBorder) * n + n / 2, (y + previewBorder) * n + n / 2);
    }
    // Presses the left button on a cell of the grid and lets go: paints it without storing.
    void paintCell(int x, int y)
    {
        const QPoint at(32 * x + 16, 32 * y + 16);
        QTest::mousePress(grid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, at);
    }
};

// The window starts with INK 0, PAPER 7, no BRIGHT and BORDER 7.
const QRgb black = spectrumColour(0, false), white = spectrumColour(7, false);

}  // namespace

TEST(PreviewWindow, OpensOnceFromTheFontMenuOrCtrlPAndComesToTheFront)
{
    Window t;
    EXPECT_EQ(t.w.findChild<PreviewWindow*>(), nullptr);  // nothing is made at start-up
    t.item("textPreviewAction")->trigger();
    auto* preview = t.w.findChild<PreviewWindow*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Просмотр текста"));
    EXPECT_TRUE(preview->isWindow());
    EXPECT_FALSE(preview->isModal());

    t.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w));
    QTest::keyClick(&t.w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
    EXPECT_EQ(t.w.findChildren<PreviewWindow*>().size(), 1);

    preview->close();
    t.item("textPreviewAction")->trigger();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(t.w.findChildren<PreviewWindow*>().size(), 1);
}

TEST(PreviewWindow, ClosesWithTheMainWindowAndNeverAsksItself)
{
    Preview t;
    makeUnsaved(t.e);
    t.dialogs.answers = {Answer::cancel};
    t.w.close();  // the question is cancelled: both stay
    EXPECT_TRUE(t.w.isVisible());
    EXPECT_TRUE(t.preview->isVisible());
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);

    t.preview->close();
    EXPECT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(t.w.isVisible());

    t.item("textPreviewAction")->trigger();
    t.dialogs.answers = {Answer::no};
    // The program's own event loop ends when the main window closes, the preview open.
    bool timedOut = false;
    QTimer::singleShot(0, &t.w, [&] { t.w.close(); });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    limit.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(t.w.isVisible());
    EXPECT_FALSE(t.preview->isVisible());
    EXPECT_EQ(t.dialogs.boxes.size(), 2u);
}

TEST(PreviewWindow, OpensOnTheScreen)
{
    Preview t;
    const QRect screen = t.w.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(t.preview->frameGeometry())) << t.preview->frameGeometry().x() << ","
                                                             << t.preview->frameGeometry().y();
}

// In each direction the window shows the whole picture in an area no larger, or it reaches
// across the screen and a scroll bar shows the rest; it follows the picture as it grows and
// shrinks and stays on the screen. The suite runs this on the 800 x 800 offscreen screen,
// where 4x is too large, at a scale factor of 1.5 and on a screen with room for everything.
TEST(PreviewWindow, GrowsAndShrinksWithThePictureWithinTheScreen)
{
    Preview t;
    auto* area = t.preview->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QRect screen = t.preview->screen()->availableGeometry();
    const QString texts[] = {QString::fromStdString(defaultPreviewText()),
                             QString(previewMaxCharacters, QLatin1Char('A')), QStringLiteral("A")};
    for (const QString& text : texts) {
        t.textEdit()->setText(text);
        for (int scale : {1, 2, 3, 4, 2, 1}) {
            SCOPED_TRACE(QStringLiteral("%1 characters at %2x").arg(text.size()).arg(scale).toStdString());
            t.scaleBox()->setValue(scale);
            QCoreApplication::processEvents();
            const QRect frame = t.preview->frameGeometry();
            EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                << frame.height();
            const QSize picture = t.picture()->size(), shown = area->viewport()->size();
            if (area->horizontalScrollBar()->isVisible()) {
                EXPECT_LT(shown.width(), picture.width());
                EXPECT_EQ(frame.width(), screen.width());
            } else if (scale == 1) {
                // At 1x the picture is narrower than the window's controls.
                EXPECT_GE(shown.width(), picture.width());
            } else {
                EXPECT_EQ(shown.width(), picture.width());
            }
            if (area->verticalScrollBar()->isVisible()) {
                EXPECT_LT(shown.height(), picture.height());
                EXPECT_EQ(frame.height(), screen.height());
            } else {
                EXPECT_EQ(shown.height(), picture.height());
            }
        }
    }
}

TEST(PreviewWindow, GoesBesideTheMainWindowWhereItFits)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize frame(300, 200);
    struct Case {
        const char* where;
        QRect main;
        QPoint expected;
    } cases[] = {
        {"right", {100, 100, 400, 300}, {500, 100}},
        {"right, moved up to stay on the screen", {100, 700, 400, 100}, {500, 600}},
        {"left", {500, 100, 400, 300}, {200, 100}},
        {"below", {0, 100, 900, 300}, {0, 400}},
        {"above", {0, 300, 900, 450}, {0, 100}},
        {"nowhere: at the right edge, over the main window", {50, 50, 900, 700}, {700, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeBeside(c.main, frame, screen), c.expected) << c.where;
    EXPECT_EQ(placeBeside({0, 0, 1000, 800}, {1200, 900}, screen), QPoint(0, 0));  // larger than the screen
}

TEST(PreviewWindow, PrintsTheDefaultTextInRowsOf32AtTwiceTheSize)
{
    Preview t;
    EXPECT_EQ(t.textEdit()->text().toStdString(), defaultPreviewText());
    EXPECT_EQ(t.scaleBox()->value(), 2);
    EXPECT_EQ(t.scaleBox()->minimum(), 1);
    EXPECT_EQ(t.scaleBox()->maximum(), 4);
    EXPECT_EQ(t.replacedLabel()->text(), QString());
    const qreal ratio = t.picture()->devicePixelRatioF();
    const int n = t.deviceScale();
    // 160 characters are five rows of 256 x 8 pixels, in a border of 16.
    EXPECT_EQ(t.picture()->size(), QSize(std::ceil(288 * n / ratio - 1e-9), std::ceil((5 * 8 + 32) * n / ratio - 1e-9)));
    EXPECT_EQ(t.shown().width(), std::lround(t.picture()->width() * ratio));

    t.textEdit()->clear();  // an empty text is one empty row
    EXPECT_EQ(t.picture()->height(), std::ceil((8 + 32) * n / ratio - 1e-9));
    t.textEdit()->setText(QString(33, QLatin1Char('!')));
    EXPECT_EQ(t.picture()->height(), std::ceil((16 + 32) * n / ratio - 1e-9));
}

// Every Spectrum pixel is a whole square of device pixels in the one colour, at every scale
// and whatever the screen's scale factor (the suite runs this at 1.5 too): a checkerboard
// shows any smoothing or uneven rounding at once.
TEST(PreviewWindow, ShowsEachPixelAsAWholeSquareOfDevicePixels)
{
    Preview t;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            t.e.document.font.glyph(0, 'A' - 32)[x][y] = (x + y) % 2;
    t.e.session.redrawAll();
    t.textEdit()->setText(QStringLiteral("A"));
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        t.scaleBox()->setValue(scale);
        const int n = t.deviceScale();
        const QImage image = t.shown();
        const int b = previewBorder * n;
        ASSERT_GE(image.width(), 256 * n + 2 * b);
        ASSERT_GE(image.height(), 8 * n + 2 * b);
        for (int y = 0; y < 8 * n; ++y)
            for (int x = 0; x < 256 * n; ++x) {
                const bool ink = x < 8 * n && (x / n + y / n) % 2 == 1;
                ASSERT_EQ(image.pixel(b + x, b + y), ink ? black : white) << x << "," << y;
            }
    }
}

TEST(PreviewWindow, FollowsTheGlyphOnTheGridBeforeItIsStored)
{
    Preview t;
    t.textEdit()->setText(QStringLiteral("A!"));  // "!" is the character being edited
    t.paintCell(2, 1);
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[2][1], 0);
    EXPECT_EQ(t.pixel(8 + 2, 1), black);
    EXPECT_EQ(t.pixel(2, 1), white);
    EXPECT_EQ(t.pixel(8 + 1, 1), white);

    t.button("revertButton")->click();
    EXPECT_EQ(t.pixel(8 + 2, 1), white);

    t.paintCell(2, 1);
    t.button("storeButton")->click();
    // The preview keeps its own colours, whatever the editor's palette.
    t.item("whiteOnBlackAction")->trigger();
    EXPECT_EQ(t.pixel(8 + 2, 1), black);
    EXPECT_EQ(t.pixel(8 + 1, 1), white);
}

// A change of set, New and Open all pass through the same redraw.
TEST(PreviewWindow, FollowsTheFontThroughSetsNewAndOpen)
{
    Preview t;
    t.textEdit()->setText(QStringLiteral("!"));
    t.e.document.font.glyph(0, 1)[0][0] = 1;
    t.e.session.redrawAll();
    t.item("addSetAction")->trigger();  // set 1, clear
    EXPECT_EQ(t.pixel(0, 0), white);
    t.button("previousSetButton")->click();
    EXPECT_EQ(t.pixel(0, 0), black);

    t.dialogs.answers = {Answer::no};  // the added set is unsaved work
    t.item("newFontAction")->trigger();
    EXPECT_EQ(t.pixel(0, 0), white);

    Font stored;
    stored.glyph(0, 1)[7][7] = 1;
    t.files.files["/app/a.gly"] = encodeFontFile(stored);
    t.dialogs.choices = {chosen("/app", {"a.gly"})};
    t.item("openFontAction")->trigger();
    EXPECT_EQ(t.pixel(7, 7), black);
}

TEST(PreviewWindow, ShowsCharactersOutsideTheRangeAsQuestionMarksAndCountsThem)
{
    Preview t;
    for (int y = 0; y < 8; ++y)
        t.e.document.font.glyph(0, '?' - 32)[0][y] = 1;
    t.e.session.redrawAll();
    const struct {
        QString text;
        QString replaced;
    } cases[] = {
        {QStringLiteral("Жук\t😀?"), QStringLiteral("Заменено символов: 5")},
        {QStringLiteral("?"), QString()},
    };
    for (const auto& c : cases) {
        t.textEdit()->setText(c.text);
        EXPECT_EQ(t.replacedLabel()->text(), c.replaced);
    }
    t.textEdit()->setText(QStringLiteral("Ж?"));
    EXPECT_EQ(t.pixel(0, 3), black);
    EXPECT_EQ(t.pixel(8, 3), black);
    EXPECT_EQ(t.pixel(1, 3), white);
}

// The text belongs to the window alone: typing it changes no document, and a new run of the
// program starts from the default text again.
TEST(PreviewWindow, KeepsTheTextNowhereElse)
{
    {
        Preview t;
        t.textEdit()->setText(QStringLiteral("Hello"));
        EXPECT_FALSE(t.e.document.modified);
        t.item("newFontAction")->trigger();
        EXPECT_EQ(t.textEdit()->text(), QStringLiteral("Hello"));
    }
    Preview again;
    EXPECT_EQ(again.textEdit()->text().toStdString(), defaultPreviewText());
}

// Every control redraws at once, and the choices are there again in a new window.
TEST(PreviewWindow, ChoosesSpectrumColoursCodePageAndSampleAndKeepsThem)
{
    {
        Preview t;
        for (int y = 0; y < 8; ++y)
            t.e.document.font.glyph(0, 'a' - 32)[0][y] = 1;  // where КОИ-7 keeps "а"
        t.e.session.redrawAll();
        t.textEdit()->setText(QStringLiteral("а"));
        EXPECT_EQ(t.pixel(0, 3), white);  // ASCII: "?", blank in this font
        EXPECT_EQ(t.replacedLabel()->text(), QStringLiteral("Заменено символов: 1"));
        t.codePageBox()->setCurrentIndex(1);
        EXPECT_EQ(t.codePageBox()->currentText(), QStringLiteral("КОИ-7 (русские буквы вместо латинских)"));
        EXPECT_EQ(t.pixel(0, 3), black);
        EXPECT_EQ(t.replacedLabel()->text(), QString());
        t.textEdit()->setText(QStringLiteral("аZ"));
        EXPECT_EQ(t.replacedLabel()->text(), QStringLiteral("Заменено символов: 1"));

        t.inkBox()->setValue(2);
        EXPECT_EQ(t.pixel(0, 3), spectrumColour(2, false));
        t.paperBox()->setValue(1);
        EXPECT_EQ(t.pixel(1, 3), spectrumColour(1, false));
        t.brightBox()->setChecked(true);
        EXPECT_EQ(t.pixel(0, 3), spectrumColour(2, true));
        EXPECT_EQ(t.pixel(1, 3), spectrumColour(1, true));
        t.borderBox()->setValue(4);
        EXPECT_EQ(t.pixel(-1, -1), spectrumColour(4, false));

        t.sampleBox()->setCurrentIndex(1);
        EXPECT_EQ(t.textEdit()->text(), QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю"));
        EXPECT_EQ(t.replacedLabel()->text(), QStringLiteral("Заменено символов: 1"));  // ъ
        t.sampleBox()->setCurrentIndex(3);
        EXPECT_TRUE(t.textEdit()->text().startsWith(QStringLiteral(" !\"#")));
        EXPECT_TRUE(t.textEdit()->text().contains(QStringLiteral("ЮАБЦ")));
        t.sampleBox()->setCurrentIndex(4);  // the user's own text again
        EXPECT_EQ(t.textEdit()->text(), QStringLiteral("аZ"));
        t.sampleBox()->setCurrentIndex(2);
        t.textEdit()->setText(QStringLiteral("мой"));  // typing makes it the user's own text
        EXPECT_EQ(t.sampleBox()->currentIndex(), 4);
        t.sampleBox()->setCurrentIndex(0);
    }
    Preview again(StartSettings::kept);
    EXPECT_EQ(again.inkBox()->value(), 2);
    EXPECT_EQ(again.paperBox()->value(), 1);
    EXPECT_TRUE(again.brightBox()->isChecked());
    EXPECT_EQ(again.borderBox()->value(), 4);
    EXPECT_EQ(again.codePageBox()->currentIndex(), 1);
    EXPECT_EQ(again.sampleBox()->currentIndex(), 0);
    EXPECT_EQ(again.textEdit()->text(), QStringLiteral("The quick brown fox jumps over the lazy dog."));
}

// Values out of range or of the wrong kind give the defaults.
TEST(PreviewWindow, StartsFromTheDefaultsWhereTheSettingsAreBroken)
{
    QSettings().clear();
    QSettings().setValue("preview/ink", 9);
    QSettings().setValue("preview/paper", "green");
    QSettings().setValue("preview/codePage", -1);
    QSettings().setValue("preview/sample", 77);
    Preview t(StartSettings::kept);
    EXPECT_EQ(t.inkBox()->value(), 0);
    EXPECT_EQ(t.paperBox()->value(), 7);
    EXPECT_EQ(t.codePageBox()->currentIndex(), 0);
    EXPECT_EQ(t.sampleBox()->currentIndex(), 4);
    EXPECT_EQ(t.textEdit()->text().toStdString(), defaultPreviewText());
}

// The preview never keeps the program running: closing the main window, by Файл → Выход or
// by the desktop, closes the preview with it and is the close of the last window, after which
// the application quits; closing the preview alone leaves the program as it was.
TEST(PreviewWindow, ClosingTheMainWindowWithThePreviewOpenEndsTheProgram)
{
    for (const bool byExitItem : {true, false}) {
        SCOPED_TRACE(byExitItem ? "Файл → Выход" : "the window's close");
        Preview p;
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // Qt tells of the last window closed only while the application's event loop runs.
        QTimer::singleShot(0, &p.w, [&] {
            if (byExitItem)
                p.item("exitAction")->trigger();
            else
                p.w.close();
        });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // what is tested failed
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(p.preview->isVisible());
        EXPECT_FALSE(p.w.isVisible());
        EXPECT_EQ(lastClosed.count(), 1);
    }
    Preview p;
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, p.preview, [&] { p.preview->close(); });
    QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 2);
    EXPECT_TRUE(p.w.isVisible());
    EXPECT_EQ(lastClosed.count(), 0);
}
