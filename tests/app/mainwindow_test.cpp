#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <stdexcept>

#include "window.h"

using namespace rastrel;
using namespace rastrel::testing;

TEST(MainWindow, HasAFixedSizeAndNoMaximiseButton)
{
    Window t;
    const Qt::WindowFlags flags = t.w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(t.w.minimumSize(), t.w.maximumSize());
    EXPECT_EQ(t.w.centralWidget()->size(), QSize(772, 363));
    t.w.resize(900, 600);
    EXPECT_EQ(t.w.centralWidget()->size(), QSize(772, 363));
}

TEST(MainWindow, FirstShowsCentredOnTheScreen)
{
    Window t;
    const QPoint offset = t.w.frameGeometry().center() - t.w.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST(MainWindow, EveryControlStandsWhereTheLayoutPutsIt)
{
    Window t;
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
        if (auto* b = qobject_cast<QAbstractButton*>(r.control))
            EXPECT_EQ(b->text(), r.caption);
        if (auto* l = qobject_cast<QLabel*>(r.control))
            EXPECT_EQ(l->text(), r.caption);
    }
    for (QLabel* l : {t.w.Label2, t.w.Label4[0], t.w.Label4[1]}) {
        EXPECT_TRUE(l->font().bold());
        EXPECT_LE(l->font().pointSize(), 12);
        EXPECT_GE(l->font().pointSize(), 10);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(QStringLiteral("127")), t.w.Label4[0]->contentsRect().width() - 2);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w));
    order[0]->setFocus();
    // The disabled Добавить and Удалить are passed over; the order wraps round.
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % std::size(order)]) << i;
    }
}

TEST(MainWindow, EnterAndEscapeStartNoCommand)
{
    Window t;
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
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"filenew", QKeySequence(Qt::CTRL | Qt::Key_N)},      {"fileopen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"filesave", QKeySequence(Qt::CTRL | Qt::Key_S)},     {"cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"copy", QKeySequence(Qt::CTRL | Qt::Key_Insert)},    {"insert", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"delete", QKeySequence(Qt::Key_Delete)},
    };
    for (const auto& [name, keys] : shortcuts)
        EXPECT_EQ(t.w.findChild<QAction*>(name)->shortcut(), keys) << name;
}

namespace {

// What an item leaves behind that shows it ran, read from a window started afresh.
struct Effect {
    const char* item;
    std::function<void(Window&)> prepare;
    std::function<bool(Window&)> ran;
};

const Effect effects[] = {
    {"filenew", [](Window& t) { t.e.curchar = 9; }, [](Window& t) { return t.e.curchar == 1; }},
    {"fileopen", nullptr, [](Window& t) { return t.dialogs.dialogcalls.size() == 1 && t.dialogs.dialogcalls[0].mode == openmode; }},
    {"filesave", nullptr, [](Window& t) { return t.dialogs.dialogcalls.size() == 1 && t.dialogs.dialogcalls[0].mode == savemode; }},
    {"filesaveas", [](Window& t) { t.e.fontfile = "/app/a.gly"; },
     [](Window& t) { return t.dialogs.dialogcalls.size() == 1 && t.dialogs.dialogcalls[0].mode == savemode; }},
    {"totap", nullptr, [](Window& t) { return t.dialogs.form2calls == 1; }},
    {"fileexit", nullptr, [](Window& t) { return !t.w.isVisible(); }},
    {"cut", [](Window& t) { t.e.editbuf[0][0] = 1; },
     [](Window& t) { return t.e.clipbuf[0][0] == 1 && t.e.editbuf[0][0] == 0; }},
    {"copy", [](Window& t) { t.e.editbuf[0][0] = 1; },
     [](Window& t) { return t.e.clipbuf[0][0] == 1 && t.e.editbuf[0][0] == 1; }},
    {"insert", [](Window& t) { t.e.clipbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[0][0] == 1; }},
    {"delete", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[0][0] == 0; }},
    {"invert", nullptr, [](Window& t) { return t.e.editbuf[3][3] == 1; }},
    {"vertmir", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[7][0] == 1; }},
    {"hormir", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[0][7] == 1; }},
    {"leftrotate", [](Window& t) { t.e.editbuf[7][0] = 1; }, [](Window& t) { return t.e.editbuf[0][0] == 1; }},
    {"rightrotate", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[7][0] == 1; }},
    {"sup", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[0][7] == 1; }},
    {"sdown", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[0][1] == 1; }},
    {"sleft", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[7][0] == 1; }},
    {"sright", [](Window& t) { t.e.editbuf[0][0] = 1; }, [](Window& t) { return t.e.editbuf[1][0] == 1; }},
    {"addfont", nullptr, [](Window& t) { return t.e.lastset == 1 && t.e.curset == 1; }},
    {"delfont", nullptr, [](Window& t) { return t.dialogs.boxes.size() == 1 && t.dialogs.boxes[0].title == "Удаление"; }},
    {"p1", [](Window& t) { t.e.ink = 15; t.e.paper = 0; }, [](Window& t) { return t.e.ink == 0 && t.e.paper == 15; }},
    {"p2", nullptr, [](Window& t) { return t.e.ink == 15 && t.e.paper == 0; }},
    {"p3", nullptr, [](Window& t) { return t.e.ink == 9 && t.e.paper == 0; }},
    {"p4", nullptr, [](Window& t) { return t.e.ink == 12 && t.e.paper == 0; }},
    {"p5", nullptr, [](Window& t) { return t.e.ink == 11 && t.e.paper == 9; }},
    {"about", nullptr, [](Window& t) { return t.dialogs.boxes.size() == 1 && t.dialogs.boxes[0].title.empty(); }},
};

