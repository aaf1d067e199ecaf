#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "formats/glyfile.h"
#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

std::string field(Window& t, const char* name) { return t.label(name)->text().toStdString(); }

// The centre of a cell of the grid, in the grid widget's pixels (32 to a cell at scale 1).
QPoint cellCentre(int x, int y) { return {x * 32 + 16, y * 32 + 16}; }

}  // namespace

// The set box keeps the set's number from 0; the status bar counts the sets from 1.
TEST(StatusBar, ShowsTheSetAmongTheSetsAndTheCharacter)
{
    Window t;
    EXPECT_EQ(field(t, "setPositionField"), "Набор 1 из 1");
    EXPECT_EQ(field(t, "characterField"), "Символ 33 «!»");
    QTest::mouseClick(t.button("nextCharacterButton"), Qt::LeftButton);
    EXPECT_EQ(field(t, "characterField"), "Символ 34 «\"»");
    QTest::mouseClick(t.button("addSetButton"), Qt::LeftButton);
    QTest::mouseClick(t.button("addSetButton"), Qt::LeftButton);
    EXPECT_EQ(field(t, "setPositionField"), "Набор 3 из 3");
    EXPECT_EQ(t.label("setNumberLabel")->text(), "2");
    QTest::mouseClick(t.button("previousSetButton"), Qt::LeftButton);
    EXPECT_EQ(field(t, "setPositionField"), "Набор 2 из 3");
    EXPECT_EQ(t.label("setNumberLabel")->text(), "1");
    t.clickStrip(24 * 0 + 12, 24 * 0 + 12);
    EXPECT_EQ(field(t, "characterField"), "Символ 32, пробел");
    EXPECT_EQ(t.label("characterCodeLabel")->text(), "32");
}

// The fields keep their width whatever they show, so none moves when another changes.
TEST(StatusBar, TheFieldsHoldTheirWidestTexts)
{
    Window t;
    for (const char* name : {"setPositionField", "characterField", "pointerCellField"}) {
        QLabel* shown = t.label(name);
        EXPECT_GT(shown->minimumWidth(), 0) << name;
    }
    QLabel* set = t.label("setPositionField");
    EXPECT_GE(set->minimumWidth(), set->fontMetrics().horizontalAdvance("Набор 64 из 64"));
    QLabel* character = t.label("characterField");
    EXPECT_GE(character->minimumWidth(), character->fontMetrics().horizontalAdvance("Символ 32, пробел"));
    const int left = t.label("characterField")->x();
    QTest::mouseMove(t.grid(), cellCentre(7, 7));
    EXPECT_EQ(t.label("characterField")->x(), left);
}

// The widths are measured once, in the application's font of the start; a window made after
// that font changed measures its fields in theirs.
TEST(StatusBar, TheFieldsHoldTheirWidestTextsInAFontChangedSinceTheStart)
{
    { Window first; }
    struct FontBack {
        QFont font = QApplication::font();
        ~FontBack() { QApplication::setFont(font); }
    } back;
    QFont larger = back.font;
    larger.setPointSizeF(QFontInfo(back.font).pointSizeF() * 2);
    QApplication::setFont(larger);
    Window t;
    QLabel* set = t.label("setPositionField");
    EXPECT_GE(set->minimumWidth(), set->fontMetrics().horizontalAdvance("Набор 64 из 64"));
    QLabel* character = t.label("characterField");
    EXPECT_GE(character->minimumWidth(), character->fontMetrics().horizontalAdvance("Символ 32, пробел"));
    QLabel* cell = t.label("pointerCellField");
    EXPECT_GE(cell->minimumWidth(), cell->fontMetrics().horizontalAdvance("Клетка 7, 7"));
}

TEST(StatusBar, ShowsTheCellUnderThePointerWhileItIsOnTheGrid)
{
    Window t;
    EXPECT_EQ(field(t, "pointerCellField"), "");
    QTest::mouseMove(t.grid(), cellCentre(3, 5));
    EXPECT_EQ(field(t, "pointerCellField"), "Клетка 3, 5");
    QTest::mouseMove(t.grid(), cellCentre(0, 7));
    EXPECT_EQ(field(t, "pointerCellField"), "Клетка 0, 7");
    // A stroke dragged off the grid goes on reporting moves, of no cell.
    QTest::mousePress(t.grid(), Qt::LeftButton, {}, cellCentre(7, 0));
    EXPECT_EQ(field(t, "pointerCellField"), "Клетка 7, 0");
    QTest::mouseMove(t.grid(), QPoint(300, 16));
    EXPECT_EQ(field(t, "pointerCellField"), "");
    QTest::mouseRelease(t.grid(), Qt::LeftButton, {}, QPoint(300, 16));
    QTest::mouseMove(t.grid(), cellCentre(1, 1));
    EXPECT_EQ(field(t, "pointerCellField"), "Клетка 1, 1");
    QTest::mouseMove(t.button("storeButton"));
    EXPECT_EQ(field(t, "pointerCellField"), "");
}

