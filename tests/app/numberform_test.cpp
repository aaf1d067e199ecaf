/*
 * Checks the form QtDialogs builds to ask for several whole numbers: its layout, its ranges, how
 * typed text becomes values, and what each way out returns. The form is modal, so ask arms a
 * callback with whenShown before calling askNumbers, and the callback acts as the user while that
 * call waits. Accepting gives one number per field in field order; leaving any other way gives
 * nullopt. Values are therefore compared as a whole, which also shows that the untouched field
 * kept its number.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "dialogs/qtdialogs.h"
#include "modal.h"

using namespace rastrel;
using rastrel::testing::buttonOf;
using rastrel::testing::whenShown;

namespace {

using Values = std::optional<std::vector<int>>;

const std::string question = "На сколько столбцов и строк сдвинуть символ?";
// Each entry is caption, minimum, maximum and starting value, so pressing ОК at once answers 2 and
// -1.
const std::vector<NumberField> shiftFields = {{"Столбцы:", -7, 7, 2}, {"Строки:", -7, 7, -1}};

// Finds a spin box by its object name, numberField0 for the first one, so the tests depend on the
// dialog keeping these names and counting from 0.
QSpinBox* fieldOf(QDialog* dialog, int index)
{
    auto* box = dialog->findChild<QSpinBox*>(QStringLiteral("numberField%1").arg(index));
    if (!box)
        ADD_FAILURE() << "no field " << index;
    return box;
}

// The act must close the dialog, by a button, a key or close(), because askNumbers does not return
// until then.
Values ask(const std::vector<NumberField>& fields, std::function<void(QDialog*)> act, const std::string& title = "")
{
    whenShown<QDialog>(act);
    QtDialogs dialogs(nullptr);
    return dialogs.askNumbers(question, fields, title);
}

}  // namespace

TEST(NumberForm, ShowsTheTextTheCaptionsAndTheRangesWithTheFirstValueSelected)
{
    for (const auto& [title, shown] : {std::pair{"Сдвинуть", "Сдвинуть"}, std::pair{"", "Rastrel"}}) {
        QString seenTitle, seenText, selected;
        QStringList captions, buttons;
        QList<int> minimums, maximums;
        bool firstHasFocus = false;
        QString defaultButton;
        const auto answer = ask(shiftFields, [&](QDialog* dialog) {
            seenTitle = dialog->windowTitle();
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("questionText")))
                seenText = label->text();
            auto* form = dialog->findChild<QFormLayout*>();
            for (int i = 0; i < 2; ++i) {
                QSpinBox* box = fieldOf(dialog, i);
                // A field without a caption adds an empty string, which keeps the lists aligned
                // and lets the comparison below report it.
                auto* caption = form ? qobject_cast<QLabel*>(form->labelForField(box)) : nullptr;
                captions << (caption ? caption->text() : QString());
                minimums << box->minimum();
                maximums << box->maximum();
            }
            // Asks the dialog which of its children holds the focus, which does not depend on the
            // window being the active one on the desktop.
            firstHasFocus = dialog->focusWidget() == fieldOf(dialog, 0);
            selected = fieldOf(dialog, 0)->findChild<QLineEdit*>()->selectedText();
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                buttons << button->text();
                if (button->isDefault())
                    defaultButton = button->text();
            }
            // Comes last: the click ends the dialog, so everything to be compared has to be copied
            // out before it.
            buttonOf(dialog, "ОК")->click();
        }, title);
        EXPECT_EQ(seenTitle, QString::fromUtf8(shown));
        EXPECT_EQ(seenText.toStdString(), question);
        EXPECT_EQ(captions, (QStringList{"Столбцы:", "Строки:"}));
        EXPECT_EQ(minimums, (QList<int>{-7, -7}));
        EXPECT_EQ(maximums, (QList<int>{7, 7}));
        EXPECT_TRUE(firstHasFocus);
        EXPECT_EQ(selected, QStringLiteral("2"));
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"ОК", "Отмена"}));
        EXPECT_EQ(defaultButton, QStringLiteral("ОК"));
        EXPECT_EQ(answer, (Values{{2, -1}}));
    }
}

TEST(NumberForm, EachWayOutGivesItsAnswer)
{
    // Builds an act that replaces a field's whole text but neither confirms it nor moves the
    // focus, so the cases can test what happens to text still being edited.
    const auto type = [](int index, const char* keys) {
        return [index, keys](QDialog* d) {
            fieldOf(d, index)->findChild<QLineEdit*>()->selectAll();
            QTest::keyClicks(fieldOf(d, index), QString::fromUtf8(keys));
        };
    };
    const auto ok = [](QDialog* d) { buttonOf(d, "ОК")->click(); };
    struct Case {
        const char* what;
        std::function<void(QDialog*)> act;
        Values answer;
    };
    const Case cases[] = {
        {"OK at once", ok, Values{{2, -1}}},
        {"a value typed over the selection and Enter", [](QDialog* d) {
             // Needs no selectAll: the form opens with the first value selected, so typing
             // replaces the 2 instead of adding to it.
             QTest::keyClicks(fieldOf(d, 0), QStringLiteral("-5"));
             QTest::keyClick(fieldOf(d, 0), Qt::Key_Return);
         }, Values{{-5, -1}}},
        {"a value typed in the second field and OK without leaving it", [type, ok](QDialog* d) {
             type(1, "6")(d);
             // The focus is still in the second field here, so the 6 counts only if the form reads
             // the text being edited when it is accepted.
             ok(d);
         }, Values{{2, 6}}},
        {"a value past the maximum is refused", [type](QDialog* d) {
             // The range ends at 7, so a 9 cannot be entered, and the field still answers its
             // starting 2.
             type(0, "99")(d);
             QTest::keyClick(fieldOf(d, 0), Qt::Key_Enter);
         }, Values{{2, -1}}},
        {"a bare minus keeps the value", [type, ok](QDialog* d) {
             // A minus could begin a negative number but is not one yet, so the field falls back
             // to its last value, -1.
             type(1, "-")(d);
             ok(d);
         }, Values{{2, -1}}},
        {"Отмена after typing", [type](QDialog* d) {
             type(0, "3")(d);
             buttonOf(d, "Отмена")->click();
         }, std::nullopt},
        {"Escape", [](QDialog* d) { QTest::keyClick(fieldOf(d, 0), Qt::Key_Escape); }, std::nullopt},
        {"the title bar", [](QDialog* d) { d->close(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask(shiftFields, c.act), c.answer);
    }
}

TEST(NumberForm, StartingValuesOutsideTheirRangesAreClamped)
{
    const std::vector<NumberField> copyFields = {{"Код:", 32, 127, 200}, {"Набор:", 1, 64, 0}};
    // 200 is above 127 and becomes 127; 0 is below 1 and becomes 1.
    EXPECT_EQ(ask(copyFields, [](QDialog* d) { buttonOf(d, "ОК")->click(); }), (Values{{127, 1}}));
}

TEST(NumberForm, AnAmpersandInACaptionMovesTheFocusWithAlt)
{
    const std::vector<NumberField> marked = {{"&Столбцы:", -7, 7, 0}, {"С&троки:", -7, 7, 0}};
    const auto answer = ask(marked, [](QDialog* d) {
        // A shortcut reaches only the active window.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // Alt+Т; QTest's keyClick knows only Latin letters.
        QTest::sendKeyEvent(QTest::Click, fieldOf(d, 0), Qt::Key(QChar(u'Т').unicode()), QStringLiteral("т"),
                            Qt::AltModifier);
        // Types only if the shortcut moved the focus to the second field. If it did not, the
        // answer stays 0, 0 and the check below fails, rather than the 4 landing in the wrong
        // field.
        if (QWidget* focused = d->focusWidget(); focused == fieldOf(d, 1))
            QTest::keyClicks(focused, QStringLiteral("4"));
        buttonOf(d, "ОК")->click();
    });
    EXPECT_EQ(answer, (Values{{0, 4}}));
}

TEST(NumberForm, AShortQuestionStaysOnOneLineAndALongOneWraps)
{
    const std::string longQuestion = "Выбранные символы будут скопированы начиная с этого кода в этот набор; символы, "
                                     "которые выйдут за код 127, не копируются.";
    for (const auto& [text, wraps] : {std::pair{question, false}, std::pair{longQuestion, true}}) {
        SCOPED_TRACE(text);
        // Starting at 1 keeps the division below defined even if the callback never ran.
        int height = 0, lineSpacing = 1;
        whenShown<QDialog>([&](QDialog* d) {
            auto* label = d->findChild<QLabel*>(QStringLiteral("questionText"));
            // Measured while the dialog is on screen, because the label gets its height from the
            // layout.
            height = label->height();
            lineSpacing = label->fontMetrics().lineSpacing();
            d->reject();
        });
        // Calls askNumbers directly, since ask always passes the short question.
        QtDialogs dialogs(nullptr);
        dialogs.askNumbers(text, shiftFields, "");
        // Whole-number division counts the lines: with a spacing of 17, a label 17 high gives 1
        // and one 34 high gives 2, which means it wrapped.
        EXPECT_EQ(height / lineSpacing > 1, wraps);
    }
}