const Effect& effectof(const char* item)
{
    for (const Effect& e : effects)
        if (std::string(e.item) == item)
            return e;
    throw std::logic_error(item);
}

bool runs(const char* item, const std::function<void(Window&)>& action)
{
    Window t;
    const Effect& e = effectof(item);
    if (e.prepare)
        e.prepare(t);
    action(t);
    return e.ran(t);
}

}  // namespace

TEST(MainWindow, EveryMenuItemReachesItsOperation)
{
    for (const Effect& e : effects)
        EXPECT_TRUE(runs(e.item, [&](Window& t) { t.w.findChild<QAction*>(e.item)->trigger(); })) << e.item;
}

TEST(MainWindow, EveryShortcutRunsItsItem)
{
    const std::pair<const char*, QKeyCombination> keys[] = {
        {"filenew", Qt::CTRL | Qt::Key_N},      {"fileopen", Qt::CTRL | Qt::Key_O},
        {"filesave", Qt::CTRL | Qt::Key_S},     {"cut", Qt::SHIFT | Qt::Key_Delete},
        {"copy", Qt::CTRL | Qt::Key_Insert},    {"insert", Qt::SHIFT | Qt::Key_Insert},
        {"delete", QKeyCombination(Qt::Key_Delete)},
    };
    for (const auto& [item, key] : keys)
        EXPECT_TRUE(runs(item, [key](Window& t) {
            t.w.P->setFocus();
            QTest::keyClick(&t.w, key.key(), key.keyboardModifiers());
        })) << item;
}

TEST(MainWindow, ToolbarButtonsDoWhatTheirItemsDo)
{
    const char* items[] = {"filenew", "fileopen", "filesave", "cut", "copy", "insert"};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(runs(items[i], [i](Window& t) { QTest::mouseClick(t.w.Command1[i], Qt::LeftButton); })) << i;

    Window t;
    t.e.editbuf[0][0] = 1;
    t.e.changed = true;
    for (int index : {-1, 6, 100})
        t.w.command1click(index);
    EXPECT_EQ(t.e.editbuf[0][0], 1);
    EXPECT_TRUE(t.dialogs.boxes.empty());
    EXPECT_TRUE(t.dialogs.dialogcalls.empty());
}

TEST(MainWindow, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    Window t;
    t.e.changed = true;
    t.dialogs.answers = {Answer::cancel};
    t.w.close();
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(t.dialogs.boxes[0].text, "Сохранить изменения?");
    EXPECT_EQ(t.dialogs.boxes[0].title, "Выход");
    EXPECT_TRUE(t.w.isVisible());

    t.dialogs.answers = {Answer::no};
    t.w.close();
    EXPECT_FALSE(t.w.isVisible());
    EXPECT_TRUE(t.files.files.empty());
}