TEST(StatusBar, ShowsTheHintOfTheControlOrMenuItemUnderThePointer)
{
    Window t;
    QStatusBar* bar = t.w.statusBar();
    QTest::mouseMove(t.button("storeButton"));
    EXPECT_EQ(bar->currentMessage(), "Запомнить символ с сетки в шрифте");
    QTest::mouseMove(t.grid(), cellCentre(2, 2));
    EXPECT_EQ(bar->currentMessage(), "Левая кнопка ставит точку, правая стирает");
    // A toolbar button shows the hint of its command.
    QTest::mouseMove(t.button("openFontToolButton"));
    EXPECT_EQ(bar->currentMessage(), "Открыть шрифт из файла .gly");
    EXPECT_EQ(t.item("openFontAction")->statusTip(), "Открыть шрифт из файла .gly");

    auto* fileMenu = t.w.menuBar()->findChild<QMenu*>("fileMenu");
    ASSERT_NE(fileMenu, nullptr);
    fileMenu->popup(t.w.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
    fileMenu->setActiveAction(t.item("saveAsAction"));
    EXPECT_EQ(bar->currentMessage(), "Записать шрифт в файл с другим именем");
    fileMenu->close();
}

// Every control of the window and every item of its menus says what it does.
TEST(StatusBar, EveryControlAndMenuItemHasAHint)
{
    Window t;
    int controls = 0;
    for (QWidget* control : t.w.centralWidget()->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control) &&
            !qobject_cast<PictureWidget*>(control))
            continue;
        ++controls;
        EXPECT_FALSE(control->statusTip().isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_GE(controls, 20);
    std::function<void(QMenu*)> checkMenu = [&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            EXPECT_FALSE(item->statusTip().isEmpty()) << item->text().toStdString();
            if (item->menu())
                checkMenu(item->menu());
        }
    };
    for (QAction* top : t.w.menuBar()->actions())
        checkMenu(top->menu());
}

// A hint is one line left of the fields, however long the controls' hints are.
TEST(StatusBar, EveryHintFitsLeftOfTheFields)
{
    Window t;
    QStatusBar* bar = t.w.statusBar();
    const int room = t.label("setPositionField")->x() - 8;
    QStringList tips;
    for (QWidget* control : t.w.findChildren<QWidget*>())
        tips << control->statusTip();
    for (QAction* item : t.w.findChildren<QAction*>())
        tips << item->statusTip();
    for (const QString& tip : tips)
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(tip), room) << tip.toStdString();
}

namespace {

const std::vector<std::uint8_t> oneSetFont = encodeFontFile(Font{});

QMenu* recentMenu(MainWindow& w) { return w.findChild<QMenu*>("recentFilesMenu"); }

// The captions of the entries, as UTF-8 so a failure prints them.
std::vector<std::string> entries(MainWindow& w)
{
    std::vector<std::string> captions;
    for (QAction* entry : recentMenu(w)->actions())
        captions.push_back(entry->text().toStdString());
    return captions;
}

using Captions = std::vector<std::string>;

bool recentEnabled(MainWindow& w) { return recentMenu(w)->menuAction()->isEnabled(); }

// The settings file under the program's names in the test run's settings folder.
QString settingsFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Rastrel/Rastrel.conf"; }

}  // namespace

