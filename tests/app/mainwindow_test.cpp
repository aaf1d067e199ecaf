/*
 * Drives the main window as a user would, through menu items, keys, letters and clicks, and then
 * reads the widgets, the session, the document and the fakes that record dialogs, files and
 * started programs. The effects table says, by an item's object name, how to prepare a window and
 * how to tell that the command ran. The function runs() joins such an entry with an action on a
 * fresh window, so the tests of triggering, shortcuts, menu letters and toolbar buttons share one
 * set of checks. An item named in those tests therefore needs an entry in effects. Where a command
 * asks a question, the test loads the answer into the fake dialogs before acting.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <stdexcept>

#include "window.h"
#include "waiting.h"

using namespace rastrel;
using namespace rastrel::testing;

// The window opens at its default size and can be resized and maximised.
TEST(MainWindow, OpensAtItsDefaultSizeAndResizes)
{
    Window t;
    const Qt::WindowFlags flags = t.w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The size is that of the central widget, so the height of the menu bar above it does not
    // enter into the numbers.
    EXPECT_EQ(t.w.centralWidget()->size(), QSize(772, 363));
    t.w.resize(t.w.size() + QSize(100, 120));
    // The whole growth has to reach the central widget: 772 + 100 = 872 and 363 + 120 = 483. The
    // new size may arrive only with later events, so it is waited for instead of being read at
    // once.
    ASSERT_TRUE(becomes([&] { return t.w.centralWidget()->size(); }, QSize(872, 483)));
}

TEST(MainWindow, FirstShowsCentredOnTheScreen)
{
    Window t;
    // The frame is measured, title bar and borders included, against the part of the screen that
    // panels leave free.
    const QPoint offset = t.w.frameGeometry().center() - t.w.screen()->availableGeometry().center();
    // Centres are whole pixels, so halving an odd size can put each axis off by one. One pixel off
    // both ways adds up to 2 and passes; 2 and 1 add up to 3 and fail.
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST(MainWindow, EveryControlStandsWhereTheLayoutPutsIt)
{
    Window t;
    // One control's expected state in a freshly opened window. The caption is compared for
    // buttons, check boxes and labels only; for the strip and the grid the empty string is just a
    // filler. The tool buttons do have to carry no text.
    struct Row {
        QWidget* control;
        QRect geometry;  // in pixels, inside the window's client area
        QString caption;
        bool enabled;
    } rows[] = {
        {t.button("newFontToolButton"), {0, 0, 24, 24}, "", true},
        {t.button("openFontToolButton"), {32, 0, 24, 24}, "", true},
        {t.button("saveFontToolButton"), {56, 0, 24, 24}, "", true},
        {t.button("cutToolButton"), {88, 0, 24, 24}, "", true},
        {t.button("copyToolButton"), {112, 0, 24, 24}, "", true},
        {t.button("pasteToolButton"), {136, 0, 24, 24}, "", false},  // nothing to paste yet
        {t.strip(), {0, 24, 772, 76}, "", true},
        {t.grid(), {256, 104, 256, 256}, "", true},
        {t.label("setCaption"), {32, 152, 41, 17}, "Шрифт:", true},
        {t.label("setNumberLabel"), {80, 152, 65, 25}, "0", true},
        {t.button("previousSetButton"), {152, 152, 24, 24}, "-", true},
        {t.button("nextSetButton"), {176, 152, 24, 24}, "+", true},
        {t.button("addSetButton"), {24, 184, 104, 24}, "Добавить", true},
        {t.button("deleteSetButton"), {128, 184, 104, 24}, "Удалить", true},
        {t.label("characterCaption"), {32, 272, 41, 17}, "Символ:", true},
        {t.label("characterCodeLabel"), {80, 272, 33, 25}, "33", true},
        {t.label("characterLabel"), {112, 272, 32, 25}, "!", true},
        {t.button("previousCharacterButton"), {152, 273, 24, 24}, "-", true},
        {t.button("nextCharacterButton"), {176, 273, 24, 24}, "+", true},
        {t.checkBox("keepGlyphBox"), {520, 120, 169, 25}, "Не заменять редактируемый символ новым выбором", true},
        {t.checkBox("autoStoreBox"), {520, 152, 185, 17}, "Автоматическое сохранение", true},
        {t.button("storeButton"), {520, 176, 137, 25}, "Сохранить", true},
        {t.button("revertButton"), {520, 208, 137, 25}, "Вернуть как было", true},
    };
    for (const Row& r : rows) {
        // Names the control in a failure message, since the expectations below are the same lines
        // for every row.
        SCOPED_TRACE(r.control->objectName().toStdString());
        EXPECT_EQ(r.control->geometry(), r.geometry);
        EXPECT_EQ(r.control->isEnabled(), r.enabled);
        // Check boxes are abstract buttons too, so this one cast covers them together with the
        // push buttons.
        if (auto* b = qobject_cast<QAbstractButton*>(r.control)) {
            EXPECT_EQ(b->text(), r.caption);
        }
        if (auto* l = qobject_cast<QLabel*>(r.control)) {
            EXPECT_EQ(l->text(), r.caption);
        }
    }
    // The three labels that show values, as against the two captions checked after the loop.
    for (QLabel* l : {t.label("setNumberLabel"), t.label("characterCodeLabel"), t.label("characterLabel")}) {
        EXPECT_TRUE(l->font().bold());
        EXPECT_LE(l->font().pointSize(), 12);
        EXPECT_GE(l->font().pointSize(), 10);
        // A set has 96 characters and character 1 shows code 33, so the codes run from 32 to 127
        // and "127" is the last of them. All three fonts are measured against the code label, at
        // most 33 pixels wide, with 2 pixels to spare, so a font that would cut the number off
        // fails here.
        EXPECT_LE(l->fontMetrics().horizontalAdvance(QStringLiteral("127")), t.label("characterCodeLabel")->contentsRect().width() - 2);
        EXPECT_TRUE(l->alignment() & Qt::AlignHCenter);
    }
    // Right alignment keeps both captions next to the values that stand to the right of them.
    EXPECT_TRUE(t.label("setCaption")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(t.label("characterCaption")->alignment() & Qt::AlignRight);
}

// Each control and label of the window says what it is for when the pointer rests on it.
TEST(MainWindow, EveryControlHasATooltip)
{
    Window t;
    // Only direct children are taken, so widgets that a control may hold inside itself need no
    // tooltip of their own.
    const QList<QWidget*> controls = t.w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The same 23 controls have a row in the layout test above. The count also keeps the loop
    // below from passing on an empty list, and a control added to the window has to be added in
    // both places.
    EXPECT_EQ(controls.size(), 23);
    for (const QWidget* control : controls)
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    EXPECT_EQ(t.button("openFontToolButton")->toolTip(), QStringLiteral("Открыть шрифт..."));
    EXPECT_EQ(t.button("storeButton")->toolTip(), QStringLiteral("Сохранить рисунок из поля в шрифт"));
}

// Top to bottom and left to right: the toolbar, the strip, the column on the left, the grid,
// the column on the right.
TEST(MainWindow, TabMovesThroughTheControlsInOrder)
{
    Window t;
    // These are the 23 controls without the five labels, which take no focus, so 18 names. The
    // order is written out here because it follows the columns of the window and not the rows of
    // the layout table.
    const char* const order[] = {
        "newFontToolButton", "openFontToolButton", "saveFontToolButton", "cutToolButton",
        "copyToolButton",    "pasteToolButton",    "characterStrip",     "previousSetButton",
        "nextSetButton",     "addSetButton",       "deleteSetButton",    "previousCharacterButton",
        "nextCharacterButton", "editGrid",         "keepGlyphBox",       "autoStoreBox",
        "storeButton",       "revertButton",
    };
    t.e.session.copy();  // the paste button takes part once there is something to paste
    t.w.activateWindow();
    // Without an active window QApplication::focusWidget() gives null, and the loop below would
    // send its keys to nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w));
    t.find<QWidget>(order[0])->setFocus();
    // The order wraps round.
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // At the last step i is 18, and 18 % 18 = 0 asks for the first button again. After one
        // wrong step the later ones are off as well, so the first number printed is the one to
        // look at.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i % std::size(order)]) << i;
    }
}

// Enter on the grid stores the glyph (Keys in keys_test.cpp); anywhere else, and
// Escape anywhere, it starts nothing.
TEST(MainWindow, EnterAndEscapeStartNoCommand)
{
    Window t;
    // The painted cell makes the edited glyph differ from the one in the font, so a glyph stored
    // by mistake would show in the checks at the end.
    setOnGrid(t.e, 1, 1);
    // A custom control and a check box stand for the places outside the grid.
    for (QWidget* focus : {static_cast<QWidget*>(t.strip()), static_cast<QWidget*>(t.checkBox("autoStoreBox"))}) {
        focus->setFocus();
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // The key is sent to the window and then to the focused control itself, so that
            // neither a shortcut or default button of the window nor the control's own key
            // handling gets by unnoticed.
            QTest::keyClick(&t.w, static_cast<Qt::Key>(key));
            QTest::keyClick(focus, static_cast<Qt::Key>(key));
        }
    }
    t.grid()->setFocus();
    // On the grid only Escape is tried, because Enter does store the glyph there.
    QTest::keyClick(t.grid(), Qt::Key_Escape);
    EXPECT_FALSE(t.e.document.fontDiffersFromSaved());
    // Character 1 of set 0 still has the cell empty in the font, while the edited glyph below
    // keeps it painted: the drawing was neither stored nor thrown away.
    EXPECT_EQ(t.e.document.font.glyph(0, 1)[1][1], 0);
    EXPECT_EQ(t.e.session.editedGlyph()[1][1], 1);
    EXPECT_TRUE(t.dialogs.boxes.empty());
    EXPECT_TRUE(t.dialogs.fileDialogCalls.empty());
    EXPECT_TRUE(t.w.isVisible());
}

TEST(MainWindow, AboutNamesTheProgramAndItsVersion)
{
    Window t;
    t.item("aboutAction")->trigger();
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    const ShownBox& box = t.dialogs.boxes[0];
    // Only parts of the text are looked for, so the rest of the wording can change without
    // touching this test.
    EXPECT_NE(box.text.find("Rastrel"), std::string::npos);
    EXPECT_NE(box.text.find("v1.0"), std::string::npos);
    EXPECT_NE(box.text.find("Распространяется на условиях GNU GPL версии 3 или более поздней."), std::string::npos);
    EXPECT_EQ(box.buttons, Buttons::ok);
    EXPECT_EQ(box.icon, Icon::none);
    EXPECT_EQ(box.title, "");  // the box then carries the program's title
    // Showing the box must not count as an edit, or the program would later ask to save a font
    // nobody changed.
    EXPECT_FALSE(t.e.document.modified);
}

TEST(MainWindow, MenuBarHasTheMenusItemsAndSeparatorsInOrder)
{
    Window t;
    // The expected menus as the user reads them, without the accelerator marks and the keys after
    // the tab that an action's text can hold. A "-" stands for a separator, so the grouping of the
    // items is checked together with their order.
    const std::vector<std::pair<QString, QStringList>> menus = {
        {"Файл",
         {"Новый шрифт", "Открыть шрифт...", "Последние файлы", "-", "Сохранить шрифт", "Сохранить шрифт как...", "-",
          "Преобразовать в TAP", "Запустить в эмуляторе", "Импорт...", "Экспорт...", "-", "Выход"}},
        {"Правка",
         {"Отменить", "Повторить", "-", "Вырезать", "Копировать", "Вставить", "-", "Удалить", "-", "Выделить всё",
          "Копировать в набор..."}},
        {"Инструменты",
         {"Инвертировать", "-", "Вертикальное зеркало", "Горизонтальное зеркало", "-", "Поворот влево",
          "Поворот вправо", "-", "Скролл вверх", "Скролл вниз", "Скролл влево", "Скролл вправо", "-", "Жирный",
          "Наклонный", "Контур", "По центру", "Сдвинуть на…"}},
        {"Шрифт", {"Добавить набор", "Удалить набор", "Добавить наборы из файла...", "-", "Просмотр текста..."}},
        {"Палитра",
         {"Чёрным по белому", "Белым по чёрному", "-", "Синим по чёрному", "Красным по чёрному",
          "Голубым по синему"}},
        {"Справка", {"О программе..."}},
    };
    const QList<QAction*> bar = t.w.menuBar()->actions();
    // An assertion and not an expectation: the loop below uses the same index for both lists and
    // would run past the shorter one.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(caption(bar[m]), menus[m].first);
        QStringList items;
        for (QAction* a : bar[m]->menu()->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : caption(a));
            // Undo and redo wait for something to take back, paste for something copied, the
            // recent files for a font opened or saved.
            const bool waits = a->objectName() == "undoAction" || a->objectName() == "redoAction" ||
                               a->objectName() == "pasteAction" || a->objectName() == "recentFilesMenuAction";
            // Separators go through this check as well, and as they wait for nothing they have to
            // be enabled.
            EXPECT_EQ(a->isEnabled(), !waits) << a->text().toStdString();
            // The palette items are marked, the current one checked.
            EXPECT_EQ(a->isCheckable(), bar[m]->menu()->objectName() == "paletteMenu" && !a->isSeparator())
                << a->text().toStdString();
        }
        // The lists are compared whole, so a missing, extra or misplaced item fails, and the
        // message shows both lists.
        EXPECT_EQ(items, menus[m].second);
    }
}

// Each letter reaches one menu, and in a menu one item: with two alike, the letter would only
// move between them.
TEST(MainWindow, EveryMenuAndItemHasAnAcceleratorLetterOfItsOwn)
{
    Window t;
    // Checks one group of items whose letters compete with each other. The list of keys starts
    // empty at each call, so a letter may come back in another menu: "д" chooses "Выделить всё" in
    // one and "Добавить набор" in another.
    const auto letters = [](const QList<QAction*>& items) {
        QList<QKeySequence> keys;
        for (const QAction* a : items) {
            if (a->isSeparator())
                continue;
            // What follows the tab is the list of keys shown beside the item, not part of its
            // caption.
            const QString shown = a->text().section(QLatin1Char('\t'), 0, 0);
            EXPECT_EQ(shown.count(QLatin1Char('&')), 1) << shown.toStdString();
            // The mnemonic is Alt with the letter after the "&", and it is empty if the text marks
            // none. Comparing key sequences instead of characters makes an upper and a lower case
            // letter count as the same one.
            const QKeySequence key = QKeySequence::mnemonic(shown);
            EXPECT_FALSE(key.isEmpty()) << shown.toStdString();
            EXPECT_FALSE(keys.contains(key)) << shown.toStdString();
            // A Cyrillic letter, typed in the Russian layout.
            EXPECT_TRUE(shown.at(shown.indexOf(QLatin1Char('&')) + 1).script() == QChar::Script_Cyrillic)
                << shown.toStdString();
            keys << key;
        }
    };
    // The menu bar is a group of its own, checked before the items inside the menus.
    letters(t.w.menuBar()->actions());
    for (QAction* m : t.w.menuBar()->actions())
        letters(m->menu()->actions());
}

// The item's own keys come first, and the first or all of them show in the menu; the keys the
// desktop gives the same command work as well.
TEST(MainWindow, ItemsHaveTheirKeysAndTheDesktopsStandardOnes)
{
    Window t;
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    const auto ctrlShift = [](Qt::Key key) { return QKeySequence(Qt::CTRL | Qt::SHIFT | key); };
    // One item with the keys it must list first, in this order, and the desktop's standard command
    // that matches it. UnknownKey means that there is no such command; it has no bindings, so the
    // loop over the standard keys then checks nothing.
    struct Row {
        const char* item;
        QList<QKeySequence> own;
        QKeySequence::StandardKey standard;
        QString shownAfterTab;  // empty where the menu shows the first key itself
    } rows[] = {
        {"newFontAction", {ctrl(Qt::Key_N)}, QKeySequence::New, ""},
        {"openFontAction", {ctrl(Qt::Key_O)}, QKeySequence::Open, ""},
        {"saveAction", {ctrl(Qt::Key_S)}, QKeySequence::Save, ""},
        {"saveAsAction", {ctrlShift(Qt::Key_S)}, QKeySequence::SaveAs, ""},
        {"runInEmulatorAction", {QKeySequence(Qt::Key_F9)}, QKeySequence::UnknownKey, ""},
        {"importAction", {ctrl(Qt::Key_I)}, QKeySequence::UnknownKey, ""},
        {"exportAction", {ctrl(Qt::Key_E)}, QKeySequence::UnknownKey, ""},
        {"exitAction", {ctrl(Qt::Key_Q)}, QKeySequence::Quit, ""},
        {"undoAction", {ctrl(Qt::Key_Z)}, QKeySequence::Undo, ""},
        {"redoAction", {ctrl(Qt::Key_Y), ctrlShift(Qt::Key_Z)}, QKeySequence::Redo, "Ctrl+Y; Ctrl+Shift+Z"},
        {"cutAction", {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ctrl(Qt::Key_X)}, QKeySequence::Cut, "Shift+Del; Ctrl+X"},
        {"copyAction", {ctrl(Qt::Key_Insert), ctrl(Qt::Key_C)}, QKeySequence::Copy, "Ctrl+Ins; Ctrl+C"},
        {"pasteAction", {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ctrl(Qt::Key_V)}, QKeySequence::Paste,
         "Shift+Ins; Ctrl+V"},
        {"clearGlyphAction", {QKeySequence(Qt::Key_Delete)}, QKeySequence::Delete, ""},
        {"selectAllAction", {ctrl(Qt::Key_A)}, QKeySequence::SelectAll, ""},
        {"selectCurrentOnlyAction", {QKeySequence(Qt::Key_Escape)}, QKeySequence::Deselect, ""},
        {"textPreviewAction", {ctrl(Qt::Key_P)}, QKeySequence::UnknownKey, ""},
        {"invertAction", {ctrlShift(Qt::Key_I)}, QKeySequence::UnknownKey, ""},
        {"flipLeftRightAction", {ctrlShift(Qt::Key_V)}, QKeySequence::UnknownKey, ""},
        {"flipTopBottomAction", {ctrlShift(Qt::Key_H)}, QKeySequence::UnknownKey, ""},
        {"rotateLeftAction", {ctrlShift(Qt::Key_L)}, QKeySequence::UnknownKey, ""},
        {"rotateRightAction", {ctrlShift(Qt::Key_R)}, QKeySequence::UnknownKey, ""},
        {"scrollUpAction", {ctrl(Qt::Key_8)}, QKeySequence::UnknownKey, ""},
        {"scrollDownAction", {ctrl(Qt::Key_2)}, QKeySequence::UnknownKey, ""},
        {"scrollLeftAction", {ctrl(Qt::Key_4)}, QKeySequence::UnknownKey, ""},
        {"scrollRightAction", {ctrl(Qt::Key_6)}, QKeySequence::UnknownKey, ""},
        {"emboldenAction", {ctrl(Qt::Key_B)}, QKeySequence::Bold, ""},
        {"slantAction", {ctrlShift(Qt::Key_K)}, QKeySequence::UnknownKey, ""},
        {"outlineAction", {ctrlShift(Qt::Key_O)}, QKeySequence::UnknownKey, ""},
        {"centreAction", {ctrlShift(Qt::Key_C)}, QKeySequence::UnknownKey, ""},
        {"shiftAction", {ctrlShift(Qt::Key_M)}, QKeySequence::UnknownKey, ""},
    };
    // Collects keys over the whole table, since two items that share a key make it ambiguous in Qt
    // and the press then triggers neither.
    QList<QKeySequence> taken;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        const QList<QKeySequence> keys = t.item(r.item)->shortcuts();
        // Only the start of the list is compared. What the platform adds after the item's own keys
        // differs from desktop to desktop.
        EXPECT_EQ(keys.mid(0, r.own.size()), r.own);
        for (const QKeySequence& standard : QKeySequence::keyBindings(r.standard))
            EXPECT_TRUE(keys.contains(standard)) << standard.toString().toStdString();
        // Takes everything after the first tab, which is empty when the text has no tab. Qt
        // displays only the first shortcut by itself, so items that show two, such as "Ctrl+Y;
        // Ctrl+Shift+Z", carry them in their text.
        EXPECT_EQ(t.item(r.item)->text().section(QLatin1Char('\t'), 1), r.shownAfterTab);
        for (const QKeySequence& key : keys) {
            EXPECT_FALSE(taken.contains(key)) << key.toString().toStdString();  // one item a key
            // Added key by key, so a key listed twice for the same item fails too. That can happen
            // when a standard key repeats one of the item's own.
            taken << key;
        }
    }
}

namespace {

// What an item leaves behind that shows it ran, read from a window started afresh.
struct Effect {
    // The object name of the action. It is also the key by which effectOf finds the entry.
    const char* item;
    // Brings the window to a state in which the command has something to change; nullptr where a
    // fresh window will do.
    std::function<void(Window&)> prepare;
    // Must be false in the prepared window before the command runs. runs() does not check that, so
    // a condition that holds beforehand would let a dead item pass.
    std::function<bool(Window&)> ran;
};

// Cells are indexed column first, then row, from the top left corner. A cell at (0, 0) scrolled
// right is therefore [1][0] and scrolled down is [0][1], while up and left wrap round to [0][7]
// and [7][0]. Centring moves one column from 0 to 3, as (8 - 1) / 2 = 3, and leaves it in row 0.
// Commands that open a dialog are recognised by the call the fake recorded, by its mode or its
// title.
const Effect effects[] = {
    {"newFontAction", [](Window& t) { showStored(t.e, 0, 9); }, [](Window& t) { return t.e.session.currentCharacter() == 1; }},
    {"openFontAction", nullptr, [](Window& t) { return t.dialogs.fileDialogCalls.size() == 1 && t.dialogs.fileDialogCalls[0].mode == FileDialogMode::open; }},
    {"saveAction", nullptr, [](Window& t) { return t.dialogs.fileDialogCalls.size() == 1 && t.dialogs.fileDialogCalls[0].mode == FileDialogMode::save; }},
    {"saveAsAction", [](Window& t) { t.e.document.filePath = "/app/a.gly"; },
     [](Window& t) { return t.dialogs.fileDialogCalls.size() == 1 && t.dialogs.fileDialogCalls[0].mode == FileDialogMode::save; }},
    {"exportTapeAction", nullptr, [](Window& t) { return t.dialogs.tapeDialogCalls == 1; }},
    {"runInEmulatorAction", [](Window& t) { t.launcher.installed = {"/usr/bin/fuse-sdl"}; },
     [](Window& t) { return t.launcher.started.size() == 1 && t.launcher.started[0].program == "/usr/bin/fuse-sdl"; }},
    {"importAction", nullptr, [](Window& t) { return t.dialogs.fileDialogCalls.size() == 1 && t.dialogs.fileDialogCalls[0].title == "Импортировать файл"; }},
    {"exportAction", nullptr, [](Window& t) { return t.dialogs.fileDialogCalls.size() == 1 && t.dialogs.fileDialogCalls[0].title == "Экспортировать шрифт"; }},
    {"addSetsFromFileAction", nullptr, [](Window& t) { return t.dialogs.fileDialogCalls.size() == 1 && t.dialogs.fileDialogCalls[0].title == "Добавить наборы из файла"; }},
    {"exitAction", nullptr, [](Window& t) { return !t.w.isVisible(); }},
    {"cutAction", [](Window& t) { setOnGrid(t.e, 0, 0); },
     [](Window& t) { return !t.e.session.clipboard().empty() && t.e.session.clipboard().at(0)[0][0] == 1 && t.e.session.editedGlyph()[0][0] == 0; }},
    {"copyAction", [](Window& t) { setOnGrid(t.e, 0, 0); },
     [](Window& t) { return !t.e.session.clipboard().empty() && t.e.session.clipboard().at(0)[0][0] == 1 && t.e.session.editedGlyph()[0][0] == 1; }},
    {"pasteAction",
     [](Window& t) {
         // The cell is painted, copied and then emptied again, so only a paste can bring it back.
         setOnGrid(t.e, 0, 0);
         t.e.session.copy();
         setOnGrid(t.e, 0, 0, 0);
     },
     [](Window& t) { return t.e.session.editedGlyph()[0][0] == 1; }},
    {"clearGlyphAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[0][0] == 0; }},
    {"selectAllAction", nullptr, [](Window& t) { return t.e.session.selection().count() == 96; }},
    {"selectCurrentOnlyAction", [](Window& t) { t.e.session.selectAll(); }, [](Window& t) { return t.e.session.selection().count() == 1; }},
    {"copyToSetAction", nullptr, [](Window& t) { return t.dialogs.numberQuestions.size() == 1 && t.dialogs.numberQuestions[0].title == "Копировать в набор"; }},
    {"emboldenAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[1][0] == 1; }},
    {"slantAction", [](Window& t) { setOnGrid(t.e, 3, 0); }, [](Window& t) { return t.e.session.editedGlyph()[4][0] == 1; }},
    {"outlineAction", [](Window& t) { setOnGrid(t.e, 3, 3); }, [](Window& t) { return t.e.session.editedGlyph()[2][2] == 1 && t.e.session.editedGlyph()[3][3] == 0; }},
    {"centreAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[3][0] == 1; }},
    {"shiftAction", nullptr, [](Window& t) { return t.dialogs.numberQuestions.size() == 1 && t.dialogs.numberQuestions[0].title == "Сдвиг"; }},
    {"invertAction", nullptr, [](Window& t) { return t.e.session.editedGlyph()[3][3] == 1; }},
    {"flipLeftRightAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[7][0] == 1; }},
    {"flipTopBottomAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[0][7] == 1; }},
    {"rotateLeftAction", [](Window& t) { setOnGrid(t.e, 7, 0); }, [](Window& t) { return t.e.session.editedGlyph()[0][0] == 1; }},
    {"rotateRightAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[7][0] == 1; }},
    {"scrollUpAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[0][7] == 1; }},
    {"scrollDownAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[0][1] == 1; }},
    {"scrollLeftAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[7][0] == 1; }},
    {"scrollRightAction", [](Window& t) { setOnGrid(t.e, 0, 0); }, [](Window& t) { return t.e.session.editedGlyph()[1][0] == 1; }},
    {"addSetAction", nullptr, [](Window& t) { return t.e.document.font.lastSet() == 1 && t.e.session.currentSet() == 1; }},
    {"deleteSetAction", nullptr, [](Window& t) { return t.dialogs.boxes.size() == 1 && t.dialogs.boxes[0].title == "Удаление"; }},
    {"blackOnWhiteAction", [](Window& t) { t.e.session.choosePalette(PaletteChoice::whiteOnBlack); }, [](Window& t) { return t.e.session.colours().ink == 0 && t.e.session.colours().paper == 15; }},
    {"whiteOnBlackAction", nullptr, [](Window& t) { return t.e.session.colours().ink == 15 && t.e.session.colours().paper == 0; }},
    {"blueOnBlackAction", nullptr, [](Window& t) { return t.e.session.colours().ink == 9 && t.e.session.colours().paper == 0; }},
    {"redOnBlackAction", nullptr, [](Window& t) { return t.e.session.colours().ink == 12 && t.e.session.colours().paper == 0; }},
    {"cyanOnBlueAction", nullptr, [](Window& t) { return t.e.session.colours().ink == 11 && t.e.session.colours().paper == 9; }},
    {"textPreviewAction", nullptr, [](Window& t) { auto* p = t.w.findChild<QWidget*>("previewWindow"); return p && p->isVisible(); }},
    {"aboutAction", nullptr, [](Window& t) { return t.dialogs.boxes.size() == 1 && t.dialogs.boxes[0].title.empty(); }},
};

// Finds the entry for an item. The names are compared as std::string because comparing two char
// pointers would compare addresses. The reference stays valid, since the table lives as long as
// the program.
const Effect& effectOf(const char* item)
{
    for (const Effect& e : effects)
        if (std::string(e.item) == item)
            return e;
    // A name without an entry is a mistake in a test's own table. Throwing makes GoogleTest report
    // the name, where a false result would look like a command that failed to run.
    throw std::logic_error(item);
}

// Opens a new window, prepares it for the item, performs the action and tells whether the item's
// effect is there. The action decides the route, a trigger, a key, a letter or a click, while the
// check stays the same for them all.
bool runs(const char* item, const std::function<void(Window&)>& action)
{
    // A window of its own for each call, so dialogs recorded or cells painted for one item cannot
    // satisfy the check of another.
    Window t;
    const Effect& e = effectOf(item);
    // An entry given as nullptr holds an empty std::function, and calling that would throw.
    if (e.prepare)
        e.prepare(t);
    action(t);
    return e.ran(t);
}

}  // namespace

TEST(MainWindow, EveryMenuItemReachesItsOperation)
{
    // Walks the table itself, so an entry added to effects is tested here without further work.
    for (const Effect& e : effects)
        EXPECT_TRUE(runs(e.item, [&](Window& t) { t.item(e.item)->trigger(); })) << e.item;
}

TEST(MainWindow, EveryShortcutRunsItsItem)
{
    // An item with two keys has two rows, as cut, copy and paste do, since each key has to work
    // and not just be listed. The combinations are written out and not read from the actions, so a
    // changed shortcut fails here.
    const std::pair<const char*, QKeyCombination> keys[] = {
        {"newFontAction", Qt::CTRL | Qt::Key_N},      {"openFontAction", Qt::CTRL | Qt::Key_O},
        {"saveAction", Qt::CTRL | Qt::Key_S},     {"cutAction", Qt::SHIFT | Qt::Key_Delete},
        {"copyAction", Qt::CTRL | Qt::Key_Insert},    {"pasteAction", Qt::SHIFT | Qt::Key_Insert},
        {"clearGlyphAction", QKeyCombination(Qt::Key_Delete)}, {"textPreviewAction", Qt::CTRL | Qt::Key_P},
        {"importAction", Qt::CTRL | Qt::Key_I},   {"exportAction", Qt::CTRL | Qt::Key_E},
        {"cutAction", Qt::CTRL | Qt::Key_X},      {"copyAction", Qt::CTRL | Qt::Key_C},
        {"pasteAction", Qt::CTRL | Qt::Key_V},    {"selectAllAction", Qt::CTRL | Qt::Key_A},
        {"selectCurrentOnlyAction", QKeyCombination(Qt::Key_Escape)},
        {"saveAsAction", Qt::CTRL | Qt::SHIFT | Qt::Key_S}, {"exitAction", Qt::CTRL | Qt::Key_Q},
        {"invertAction", Qt::CTRL | Qt::SHIFT | Qt::Key_I}, {"flipLeftRightAction", Qt::CTRL | Qt::SHIFT | Qt::Key_V},
        {"flipTopBottomAction", Qt::CTRL | Qt::SHIFT | Qt::Key_H}, {"rotateLeftAction", Qt::CTRL | Qt::SHIFT | Qt::Key_L},
        {"rotateRightAction", Qt::CTRL | Qt::SHIFT | Qt::Key_R}, {"scrollUpAction", Qt::CTRL | Qt::Key_8},
        {"scrollDownAction", Qt::CTRL | Qt::Key_2}, {"scrollLeftAction", Qt::CTRL | Qt::Key_4},
        {"scrollRightAction", Qt::CTRL | Qt::Key_6}, {"emboldenAction", Qt::CTRL | Qt::Key_B},
        {"slantAction", Qt::CTRL | Qt::SHIFT | Qt::Key_K}, {"outlineAction", Qt::CTRL | Qt::SHIFT | Qt::Key_O},
        {"centreAction", Qt::CTRL | Qt::SHIFT | Qt::Key_C}, {"shiftAction", Qt::CTRL | Qt::SHIFT | Qt::Key_M},
        // The scrolls from the numeric keypad's arrows too.
        {"scrollUpAction", QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_8)},
        {"scrollDownAction", QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_2)},
        {"scrollLeftAction", QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_4)},
        {"scrollRightAction", QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_6)},
    };
    for (const auto& [item, key] : keys)
        EXPECT_TRUE(runs(item, [key](Window& t) {
            // The grid has the focus, as while drawing, so these keys have to reach their items
            // from there.
            t.grid()->setFocus();
            QTest::keyClick(&t.w, key.key(), key.keyboardModifiers());
        })) << item;
}

namespace {

// Alt and a Cyrillic letter, as the Russian layout types it; QTest's keyClick knows only Latin letters.
void pressAltAnd(QWidget* target, char16_t letter)
{
    // For a letter Qt's key code is the Unicode value of its upper case form, so "ф", U+0444, is
    // sent as key U+0424. The text of the event keeps the letter as it was typed.
    const QChar key = QChar(letter).toUpper();
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key.unicode()), QString(QChar(letter)), Qt::AltModifier);
}

// The same event without Alt: once a menu is open, the letter alone chooses an item.
void pressLetter(QWidget* target, char16_t letter)
{
    const QChar key = QChar(letter).toUpper();
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key.unicode()), QString(QChar(letter)), Qt::NoModifier);
}

}  // namespace

TEST(MainWindow, AltAndTheAcceleratorLetterOpensEachMenu)
{
    const std::pair<const char*, char16_t> menus[] = {
        {"fileMenu", u'ф'}, {"editMenu", u'п'},    {"toolsMenu", u'и'},
        {"fontMenu", u'ш'}, {"paletteMenu", u'а'}, {"helpMenu", u'с'},
    };
    for (const auto& [name, letter] : menus) {
        SCOPED_TRACE(name);
        // A new window for each letter, because a menu left open would take the next key press
        // itself.
        Window t;
        t.grid()->setFocus();
        pressAltAnd(t.grid(), letter);
        auto* menu = t.find<QMenu>(name);
        EXPECT_TRUE(menu->isVisible());
        // Being visible is not enough: the menu must also be the active popup, the one that
        // receives the keys that follow.
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
    }
}

TEST(MainWindow, F10OpensTheFirstMenuAndTheArrowsTheOthers)
{
    Window t;
    t.grid()->setFocus();
    QTest::keyClick(t.grid(), Qt::Key_F10);
    EXPECT_TRUE(t.find<QMenu>("fileMenu")->isVisible());
    // With a menu open the keys go to the popup, so the arrow is sent there and not to the grid.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    EXPECT_TRUE(t.find<QMenu>("editMenu")->isVisible());
    // Moving along the bar closes the menu it leaves, so no two stay open together.
    EXPECT_FALSE(t.find<QMenu>("fileMenu")->isVisible());
}

// The menu opened by its letter, then the item's letter typed.
TEST(MainWindow, AMenuAndItsItemAreChosenByTheirLetters)
{
    // The letter of a menu, the letter of an item in it, and the name of the effect expected. Some
    // letters appear in both roles or in two menus, such as "с", which opens the help menu but
    // chooses "Сдвинуть на…" among the tools.
    struct Case {
        char16_t menu, item;
        const char* runs;
    } cases[] = {
        {u'ф', u'в', "exitAction"},       {u'п', u'д', "selectAllAction"},  {u'и', u'ж', "emboldenAction"},
        {u'ш', u'д', "addSetAction"},     {u'а', u'к', "redOnBlackAction"}, {u'с', u'о', "aboutAction"},
        {u'и', u'с', "shiftAction"},      {u'ф', u'к', "saveAsAction"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(runs(c.runs, [&c](Window& t) {
            t.grid()->setFocus();
            pressAltAnd(t.grid(), c.menu);
            // An ASSERT returns only from this lambda. It keeps pressLetter from getting a null
            // widget; runs() then still evaluates the effect, so the outer expectation can fail as
            // well.
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            pressLetter(QApplication::activePopupWidget(), c.item);
        })) << c.runs;
}

// The Palette menu marks the scheme in use; a new font starts in black on white again.
TEST(MainWindow, ThePaletteMenuChecksTheSchemeInUse)
{
    Window t;
    const char* const items[] = {"blackOnWhiteAction", "whiteOnBlackAction", "blueOnBlackAction", "redOnBlackAction",
                                 "cyanOnBlueAction"};
    // Returns the names of all checked items, so comparing with a list of one name also proves
    // that the other four are unchecked.
    const auto checked = [&t, &items] {
        QStringList names;
        for (const char* item : items)
            if (t.item(item)->isChecked())
                names << item;
        return names;
    };
    EXPECT_EQ(checked(), QStringList{"blackOnWhiteAction"});
    // White on black is chosen twice in a row on purpose. A plain checkable action would switch
    // its mark off at the second trigger, but the scheme in use has to stay marked.
    for (const char* item : {"cyanOnBlueAction", "whiteOnBlackAction", "whiteOnBlackAction", "redOnBlackAction"}) {
        t.item(item)->trigger();
        EXPECT_EQ(checked(), QStringList{item});
    }
    t.item("newFontAction")->trigger();
    // The paper was 0 under red on black, so 15 shows that the session's colours were reset and
    // not only the mark in the menu.
    EXPECT_EQ(t.e.session.colours().paper, 15);
    EXPECT_EQ(checked(), QStringList{"blackOnWhiteAction"});
}

namespace {

// Each toolbar button with the menu action it stands for. Both tests below walk this list, and the
// action's name has to be found in effects too.
const std::pair<const char*, const char*> toolbarItems[] = {
    {"newFontToolButton", "newFontAction"}, {"openFontToolButton", "openFontAction"},
    {"saveFontToolButton", "saveAction"},   {"cutToolButton", "cutAction"},
    {"copyToolButton", "copyAction"},       {"pasteToolButton", "pasteAction"},
};

}  // namespace

TEST(MainWindow, ToolbarButtonsDoWhatTheirItemsDo)
{
    // The item's own effect is used as the check, with a mouse click in place of the trigger. For
    // paste the preparation also fills the clipboard, without which the button would be disabled.
    for (const auto& [button, item] : toolbarItems)
        EXPECT_TRUE(runs(item, [button](Window& t) { QTest::mouseClick(t.button(button), Qt::LeftButton); })) << button;
}

// A button runs its menu item itself, and is enabled and titled as the item is.
TEST(MainWindow, ToolbarButtonsFollowTheirItems)
{
    Window t;
    t.e.session.copy();  // paste too starts enabled
    for (const auto& [name, item] : toolbarItems) {
        SCOPED_TRACE(name);
        QPushButton* button = t.button(name);
        QAction* action = t.item(item);
        EXPECT_EQ(button->toolTip(), caption(action));  // the dots of "Открыть шрифт..." kept
        // The spy listens to the action and not to the button, so the count shows that the click
        // went through the menu item. It is made anew for each pair and starts at zero.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(triggered.count(), 1);
        action->setEnabled(false);
        EXPECT_FALSE(button->isEnabled());
        // A disabled button swallows the click, so the count below has to stay at 1.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(triggered.count(), 1);
        // Enabled again to see that the button follows in both directions and not only when the
        // action is switched off.
        action->setEnabled(true);
        EXPECT_TRUE(button->isEnabled());
        // Changed after the window was built: a button that had merely copied the text at the
        // start would keep the old one.
        action->setToolTip(QStringLiteral("Другое"));
        EXPECT_EQ(button->toolTip(), QStringLiteral("Другое"));
    }
}

TEST(MainWindow, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    Window t;
    makeUnsaved(t.e);
    // The answer has to be in place before close(), because the question is asked and answered
    // inside that call.
    t.dialogs.answers = {Answer::cancel};
    t.w.close();
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(t.dialogs.boxes[0].text, "Сохранить изменения?");
    EXPECT_EQ(t.dialogs.boxes[0].title, "Выход");
    // Cancel refuses the close, so the same window can be closed again below.
    EXPECT_TRUE(t.w.isVisible());

    t.dialogs.answers = {Answer::no};
    t.w.close();
    EXPECT_FALSE(t.w.isVisible());
    // No means that the changes are dropped: the window goes, and nothing was written to the fake
    // file system.
    EXPECT_TRUE(t.files.files.empty());
}

namespace {

// Records what the window asks of the session manager, in order.
struct FakeSessionEnd : SessionEndRequest {
    // Set to false to play a session manager that does not let programs ask the user anything.
    bool interaction = true;
    std::vector<std::string> calls;
    bool allowsInteraction() override { return interaction; }
    void cancel() override { calls.push_back("cancel"); }
    void release() override { calls.push_back("release"); }
};

}  // namespace

TEST(MainWindow, SessionEndCancelledAtTheQuestionTellsTheManagerBeforeReleasing)
{
    Window t;
    makeUnsaved(t.e);
    t.dialogs.answers = {Answer::cancel};
    FakeSessionEnd end;
    t.w.answerSessionEnd(end);
    // The whole list is compared, so the order counts and no further call may slip in. Release
    // gives up the turn to talk to the user, so the cancellation has to be told before it.
    EXPECT_EQ(end.calls, (std::vector<std::string>{"cancel", "release"}));
    EXPECT_TRUE(t.w.isVisible());
}

// After No at a session end that another program then cancelled, Exit closed without asking.
TEST(MainWindow, SessionEndCancelledElsewhereAsksAgainAtTheNextExit)
{
    Window t;
    makeUnsaved(t.e);
    t.dialogs.answers = {Answer::no};
    FakeSessionEnd end;
    t.w.answerSessionEnd(end);
    // No lets the session end, so there is a release but no cancel.
    EXPECT_EQ(end.calls, std::vector<std::string>{"release"});
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);

    // This key press is what separates the two cases: without it the answer still holds and
    // close() asks nothing, as the next test shows.
    QTest::keyClick(&t.w, Qt::Key_Right);  // the user goes on working: the session did not end
    t.dialogs.answers = {Answer::cancel};
    t.w.close();
    // The count covers the whole test: one question at the session end and a second one at the
    // exit.
    EXPECT_EQ(t.dialogs.boxes.size(), 2u);
    EXPECT_TRUE(t.w.isVisible());
}

TEST(MainWindow, SessionEndAnsweredClosesWithoutASecondQuestion)
{
    Window t;
    makeUnsaved(t.e);
    t.dialogs.answers = {Answer::no};
    FakeSessionEnd end;
    // The No given here has to carry over to the close() that follows, with no key pressed in
    // between.
    t.w.answerSessionEnd(end);
    t.w.close();
    EXPECT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_FALSE(t.w.isVisible());

    Window quiet;  // without interaction nothing is asked
    makeUnsaved(quiet.e);
    FakeSessionEnd silent;
    silent.interaction = false;
    quiet.w.answerSessionEnd(silent);
    // With no question there was no turn to talk to the user, so there is nothing to release, and
    // unsaved changes alone do not cancel the session's end.
    EXPECT_TRUE(silent.calls.empty());
    EXPECT_TRUE(quiet.dialogs.boxes.empty());
}

// "Вставить" waited for nothing: with nothing cut or copied it wiped the glyph.
TEST(MainWindow, PasteWaitsUntilSomethingIsCopiedOrCut)
{
    Window t;
    // Gives the glyph filled cells, so a paste from an empty clipboard could not wipe it without
    // being noticed.
    t.e.session.invert();
    const Glyph shown = t.e.session.editedGlyph();
    EXPECT_FALSE(t.item("pasteAction")->isEnabled());
    EXPECT_FALSE(t.button("pasteToolButton")->isEnabled());
    // The shortcut is tried as well as the two enabled states, since it is another way to the same
    // command.
    QTest::keyClick(&t.w, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(t.e.session.editedGlyph(), shown);
    t.button("copyToolButton")->click();
    EXPECT_TRUE(t.item("pasteAction")->isEnabled());
    EXPECT_TRUE(t.button("pasteToolButton")->isEnabled());
    // The inverted glyph counts as a change, so making a new font asks about it first.
    t.dialogs.answers = {Answer::no};
    t.item("newFontAction")->trigger();
    // The loaded answer was used up, which proves that the question came and the command went on
    // past it.
    EXPECT_TRUE(t.dialogs.answers.empty());
    EXPECT_TRUE(t.item("pasteAction")->isEnabled());  // the clipboard outlives the font
}

// A cell painted and Ctrl+S: the file holds the cell, the title and the exit question agree.
TEST(MainWindow, CtrlSSavesTheGlyphPaintedOnTheGrid)
{
    Window t;
    // With a path already set, saving writes straight to it and does not open the file dialog.
    t.e.document.filePath = "/fonts/a.gly";
    // The grid is 256 pixels wide for 8 cells, so a cell is 32 pixels. The click lands at (101,
    // 69), 5 pixels inside column 3, which starts at 96, and row 2, which starts at 64.
    QTest::mouseClick(t.grid(), Qt::LeftButton, {}, QPoint(3 * 32 + 5, 2 * 32 + 5));
    EXPECT_EQ(t.shownTitle(), QStringLiteral("a.gly* — Rastrel"));
    // No step here stores the glyph by hand, so saving has to bring the painted cell into the font
    // as well.
    QTest::keyClick(&t.w, Qt::Key_S, Qt::ControlModifier);
    // Asserted first, because operator[] on the next line would quietly create an empty entry for
    // a missing file.
    ASSERT_TRUE(t.files.files.count("/fonts/a.gly"));
    // The offset is 1 + 64 + 24 + 2 = 91: one byte at the front, 64 bytes for the character before
    // "!", three columns of 8 bytes and two rows down the next one.
    EXPECT_EQ(t.files.files["/fonts/a.gly"].at(1 + 64 * 1 + 8 * 3 + 2), 1);  // character "!", cell (3, 2)
    EXPECT_EQ(t.shownTitle(), QStringLiteral("a.gly — Rastrel"));
    // No answer is loaded, as the saved font must close without a question.
    t.w.close();
    EXPECT_TRUE(t.dialogs.boxes.empty());
    EXPECT_FALSE(t.w.isVisible());
}
