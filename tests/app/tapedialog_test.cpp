/*
 * Drives the real tape parameters dialog with simulated keys and clicks and compares its labels,
 * focus and returned parameters with what a user should get. Most tests open the dialog alone
 * through Opened; the modal ones run the export command on the fakes through exportWith and then
 * look at the files written in memory. Pressing OK can raise a message box that holds up the click
 * until it is answered, so the answer is always arranged before the click. The last test covers
 * the Windows-1251 encoding in QtFiles and needs no dialog.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "addresscases.h"
#include "fakes.h"
#include "modal.h"
#include "dialogs/tapedialog.h"
#include "dialogs/qtdialogs.h"
#include "files/qtfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Finds a child by object name and type, so renaming a control in the dialog breaks the tests
// here. The check is an EXPECT because gtest's ASSERT macros return without a value and do not
// compile in a function that returns one; a null therefore goes on to the caller.
template <class Widget>
Widget* control(const TapeDialog& dialog, const char* name)
{
    Widget* found = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
QLineEdit* nameBox(const TapeDialog& d) { return control<QLineEdit>(d, "nameBox"); }
QLineEdit* addressBox(const TapeDialog& d) { return control<QLineEdit>(d, "addressBox"); }
QLabel* clearLabel(const TapeDialog& d) { return control<QLabel>(d, "clearLabel"); }
QLabel* lowBytePokeLabel(const TapeDialog& d) { return control<QLabel>(d, "lowBytePokeLabel"); }
QLabel* highBytePokeLabel(const TapeDialog& d) { return control<QLabel>(d, "highBytePokeLabel"); }
QPushButton* okButton(const TapeDialog& d) { return control<QPushButton>(d, "okButton"); }
QPushButton* cancelButton(const TapeDialog& d) { return control<QPushButton>(d, "cancelButton"); }
QCheckBox* loaderBox(const TapeDialog& d) { return control<QCheckBox>(d, "loaderBox"); }

// Only the number of sets is given; the rest keeps the defaults of TapeParameters, among them the
// address that the dialog shows as 60000.
TapeParameters withSets(int sets)
{
    TapeParameters p;
    p.sets = sets;
    return p;
}

// The parameters dialog as an export opens it.
struct Opened {
    std::unique_ptr<TapeDialog> form;
    explicit Opened(int sets = 1) : form(std::make_unique<TapeDialog>(withSets(sets))) { form->show(); }
    const TapeParameters& chosen() const { return form->parameters(); }
    void typeAddress(const QString& text)
    {
        // With everything selected, the first key typed replaces the old address. An empty text
        // sends no keys at all and would leave the old address standing, so that case presses
        // Delete on the selection instead.
        QLineEdit* box = addressBox(*form);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
};

std::string str(const QString& s) { return s.toStdString(); }

}  // namespace

TEST(TapeDialog, OpensWithItsCaptionsLayoutAndFocus)
{
    Opened o;
    TapeDialog& w = *o.form;
    EXPECT_EQ(str(w.windowTitle()), "Параметры TAP-файла");
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_EQ(w.size(), QSize(209, 201));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    struct Control {
        QWidget* widget;
        QRect geometry;
        const char* caption;
    };
    // The POKE lines hold the two bytes of the address less 256: 60000 − 256 = 59744 = 233 × 256 +
    // 96, so 96 is the low byte and 233 the high one. CLEAR names the byte just below the font,
    // 59999.
    const Control controls[] = {
        {control<QLabel>(w, "nameCaption"), {32, 8, 65, 17}, "Имя файла:"},     {nameBox(w), {104, 8, 89, 19}, ""},
        {control<QLabel>(w, "addressCaption"), {8, 32, 89, 17}, "Адрес:"},         {addressBox(w), {104, 32, 65, 19}, "60000"},
        {control<QLabel>(w, "pokeCaption"), {8, 56, 121, 17}, "Включение шрифта:"},
        {clearLabel(w), {8, 80, 185, 17}, "CLEAR 59999"},  // typed first, before LOAD "" CODE
        {lowBytePokeLabel(w), {8, 96, 185, 17}, "POKE 23606, 96"}, {highBytePokeLabel(w), {8, 112, 185, 17}, "POKE 23607, 233"},
        {okButton(w), {8, 144, 89, 25}, "OK"},          {cancelButton(w), {112, 144, 89, 25}, "Отмена"},
        {loaderBox(w), {8, 176, 193, 17}, "Добавить загрузчик на Бейсике"},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.caption;
        // What is neither a label nor a line edit is taken for a button without a further check,
        // so a control of another kind added to the table needs its own branch here.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(c.widget))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
            text = edit->text();
        else
            text = qobject_cast<QAbstractButton*>(c.widget)->text();
        EXPECT_EQ(str(text), c.caption);
        if (qobject_cast<QLabel*>(c.widget)) {
            // The layout is fixed, so a caption wider than its label would be cut off. The width
            // is measured in the label's own font.
            EXPECT_LE(c.widget->fontMetrics().horizontalAdvance(text), c.widget->width()) << c.caption;
        }
    }
    EXPECT_TRUE(control<QLabel>(w, "nameCaption")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(control<QLabel>(w, "addressCaption")->alignment() & Qt::AlignRight);
    // Both captions end at the same pixel column: 32 + 65 − 1 = 96 and 8 + 89 − 1 = 96.
    EXPECT_EQ(control<QLabel>(w, "nameCaption")->geometry().right(), control<QLabel>(w, "addressCaption")->geometry().right());

    EXPECT_EQ(w.focusWidget(), nameBox(w));
    EXPECT_EQ(nameBox(w)->nextInFocusChain(), addressBox(w));
    EXPECT_EQ(addressBox(w)->nextInFocusChain(), okButton(w));
    EXPECT_EQ(okButton(w)->nextInFocusChain(), cancelButton(w));
    EXPECT_EQ(cancelButton(w)->nextInFocusChain(), loaderBox(w));  // the loader box comes last
    EXPECT_FALSE(loaderBox(w)->isChecked());
    EXPECT_FALSE(o.chosen().withLoader);
    EXPECT_TRUE(okButton(w)->isDefault());  // Enter presses it
    EXPECT_FALSE(cancelButton(w)->isDefault());
    // A QLineEdit stops at 32767 characters by default, so the dialog has to lift the limit
    // itself.
    EXPECT_EQ(nameBox(w)->maxLength(), std::numeric_limits<int>::max());
    EXPECT_EQ(addressBox(w)->maxLength(), std::numeric_limits<int>::max());
    EXPECT_TRUE(!o.chosen().accepted);
}

TEST(TapeDialog, TypedAddressUpdatesThePokeLinesOrBecomesZero)
{
    // A fresh dialog for each case keeps the address and labels left by one from hiding a label
    // that the next fails to update.
    for (const AddressCase& c : addressCases) {
        Opened o;
        o.typeAddress(QString::fromUtf8(c.typed));
        EXPECT_EQ(str(addressBox(*o.form)->text()), c.box) << c.typed;
        EXPECT_EQ(o.chosen().address, c.address) << c.typed;
        EXPECT_EQ(str(lowBytePokeLabel(*o.form)->text()), c.poke1) << c.typed;
        EXPECT_EQ(str(highBytePokeLabel(*o.form)->text()), c.poke2) << c.typed;
        EXPECT_EQ(str(clearLabel(*o.form)->text()), c.clear) << c.typed;
    }
}

TEST(TapeDialog, TypedNameBecomesTheTapeName)
{
    Opened o;
    QTest::keyClicks(nameBox(*o.form), QStringLiteral("Font 1"));
    EXPECT_EQ(o.chosen().name, "Font 1");
    // The text goes in at the cursor, after Font 1, without key events, so the name has to follow
    // the text of the box and not the keys pressed.
    nameBox(*o.form)->insert(QStringLiteral(" Шрифт"));  // as an input method would
    EXPECT_EQ(o.chosen().name, "Font 1 Шрифт");
}

TEST(TapeDialog, OkCancelAndTheCloseBoxCloseTheDialog)
{
    Opened ok;
    // One set at the default address takes 60000 to 60767, well inside the memory, so OK closes
    // the dialog without a message box and none is arranged.
    QTest::mouseClick(okButton(*ok.form), Qt::LeftButton);
    EXPECT_FALSE(ok.form->isVisible());
    EXPECT_FALSE(!ok.chosen().accepted);

    Opened cancel;
    QTest::mouseClick(cancelButton(*cancel.form), Qt::LeftButton);
    EXPECT_FALSE(cancel.form->isVisible());
    EXPECT_TRUE(!cancel.chosen().accepted);

    Opened closed;
    closed.form->close();
    EXPECT_FALSE(closed.form->isVisible());
    EXPECT_TRUE(!closed.chosen().accepted);

    Opened space;  // a focused button is pressed with the space bar
    QTest::keyClick(okButton(*space.form), Qt::Key_Space);
    EXPECT_FALSE(space.form->isVisible());
    EXPECT_FALSE(!space.chosen().accepted);
}

// Enter presses OK wherever the focus is, but on Отмена it presses Отмена; Escape cancels.
TEST(TapeDialog, EnterPressesOkOrTheFocusedButtonAndEscapeCancels)
{
    struct Case {
        const char* focus;
        Qt::Key key;
        bool accepted;
    };
    // The two rows for cancelButton tell the focused button from the default one: OK is the
    // default, yet Enter on the focused cancel button must not accept.
    const Case cases[] = {
        {"nameBox", Qt::Key_Return, true},       {"addressBox", Qt::Key_Enter, true},
        {"loaderBox", Qt::Key_Return, true},     {"okButton", Qt::Key_Return, true},
        {"cancelButton", Qt::Key_Return, false}, {"cancelButton", Qt::Key_Enter, false},
        {"nameBox", Qt::Key_Escape, false},      {"okButton", Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + QKeySequence(c.key).toString().toStdString());
        Opened o;
        QWidget* focus = control<QWidget>(*o.form, c.focus);
        focus->setFocus();
        QTest::keyClick(focus, c.key);
        EXPECT_FALSE(o.form->isVisible());
        EXPECT_EQ(o.chosen().accepted, c.accepted);
    }
}

// Enter on an address the font cannot load at shows why, as OK does, and the dialog stays.
TEST(TapeDialog, EnterOnARefusedAddressShowsWhyAndTheAddressKeepsTheFocus)
{
    Opened o;
    o.form->activateWindow();
    // The application has a focus widget only while one of its windows is active, so the focus
    // checks below would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(o.form.get()));
    addressBox(*o.form)->setFocus();
    o.typeAddress(QStringLiteral("100"));
    ASSERT_EQ(QApplication::focusWidget(), addressBox(*o.form));
    QString seen;
    // Arranged before the key press, because that call comes back only after the box has been
    // answered; seen is filled in by then.
    whenShown<QMessageBox>([&seen](QMessageBox* box) {
        seen = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(addressBox(*o.form), Qt::Key_Return);
    EXPECT_TRUE(seen.startsWith(QStringLiteral("Адрес 100 лежит в ПЗУ"))) << str(seen);
    EXPECT_TRUE(o.form->isVisible());
    EXPECT_FALSE(o.chosen().accepted);
    // The box gone, the keys go to the address again.
    ASSERT_TRUE(QTest::qWaitFor([&o] { return QGuiApplication::focusWindow() == o.form->windowHandle(); }));
    EXPECT_EQ(QApplication::focusWidget(), addressBox(*o.form));
    // The zeros must land after the 100 already there. Had the address come back selected, they
    // would have replaced it and left no 10000.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
    EXPECT_EQ(str(addressBox(*o.form)->text()), "10000");
}

namespace {

// Runs the export with the real dialog, which act fills in and confirms while it is open.
// Returns what the dialog handed back.
TapeParameters exportWith(Fixture& f, std::function<void(TapeDialog&)> act)
{
    // The timer is set before the dialog opens, and its zero delay makes it fire in the dialog's
    // own event loop, when the dialog is the active modal widget. Setting it after
    // askTapeParameters would be too late, as that call returns only once the dialog has closed.
    // act must therefore close the dialog, or the export never ends. The hook writes to returned
    // by reference, so it serves only while exportWith runs.
    TapeParameters returned;
    f.dialogs.tapeDialog = [act, &returned](const TapeParameters& initial) {
        QTimer::singleShot(0, [act] {
            auto* form = qobject_cast<TapeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        returned = QtDialogs(nullptr).askTapeParameters(initial);
        return returned;
    };
    f.e.commands.exportTape();
    return returned;
}

}  // namespace

namespace {

// What a message box showed before it was answered.
struct ShownMessage {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Answers the next message box by pressing the button captioned answer, noting what it showed.
void answerBox(ShownMessage& seen, const QString& answer)
{
    // seen is held by reference and must outlive the box, while answer is copied. Captions are
    // compared without the & that marks a shortcut letter; one that matches no button leaves the
    // box open and the test waiting. The captions are all noted before any click, since a click
    // closes the box.
    whenShown<QMessageBox>([&seen, answer](QMessageBox* box) {
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text().remove(QLatin1Char('&'));
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == answer)
                b->click();
    });
}

}  // namespace

TEST(TapeDialog, OkWithAnAddressInTheRomShowsWhyAndStaysOpen)
{
    // Nine sets take 9 × 768 = 6912 bytes, so the highest address that fits is 65536 − 6912 =
    // 58624, the upper end of the range in the message.
    Opened o(9);
    o.typeAddress(QStringLiteral("100"));
    ShownMessage seen;
    // This caption is in Cyrillic letters, unlike the Latin OK on the dialog's own button, and the
    // comparison in answerBox is exact.
    answerBox(seen, QStringLiteral("ОК"));
    QTest::mouseClick(okButton(*o.form), Qt::LeftButton);
    EXPECT_EQ(str(seen.title), "Ошибка");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("ОК")});
    EXPECT_EQ(str(seen.text), "Адрес 100 лежит в ПЗУ (0..16383): туда шрифт не загрузится. Для шрифта (9 наборов, "
                              "6912 байт) подходят адреса от 16384 до 58624.");
    EXPECT_TRUE(o.form->isVisible());
    EXPECT_FALSE(o.chosen().accepted);
    EXPECT_EQ(str(addressBox(*o.form)->text()), "100");  // left for the user to correct
}

TEST(TapeDialog, WarningAnsweredNoStaysOpenAndYesGoesOn)
{
    // 43 sets take 33024 bytes, and 65536 − 33024 = 32512, so the font just fits with its last
    // byte at 65535. That is why OK asks here and does not refuse.
    Opened o(43);
    o.typeAddress(QStringLiteral("32512"));
    EXPECT_EQ(str(clearLabel(*o.form)->text()), "CLEAR 32511");
    ShownMessage no;
    answerBox(no, QStringLiteral("Нет"));
    QTest::mouseClick(okButton(*o.form), Qt::LeftButton);
    EXPECT_EQ(str(no.title), "Параметры TAP-файла");
    EXPECT_EQ(no.icon, QMessageBox::NoIcon);
    EXPECT_EQ(no.buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    EXPECT_TRUE(no.text.contains(QStringLiteral("наберите CLEAR 32511"))) << str(no.text);
    EXPECT_TRUE(o.form->isVisible());
    EXPECT_FALSE(o.chosen().accepted);

    ShownMessage yes;
    answerBox(yes, QStringLiteral("Да"));
    QTest::mouseClick(okButton(*o.form), Qt::LeftButton);
    // The earlier No is not remembered: a second OK with nothing changed puts the same question
    // again.
    EXPECT_EQ(yes.text, no.text);
    EXPECT_FALSE(o.form->isVisible());
    EXPECT_TRUE(o.chosen().accepted);
    EXPECT_FALSE(o.chosen().withLoader);
}

TEST(TapeDialog, LoaderBoxCheckedBelowItsClearAsksFirst)
{
    Opened o;
    o.typeAddress(QStringLiteral("24000"));
    // An empty line stands for no CLEAR at this address; four bytes short of a full 24028 would
    // not do either, as the boundary is exact.
    EXPECT_EQ(str(clearLabel(*o.form)->text()), "");
    QTest::mouseClick(loaderBox(*o.form), Qt::LeftButton);
    ShownMessage seen;
    answerBox(seen, QStringLiteral("Нет"));
    QTest::mouseClick(okButton(*o.form), Qt::LeftButton);
    EXPECT_TRUE(seen.text.contains(QStringLiteral("поэтому загрузчик не ставит CLEAR"))) << str(seen.text);
    EXPECT_TRUE(o.form->isVisible());

    o.typeAddress(QStringLiteral("24028"));  // from here the loader clears: no question
    // No answer is arranged, so a message box appearing here would stop the test rather than slip
    // by unnoticed.
    QTest::mouseClick(okButton(*o.form), Qt::LeftButton);
    EXPECT_FALSE(o.form->isVisible());
    EXPECT_TRUE(o.chosen().accepted);
    EXPECT_TRUE(o.chosen().withLoader);
}

TEST(TapeDialog, ModalExportOfNineSetsIsRefusedAtTheDefaultAddressUntilCorrected)
{
    Fixture f;
    // A new session starts with one set, so eight more make the nine that are too many for the
    // default address.
    for (int i = 0; i < 8; ++i)
        f.e.session.addSet();
    // Here chosen is the helper function. The local variable of the same name declared below hides
    // it from there on, so the file choice has to be queued first.
    f.dialogs.choices.push_back(chosen("/t", {"font"}));
    ShownMessage refusal, warning;
    // The whole exchange takes place in one opening of the dialog: the refusal leaves it open, the
    // address is corrected, and the second OK meets a warning instead. Each answer is arranged
    // just before its own click, because one arrangement serves one box.
    const TapeParameters chosen = exportWith(f, [&refusal, &warning](TapeDialog& form) {
        EXPECT_TRUE(form.isModal());
        QTest::keyClicks(nameBox(form), QStringLiteral("Font"));
        answerBox(refusal, QStringLiteral("ОК"));
        QTest::mouseClick(okButton(form), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        addressBox(form)->selectAll();
        QTest::keyClicks(addressBox(form), QStringLiteral("58624"));
        answerBox(warning, QStringLiteral("Да"));  // it ends at 65535, on the machine stack
        QTest::mouseClick(okButton(form), Qt::LeftButton);
    });
    EXPECT_EQ(str(refusal.text), "Шрифт (9 наборов, 6912 байт) с адреса 60000 кончался бы на 66911, за концом "
                                 "памяти (65535). Наибольший адрес, с которого он помещается: 58624.");
    EXPECT_TRUE(warning.text.contains(QStringLiteral("наберите CLEAR 58623"))) << str(warning.text);
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.sets, 9);
    EXPECT_EQ(chosen.address, 58624);
    const auto& b = f.files.files.at("/t/font.tap");
    // A 21-byte header block comes first, then two length bytes, a flag, 6912 bytes of font and a
    // checksum: 21 + 2 + 6912 + 2 = 6937. Bytes 16 and 17 lie in the header and hold the load
    // address, low byte first.
    ASSERT_EQ(b.size(), 21u + 2 + 9 * 768 + 2);
    EXPECT_EQ(b[16] | b[17] << 8, 58624);
}

TEST(TapeDialog, ModalExportClosedWithTheCloseBoxAsksForNoFile)
{
    Fixture f;
    // No file choice is queued, since closing the dialog must end the export before it asks for
    // one.
    const TapeParameters chosen = exportWith(f, [](TapeDialog& form) { form.close(); });
    EXPECT_FALSE(chosen.accepted);
    EXPECT_TRUE(f.dialogs.fileDialogCalls.empty());
    EXPECT_TRUE(f.files.files.empty());
}

TEST(TapeDialog, ModalExportWithTheLoaderBoxCheckedPutsTheBasicLoaderFirst)
{
    Fixture f;
    f.dialogs.choices.push_back(chosen("/t", {"font"}));
    const TapeParameters chosen = exportWith(f, [](TapeDialog& form) {
        QTest::keyClicks(nameBox(form), QStringLiteral("Font"));
        QTest::mouseClick(loaderBox(form), Qt::LeftButton);
        QTest::mouseClick(okButton(form), Qt::LeftButton);
    });
    EXPECT_TRUE(chosen.withLoader);
    const auto& b = f.files.files.at("/t/font.tap");
    // The font of one set takes 21 + 2 + 768 + 2 = 793 bytes at the end of the file. Anything
    // before that belongs to the loader, which needs more than its 21-byte header.
    ASSERT_GT(b.size(), 793u + 21);
    EXPECT_EQ(b[2], 0x00);  // a header
    EXPECT_EQ(b[3], 0x00);  // of a program
    // The name field is always ten characters, so Font is filled up with six spaces.
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), "Font      ");
    EXPECT_EQ(std::vector<std::uint8_t>(b.end() - 793, b.end())[3], 0x03);  // the font's Code header follows
}

TEST(TapeName, QtFilesEncodesWindows1251AndMarksTheRestWithQuestionMarks)
{
    QtFiles files;
    EXPECT_EQ(files.toWindows1251("Font 1"), "Font 1");
    EXPECT_EQ(files.toWindows1251("АЯаяЁё№€"), "\xC0\xDF\xE0\xFF\xA8\xB8\xB9\x88");
    // Each character outside the code page gives one question mark, even the emoji, which takes
    // two UTF-16 units in a QString.
    EXPECT_EQ(files.toWindows1251("a中😀b"), "a??b");
}