TEST(RecentFilesMenu, ListsTheFontsOpenedAndSavedAndOpensThem)
{
    Window t;
    EXPECT_TRUE(entries(t.w).empty());
    EXPECT_FALSE(recentEnabled(t.w));
    t.files.files["/fonts/a.gly"] = oneSetFont;
    t.files.files["/fonts/b&c.gly"] = oneSetFont;
    t.dialogs.choices = {chosen("/fonts", {"a.gly"})};
    t.e.commands.openFont();
    EXPECT_EQ(entries(t.w), Captions{"&1 a.gly — /fonts"});
    EXPECT_TRUE(recentEnabled(t.w));
    t.dialogs.choices = {chosen("/fonts", {"b&c.gly"})};
    t.e.commands.openFont();
    t.dialogs.choices = {chosen("/other", {"new"})};
    t.e.commands.saveAs();
    EXPECT_EQ(entries(t.w), (Captions{"&1 new.gly — /other", "&2 b&&c.gly — /fonts", "&3 a.gly — /fonts"}));
    EXPECT_EQ(recentMenu(t.w)->actions()[1]->statusTip(), "/fonts/b&c.gly");
    EXPECT_EQ(QSettings().value("recentFiles").toStringList(),
              (QStringList{"/other/new.gly", "/fonts/b&c.gly", "/fonts/a.gly"}));

    // Chosen from the menu, a font opens and comes first.
    recentMenu(t.w)->actions()[2]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(t.e.document.filePath, "/fonts/a.gly");
    EXPECT_EQ(t.shownTitle(), "a.gly — Rastrel");
    EXPECT_EQ(entries(t.w), (Captions{"&1 a.gly — /fonts", "&2 new.gly — /other", "&3 b&&c.gly — /fonts"}));
    EXPECT_TRUE(t.dialogs.boxes.empty());
}

TEST(RecentFilesMenu, TheTenthEntryHasTheZeroForAccelerator)
{
    Window t;
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "f" + std::to_string(i) + ".gly";
        t.files.files["/fonts/" + name] = oneSetFont;
        t.e.commands.openFile("/fonts/" + name);
    }
    const Captions shown = entries(t.w);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "&1 f11.gly — /fonts");
    EXPECT_EQ(shown.back(), "1&0 f2.gly — /fonts");
}

// The home folder shows as "~"; a long folder is cut in the middle, its end kept.
TEST(RecentFilesMenu, AnEntryNamesTheFileThenItsFolderShortened)
{
    Window t;
    const std::string home = QDir::homePath().toStdString();
    const std::string deep = "/fonts/" + std::string(30, 'a') + "/" + std::string(30, 'b');
    for (const std::string& path : {deep + "/x.gly", home + "/fonts/y.gly", home + "/z.gly"}) {
        t.files.files[path] = oneSetFont;
        t.e.commands.openFile(path);
    }
    EXPECT_EQ(entries(t.w), (Captions{"&1 z.gly — ~", "&2 y.gly — ~/fonts",
                                      "&3 x.gly — /fonts/aaaaaaaaaaaaa…bbbbbbbbbbbbbbbbbbbbbbbbbbb"}));
    EXPECT_EQ(recentMenu(t.w)->actions()[2]->statusTip().toStdString(), deep + "/x.gly");
}

TEST(RecentFilesMenu, AFileNoLongerThereIsDroppedWithAMessage)
{
    Window t;
    t.files.files["/fonts/a.gly"] = oneSetFont;
    t.files.files["/fonts/gone.gly"] = oneSetFont;
    t.e.commands.openFile("/fonts/gone.gly");
    t.e.commands.openFile("/fonts/a.gly");
    t.files.files.erase("/fonts/gone.gly");

    recentMenu(t.w)->actions()[1]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(t.dialogs.boxes[0].text, "Файл «gone.gly» не найден. Он убран из списка последних файлов.");
    EXPECT_EQ(entries(t.w), Captions{"&1 a.gly — /fonts"});
    EXPECT_EQ(QSettings().value("recentFiles").toStringList(), QStringList{"/fonts/a.gly"});
    EXPECT_EQ(t.e.document.filePath, "/fonts/a.gly");
}

// The next run, and another window of this one, read the list back.
TEST(RecentFilesMenu, TheListLastsToTheNextWindow)
{
    ScriptedDialogs dialogs;
    MemFiles files;
    files.files["/fonts/a.gly"] = oneSetFont;
    files.files["/fonts/b.gly"] = oneSetFont;
    {
        Window t;
        t.files.files = files.files;
        t.e.commands.openFile("/fonts/a.gly");
        t.e.commands.openFile("/fonts/b.gly");
    }
    MainWindow next(dialogs, files);
    EXPECT_EQ(entries(next), (Captions{"&1 b.gly — /fonts", "&2 a.gly — /fonts"}));
    EXPECT_TRUE(recentEnabled(next));

    // What another window adds shows once the File menu opens.
    MainWindow other(dialogs, files);
    other.editor().commands.openFile("/fonts/a.gly");
    EXPECT_EQ(entries(next), (Captions{"&1 b.gly — /fonts", "&2 a.gly — /fonts"}));
    auto* fileMenu = next.menuBar()->findChild<QMenu*>("fileMenu");
    emit fileMenu->aboutToShow();
    EXPECT_EQ(entries(next), (Captions{"&1 a.gly — /fonts", "&2 b.gly — /fonts"}));
}

