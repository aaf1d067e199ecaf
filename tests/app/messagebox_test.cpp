/*
 * Checks the message boxes QtDialogs opens: their texts, icon and buttons, and the Answer each way
 * of leaving them gives. A box blocks its caller until it closes, so show first arms a watcher
 * through whenShown, then opens the box; the watcher copies what is visible into Seen and runs the
 * test's act. That act has to end the box, or showMessage would not return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "modal.h"
#include "dialogs/qtdialogs.h"

using namespace rastrel;
using rastrel::testing::whenShown;

namespace {

// Removes the & that marks a shortcut letter, so captions compare as plain words; text() returns a
// copy, and the button itself keeps its mark.
QStringList buttonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text().remove(QLatin1Char('&'));
    return texts;
}

struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

Answer show(Buttons buttons, Icon icon, const std::string& title, std::function<void(QMessageBox*)> act, Seen& seen)
{
    // Has to come before showMessage, which returns only after the box is closed. For the same
    // reason the reference to seen is still valid when the callback runs.
    whenShown<QMessageBox>([&seen, act](QMessageBox* box) {
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = buttonTexts(box);
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
        act(box);
    });
    QtDialogs dialogs(nullptr);
    return dialogs.showMessage("Удалить выбранный набор шрифта?", buttons, icon, title);
}

// Clicks the button with this caption, written without &. A caption the box does not have clicks
// nothing and leaves the box open, so pass only one that belongs to the chosen Buttons.
void press(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text().remove(QLatin1Char('&')) == text)
            b->click();
}

}  // namespace

TEST(MessageBox, ShowsTextTitleIconAndRussianButtonsWithTheFirstAsDefault)
{
    struct Case {
        Buttons buttons;
        Icon icon;
        std::string title;
        QString shownAs;
        QMessageBox::Icon qticon;
        QStringList texts;
    };
    const Case cases[] = {
        {Buttons::ok, Icon::error, "Ошибка", "Ошибка", QMessageBox::Critical, {"ОК"}},
        {Buttons::yesNo, Icon::none, "Удаление", "Удаление", QMessageBox::NoIcon, {"Да", "Нет"}},
        {Buttons::yesNoCancel, Icon::none, "", "Rastrel", QMessageBox::NoIcon, {"Да", "Нет", "Отмена"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownAs.toStdString());
        Seen seen;
        const Answer answer = show(c.buttons, c.icon, c.title, [](QMessageBox* box) { box->defaultButton()->click(); }, seen);
        EXPECT_EQ(seen.title, c.shownAs);
        EXPECT_EQ(seen.text, QStringLiteral("Удалить выбранный набор шрифта?"));
        EXPECT_EQ(seen.icon, c.qticon);
        // Button order is not what is tested, so both lists are sorted. These are copies: c.texts
        // keeps its order, because its first entry is the expected default.
        QStringList sorted = seen.buttons, expected = c.texts;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected);
        EXPECT_EQ(seen.defaultButton, c.texts.front());
        EXPECT_EQ(answer, c.buttons == Buttons::ok ? Answer::ok : Answer::yes);
    }
}

TEST(MessageBox, EachButtonGivesItsAnswer)
{
    struct Case {
        Buttons buttons;
        QString button;
        Answer answer;
    };
    // Да and ОК are missing here because the previous test already gets their answers by clicking
    // the default button.
    const Case cases[] = {
        {Buttons::yesNo, "Нет", Answer::no},
        {Buttons::yesNoCancel, "Нет", Answer::no},
        {Buttons::yesNoCancel, "Отмена", Answer::cancel},
    };
    for (const Case& c : cases) {
        Seen seen;
        EXPECT_EQ(show(c.buttons, Icon::none, "", [&c](QMessageBox* box) { press(box, c.button); }, seen), c.answer);
    }
}

TEST(MessageBox, ClosingWithoutAChoiceAnswersCancelOrOk)
{
    struct Case {
        Buttons buttons;
        bool escape;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::ok, true, Answer::ok},
        {Buttons::ok, false, Answer::ok},
        {Buttons::yesNoCancel, true, Answer::cancel},
        {Buttons::yesNoCancel, false, Answer::cancel},
    };
    for (const Case& c : cases) {
        Seen seen;
        const auto close = [&c](QMessageBox* box) {
            if (c.escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        };
        EXPECT_EQ(show(c.buttons, Icon::none, "", close, seen), c.answer);
    }
}

TEST(MessageBox, AYesNoBoxIsLeftOnlyThroughItsButtons)
{
    Seen seen;
    bool stillShown = false;
    const auto tryClose = [&stillShown](QMessageBox* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        // Read before press, which closes the box. The answer Нет alone would not show that Escape
        // and close() were ignored, since a box closed by them might give it too; the flag tells
        // the two apart.
        stillShown = box->isVisible();
        press(box, "Нет");
    };
    EXPECT_EQ(show(Buttons::yesNo, Icon::none, "", tryClose, seen), Answer::no);
    EXPECT_TRUE(stillShown);
}
