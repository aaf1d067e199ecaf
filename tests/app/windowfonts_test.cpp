#include <gtest/gtest.h>

#include <QLabel>
#include <QSettings>
#include <QTest>

#include "fakes.h"
#include "fonts/windowfonts.h"
#include "window/mainwindow.h"

// The fonts are chosen once in a process, at the first window: each test here is one start of
// the program, in a process of its own as CTest runs them.

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// No family of that name is installed: a choice kept with it cannot be what a measure gives.
const QString unmeasurableFamily = QStringLiteral("Rastrel Kept Test Family");

void keepChoice(const QString& measuredFor)
{
    QSettings settings;
    settings.setValue(QStringLiteral("windowFonts/measuredFor"), measuredFor);
    settings.setValue(QStringLiteral("windowFonts/captions"), QStringList{unmeasurableFamily, QStringLiteral("10"), QStringLiteral("1")});
    settings.setValue(QStringLiteral("windowFonts/labels"), QStringList{unmeasurableFamily, QStringLiteral("9")});
}

QFont captionsOf(const MainWindow& w) { return w.centralWidget()->font(); }
QFont labelsOf(const MainWindow& w) { return w.findChild<QLabel*>(QStringLiteral("characterCodeLabel"))->font(); }

// The choice the settings keep is the window's.
void expectKeptAsShown(const MainWindow& w)
{
    const QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("windowFonts/measuredFor")).toString(), windowFontsMeasuredFor());
    const QStringList captions = settings.value(QStringLiteral("windowFonts/captions")).toStringList();
    const QStringList labels = settings.value(QStringLiteral("windowFonts/labels")).toStringList();
    ASSERT_EQ(captions.size(), 3);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(captions[0], captionsOf(w).family());
    EXPECT_EQ(captions[1].toInt(), captionsOf(w).pixelSize());
    EXPECT_EQ(labels[0], labelsOf(w).family());
    EXPECT_EQ(labels[1].toInt(), labelsOf(w).pointSize());
}

}  // namespace

TEST(WindowFonts, TheFirstStartMeasuresAndKeepsItsChoiceOnceTheWindowIsDrawn)
{
    QSettings().clear();
    ScriptedDialogs dialogs;
    MemFiles files;
    MainWindow w(dialogs, files);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("windowFonts/measuredFor")));
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return QSettings().contains(QStringLiteral("windowFonts/measuredFor")); }));
    expectKeptAsShown(w);
    EXPECT_NE(labelsOf(w).family(), unmeasurableFamily);
}

// The kept choice is shown at once; measured again after the first frame, where the fonts no
// longer measure the same the window takes the new choice, which is kept for the next start.
TEST(WindowFonts, AKeptChoiceIsShownAtOnceAndCorrectedAfterTheFirstFrame)
{
    QSettings().clear();
    keepChoice(windowFontsMeasuredFor());
    ScriptedDialogs dialogs;
    MemFiles files;
    MainWindow w(dialogs, files);
    EXPECT_EQ(captionsOf(w).family(), unmeasurableFamily);
    EXPECT_EQ(captionsOf(w).pixelSize(), 10);
    EXPECT_EQ(labelsOf(w).family(), unmeasurableFamily);
    EXPECT_EQ(labelsOf(w).pointSize(), 9);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return labelsOf(w).family() != unmeasurableFamily; }));
    EXPECT_NE(captionsOf(w).family(), unmeasurableFamily);
    expectKeptAsShown(w);
}

// A choice measured under other conditions (another version, resolution or set of fonts), or
// one that no start could have written, is not taken.
TEST(WindowFonts, AChoiceKeptForOtherConditionsIsMeasuredAgain)
{
    QSettings().clear();
    keepChoice(windowFontsMeasuredFor() + QStringLiteral("|another"));
    ScriptedDialogs dialogs;
    MemFiles files;
    MainWindow w(dialogs, files);
    EXPECT_NE(labelsOf(w).family(), unmeasurableFamily);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([] {
        return QSettings().value(QStringLiteral("windowFonts/measuredFor")).toString() == windowFontsMeasuredFor();
    }));
    expectKeptAsShown(w);
}

TEST(WindowFonts, AKeptChoiceOutsideTheMeasuredSizesIsMeasuredAgain)
{
    QSettings().clear();
    keepChoice(windowFontsMeasuredFor());
    QSettings().setValue(QStringLiteral("windowFonts/labels"), QStringList{unmeasurableFamily, QStringLiteral("400")});
    ScriptedDialogs dialogs;
    MemFiles files;
    const MainWindow w(dialogs, files);
    EXPECT_NE(labelsOf(w).family(), unmeasurableFamily);
    EXPECT_NE(captionsOf(w).family(), unmeasurableFamily);
}