// A settings file no program could have written, or one that cannot be read: the window
// starts with no recent files, and the list works from there.
TEST(RecentFilesMenu, ABrokenOrUnreadableSettingsFileIsIgnored)
{
    ASSERT_EQ(QSettings().fileName(), settingsFile());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    const QByteArray broken[] = {
        garbage,
        "[General\nrecentFiles=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3)\n",
        // A list of three strings cut off in the first.
        "[General]\nrecentFiles=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x3\\0\\0)\n",
        "[General]\nrecentFiles=@ByteArray(\\0\\xff)\n",
        // Readable up to a fault: none of it is taken.
        "[General]\nrecentFiles=/fonts/old.gly\n[General\n",
    };
    for (const QByteArray& contents : broken) {
        SCOPED_TRACE(contents.left(40).toStdString());
        QSettings().clear();
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        ScriptedDialogs dialogs;
        MemFiles files;
        files.files["/fonts/a.gly"] = oneSetFont;
        MainWindow w(dialogs, files);
        EXPECT_TRUE(entries(w).empty());
        EXPECT_FALSE(recentEnabled(w));
        w.editor().commands.openFile("/fonts/a.gly");
        EXPECT_EQ(entries(w), Captions{"&1 a.gly — /fonts"});
        MainWindow next(dialogs, files);
        EXPECT_EQ(entries(next), Captions{"&1 a.gly — /fonts"});
    }

    // A folder where the file should be: nothing can be read or written, the list lives in memory.
    QSettings().clear();
    QFile::remove(settingsFile());
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    {
        ScriptedDialogs dialogs;
        MemFiles files;
        files.files["/fonts/a.gly"] = oneSetFont;
        files.files["/fonts/b.gly"] = oneSetFont;
        MainWindow w(dialogs, files);
        EXPECT_TRUE(entries(w).empty());
        w.editor().commands.openFile("/fonts/a.gly");
        w.editor().commands.openFile("/fonts/b.gly");
        EXPECT_EQ(entries(w), (Captions{"&1 b.gly — /fonts", "&2 a.gly — /fonts"}));
    }
    EXPECT_TRUE(QDir(settingsFile()).removeRecursively());
    QSettings().clear();
}

namespace {

// Counts the paints and the requests to lay out again that widgets receive.
struct EventCount : QObject {
    int paints = 0;
    int layoutRequests = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        layoutRequests += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

}  // namespace

// A click shows other texts in the status bar's fields and the character's boxes: each field
// and box repaints itself alone, and none asks the bar or the area around it to lay out again,
// or the window behind it to repaint. The pointer stays over one control, whose hint the bar
// keeps showing.
TEST(StatusBar, ANewTextRepaintsItsFieldAlone)
{
    Window t;
    QWidget* const behind[] = {&t.w, t.w.statusBar(), t.w.centralWidget()};
    const struct {
        PictureWidget* picture;
        QPoint from, to;
        const char* changed;
        const char* shown;
    } cases[] = {
        {t.strip(), QPoint(24 * 3 + 14, 14), QPoint(24 * 10 + 14, 14), "characterField", "Символ 42 «*»"},
        {t.grid(), cellCentre(1, 1), cellCentre(5, 6), "pointerCellField", "Клетка 5, 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        // A click there first: the control the pointer leaves and the one losing the focus
        // repaint then.
        QTest::mouseClick(c.picture, Qt::LeftButton, {}, c.from);
        QApplication::processEvents();
        EventCount around, shown;
        for (QWidget* widget : behind)
            widget->installEventFilter(&around);
        t.label(c.changed)->installEventFilter(&shown);
        QTest::mouseClick(c.picture, Qt::LeftButton, {}, c.to);
        QApplication::processEvents();
        EXPECT_EQ(field(t, c.changed), c.shown);
        EXPECT_GE(shown.paints, 1);
        EXPECT_EQ(around.paints, 0);
        EXPECT_EQ(around.layoutRequests, 0);
        for (QWidget* widget : behind)
            widget->removeEventFilter(&around);
        t.label(c.changed)->removeEventFilter(&shown);
    }
    EXPECT_EQ(t.label("characterCodeLabel")->text(), "42");
}
