/*
 * Drives the list question of QtDialogs as a user would and checks what it shows and what it
 * answers. The question is modal, so ask first registers a handler with whenShown and only then
 * opens it. While chooseItem is waiting, the handler copies the visible contents into a Seen and
 * runs the action given by the test. That action has to close the dialog, or chooseItem would not
 * return.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "dialogs/qtdialogs.h"
#include "modal.h"

using namespace rastrel;
using rastrel::testing::buttonOf;
using rastrel::testing::whenShown;

namespace {

const std::vector<std::string> blocks = {"Блок 1 без заголовка: 768 байт, 1 набор",
                                         "Блок 3 «title»: Code 60000, 768 байт, 1 набор",
                                         "Все блоки вместе: 2 набора"};

struct Seen {
    QString title, text;
    QStringList items, buttons;
    // -1 stands for no list or no current row, so it cannot be mistaken for the first row.
    int current = -1;
    QString defaultButton;
};

QListWidget* listOf(QDialog* dialog) { return dialog->findChild<QListWidget*>(QStringLiteral("itemList")); }

// Returns what chooseItem answered, the index of an item or nothing. The contents are recorded
// before act runs, so they show the dialog as it opened. seen is held by reference and must
// outlive the call.
std::optional<std::size_t> ask(const std::string& title, std::function<void(QDialog*)> act, Seen& seen,
                               std::size_t preselected = 1)
{
    whenShown<QDialog>([&seen, act](QDialog* dialog) {
        seen.title = dialog->windowTitle();
        // A missing label or list leaves the defaults in seen, so the comparison in the test fails
        // instead of a null pointer being followed here.
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("questionText")))
            seen.text = label->text();
        QListWidget* list = listOf(dialog);
        for (int i = 0; list && i < list->count(); ++i)
            seen.items << list->item(i)->text();
        seen.current = list ? list->currentRow() : -1;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            seen.buttons << button->text();
            if (button->isDefault())
                seen.defaultButton = button->text();
        }
        act(dialog);
    });
    QtDialogs dialogs(nullptr);
    return dialogs.chooseItem("На ленте 2 блока, в которых могут быть наборы символов. Выберите, что импортировать.",
                              blocks, preselected, title);
}

}  // namespace

TEST(ItemChoice, ShowsTheTextTheItemsThePreselectedOneAndRussianButtons)
{
    for (const auto& [title, shown] : {std::pair{"Импорт шрифта", "Импорт шрифта"}, std::pair{"", "Rastrel"}}) {
        Seen seen;
        const auto answer = ask(title, [](QDialog* dialog) { buttonOf(dialog, "ОК")->click(); }, seen);
        EXPECT_EQ(seen.title, QString::fromUtf8(shown));
        EXPECT_EQ(seen.text, QStringLiteral("На ленте 2 блока, в которых могут быть наборы символов. Выберите, что "
                                            "импортировать."));
        // ASSERT, because the loop below indexes three items.
        ASSERT_EQ(seen.items.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(seen.items[i].toStdString(), blocks[static_cast<std::size_t>(i)]);
        EXPECT_EQ(seen.current, 1);
        // The order of the buttons depends on the platform's style, so they are sorted before the
        // comparison.
        seen.buttons.sort();
        EXPECT_EQ(seen.buttons, (QStringList{"ОК", "Отмена"}));
        EXPECT_EQ(seen.defaultButton, QStringLiteral("ОК"));
        EXPECT_EQ(answer, std::optional<std::size_t>{1});
    }
}

TEST(ItemChoice, EachWayOutGivesItsAnswer)
{
    // Only moves the current row; the case itself then closes the dialog.
    const auto pick = [](int row) {
        return [row](QDialog* dialog) { listOf(dialog)->setCurrentRow(row); };
    };
    struct Case {
        const char* what;
        std::function<void(QDialog*)> act;
        std::optional<std::size_t> answer;
    };
    // The accepting cases end on row 0 or 2, never on the preselected 1, so an answer that ignored
    // the choice would fail. "Отмена" comes after a move to row 2, which must not leak into the
    // answer.
    const Case cases[] = {
        {"another item and OK", [pick](QDialog* d) { pick(2)(d); buttonOf(d, "ОК")->click(); }, 2},
        {"Enter", [pick](QDialog* d) { pick(0)(d); QTest::keyClick(listOf(d), Qt::Key_Return); }, 0},
        {"a double click",
         [](QDialog* d) {
             // visualItemRect is in the coordinates of the viewport, so the mouse events go there
             // and not to the list itself.
             QListWidget* list = listOf(d);
             const QPoint at = list->visualItemRect(list->item(2)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
         },
         2},
        {"Отмена", [pick](QDialog* d) { pick(2)(d); buttonOf(d, "Отмена")->click(); }, std::nullopt},
        {"Escape", [](QDialog* d) { QTest::keyClick(listOf(d), Qt::Key_Escape); }, std::nullopt},
        {"the title bar", [](QDialog* d) { d->close(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        EXPECT_EQ(ask("", c.act, seen), c.answer);
    }
}

TEST(ItemChoice, APreselectionPastTheEndChoosesTheLastItem)
{
    Seen seen;
    // With three items, 9 is brought down to the last index, 2, and OK without touching the list
    // returns it.
    EXPECT_EQ(ask("", [](QDialog* d) { buttonOf(d, "ОК")->click(); }, seen, 9), std::optional<std::size_t>{2});
}
