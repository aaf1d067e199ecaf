/*
 * Drives the main window through its real Qt widgets and checks what a user meets: fixed size,
 * control positions, Tab order, keys that must do nothing, the about box and the menus. Each test
 * builds its own window on scripted dialogs and in-memory files, so no state passes from one test
 * to the next. Input goes in as key clicks, resizes and triggered actions. The results are read
 * back from the widgets, from the editor's data, or from the boxes and calls that the scripted
 * dialogs recorded.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "fakes.h"
#include "ui/form1.h"
#include "ui/picturebox.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Member order matters: the form is built from dialogs and files, so both must be declared before
// it and outlive it, and the editor reference can be bound only once the form exists.
struct Window {
    ScriptedDialogs dialogs;
    MemFiles files;
    Form1 w{dialogs, files};
    Editor& e = w.editor();
    Window()
    {
        w.show();
        // A constructor cannot hold an ASSERT, which returns from the function, so a window that
        // never appears is recorded as a failure and the test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

}  // namespace

TEST(MainWindow, HasAFixedSizeAndNoMaximiseButton)
{
    Window t;
    const Qt::WindowFlags flags = t.w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what pin the window; the flags above only take the
    // button away.
    EXPECT_EQ(t.w.minimumSize(), t.w.maximumSize());
    EXPECT_EQ(t.w.centralWidget()->size(), QSize(772, 363));
    // Qt clamps a resize to the minimum and maximum size, so asking for 900 x 600 must leave the
    // central area at 772 x 363.
    t.w.resize(900, 600);
    EXPECT_EQ(t.w.centralWidget()->size(), QSize(772, 363));
}

TEST(MainWindow, EveryControlStandsWhereTheLayoutPutsIt)
{
    Window t;
    // Each row is x, y, width, height. The numbers must fit the 772 x 363 area: P starts at y 104,
    // below PP, which ends at 24 + 76 = 100, and ends at 104 + 256 = 360.
    struct Row {
        QWidget* control;
        QRect geometry;  // in pixels, inside the window's client area
        QString caption;
        bool enabled;
    } rows[] = {
        {t.w.Command1[0], {0, 0, 24, 24}, "", true},
        {t.w.Command1[1], {32, 0, 24, 24}, "", true},
        {t.w.Command1[2], {56, 0, 24, 24}, "", true},
        {t.w.Command1[3], {88, 0, 24, 24}, "", true},
        {t.w.Command1[4], {112, 0, 24, 24}, "", true},
        {t.w.Command1[5], {136, 0, 24, 24}, "", true},
        {t.w.PP, {0, 24, 772, 76}, "", true},
        {t.w.P, {256, 104, 256, 256}, "", true},
        {t.w.Label1, {32, 152, 41, 17}, "Шрифт:", true},
        {t.w.Label2, {80, 152, 65, 25}, "0", true},
        {t.w.Command9, {152, 152, 24, 24}, "-", true},
        {t.w.Command8, {176, 152, 24, 24}, "+", true},
        {t.w.Command2, {24, 184, 104, 24}, "Добавить", false},
        {t.w.Command3, {128, 184, 104, 24}, "Удалить", false},
        {t.w.Label3, {32, 272, 41, 17}, "Символ:", true},
        {t.w.Label4[0], {80, 272, 33, 25}, "33", true},
        {t.w.Label4[1], {112, 272, 32, 25}, "!", true},
        {t.w.Command5, {152, 273, 24, 24}, "-", true},
        {t.w.Command6, {176, 273, 24, 24}, "+", true},
        {t.w.Check1, {520, 120, 169, 25}, "Не заменять редактируемый символ новым выбором", true},
        {t.w.Check2, {520, 152, 185, 17}, "Автоматическое сохранение", true},
        {t.w.Command4, {520, 176, 137, 25}, "Сохранить", true},
        {t.w.Command7, {520, 208, 137, 25}, "Вернуть как было", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control->objectName().toStdString());
        EXPECT_EQ(r.control->geometry(), r.geometry);
        EXPECT_EQ(r.control->isEnabled(), r.enabled);
        // The caption is compared only where the control turns out to be a button or a label; for
        // any other control the empty string in its row is not checked.
        if (auto* b = qobject_cast<QAbstractButton*>(r.control))
            EXPECT_EQ(b->text(), r.caption);
        if (auto* l = qobject_cast<QLabel*>(r.control))
            EXPECT_EQ(l->text(), r.caption);
    }
    for (QLabel* l : {t.w.Label2, t.w.Label4[0], t.w.Label4[1]}) {
        EXPECT_TRUE(l->font().bold());
        EXPECT_EQ(l->font().pointSize(), 12);
        // Alignment is a set of flags, so one bit is tested and the vertical alignment is left
        // open.
        EXPECT_TRUE(l->alignment() & Qt::AlignHCenter);
    }
    EXPECT_TRUE(t.w.Label1->alignment() & Qt::AlignRight);
    EXPECT_TRUE(t.w.Label3->alignment() & Qt::AlignRight);
}

TEST(MainWindow, TabMovesThroughTheControlsInOrder)
{
    Window t;
    QWidget* const order[] = {t.w.Command1[0], t.w.Command1[1], t.w.Command1[2], t.w.P,
                              t.w.PP,          t.w.Command4,    t.w.Check1,      t.w.Check2,
                              t.w.Command5,    t.w.Command6,    t.w.Command7,    t.w.Command8,
                              t.w.Command9,    t.w.Command1[3], t.w.Command1[4], t.w.Command1[5]};
    t.w.activateWindow();
    // Without an active window the application has no focus widget, and the key clicks below would
    // have no target, so the test stops here on failure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w));
    order[0]->setFocus();
    // The disabled Добавить and Удалить are passed over; the order wraps round.
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        // The key goes to whichever control holds the focus now, so each step starts from where
        // the last one really ended. With 16 entries, step 16 expects order[16 % 16], the first
        // control again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % std::size(order)]) << i;
    }
}

TEST(MainWindow, EnterAndEscapeStartNoCommand)
{
    Window t;
    // Makes the edited glyph differ from the stored font, so that a command started by accident
    // shows: storing the edit would put 1 into fontdata, and dropping it would clear editbuf.
    t.e.editbuf[1][1] = 1;
    for (QWidget* focus : {static_cast<QWidget*>(t.w.P), static_cast<QWidget*>(t.w.Check2)}) {
        focus->setFocus();
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(&t.w, static_cast<Qt::Key>(key));
    }
    EXPECT_FALSE(t.e.changed);
    EXPECT_EQ(t.e.fontdata[0][1][1][1], 0);
    EXPECT_EQ(t.e.editbuf[1][1], 1);
    EXPECT_TRUE(t.dialogs.boxes.empty());
    EXPECT_TRUE(t.dialogs.dialogcalls.empty());
    EXPECT_TRUE(t.w.isVisible());
}

TEST(MainWindow, AboutNamesTheProgramAndItsVersion)
{
    Window t;
    t.w.findChild<QAction*>("about")->trigger();
    // The box is read by index next, so the test must stop if none was recorded.
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    const ShownBox& box = t.dialogs.boxes[0];
    EXPECT_NE(box.text.find("Rastrel"), std::string::npos);
    EXPECT_NE(box.text.find("v1.0"), std::string::npos);
    EXPECT_EQ(box.buttons, Buttons::ok);
    EXPECT_EQ(box.icon, Icon::none);
    EXPECT_EQ(box.title, "");  // the box then carries the program's title
    EXPECT_FALSE(t.e.changed);
}

TEST(MainWindow, MenuBarHasTheMenusItemsAndSeparatorsInOrder)
{
    Window t;
    // A "-" stands for a separator, so one list comparison covers captions, order and grouping;
    // the first menu, for example, gives nine entries, six items and three separators.
    const std::vector<std::pair<QString, QStringList>> menus = {
        {"Файл",
         {"Новый шрифт", "Открыть шрифт...", "-", "Сохранить шрифт", "Сохранить шрифт как...", "-",
          "Преобразовать в TAP", "-", "Выход"}},
        {"Правка", {"Вырезать", "Копировать", "Вставить", "-", "Удалить"}},
        {"Инструменты",
         {"Инвертировать", "-", "Вертикальное зеркало", "Горизонтальное зеркало", "-", "Поворот влево",
          "Поворот вправо", "-", "Скролл вверх", "Скролл вниз", "Скролл влево", "Скролл вправо"}},
        {"Шрифт", {"Добавить набор", "Удалить набор"}},
        {"Палитра",
         {"Чёрным по белому", "Белым по чёрному", "-", "Синим по чёрному", "Красным по чёрному",
          "Голубым по синему"}},
        {"Справка", {"О программе..."}},
    };
    const QList<QAction*> bar = t.w.menuBar()->actions();
    // Guards the indexing below, which walks both lists by the same position.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar[m]->text(), menus[m].first);
        QStringList items;
        for (QAction* a : bar[m]->menu()->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            EXPECT_TRUE(a->isEnabled());
            EXPECT_FALSE(a->isCheckable());
        }
        EXPECT_EQ(items, menus[m].second);
    }
    // Actions are looked up by object name, not caption. Cut and delete share the Delete key and
    // differ only by Shift, so the whole key sequence is compared.
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"filenew", QKeySequence(Qt::CTRL | Qt::Key_N)},      {"fileopen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"filesave", QKeySequence(Qt::CTRL | Qt::Key_S)},     {"cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"copy", QKeySequence(Qt::CTRL | Qt::Key_Insert)},    {"insert", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"delete", QKeySequence(Qt::Key_Delete)},
    };
    for (const auto& [name, keys] : shortcuts)
        EXPECT_EQ(t.w.findChild<QAction*>(name)->shortcut(), keys) << name;
}
