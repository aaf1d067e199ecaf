#include <gtest/gtest.h>

#include <limits>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "addresscases.h"
#include "fakes.h"
#include "dialogs/tapedialog.h"
#include "dialogs/qtdialogs.h"
#include "files/qtfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

template <class Widget>
Widget* control(const TapeDialog& dialog, const char* name)
{
    Widget* found = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
QLineEdit* nameBox(const TapeDialog& d) { return control<QLineEdit>(d, "nameBox"); }
QLineEdit* addressBox(const TapeDialog& d) { return control<QLineEdit>(d, "addressBox"); }
QLabel* lowBytePokeLabel(const TapeDialog& d) { return control<QLabel>(d, "lowBytePokeLabel"); }
QLabel* highBytePokeLabel(const TapeDialog& d) { return control<QLabel>(d, "highBytePokeLabel"); }
QPushButton* okButton(const TapeDialog& d) { return control<QPushButton>(d, "okButton"); }
QPushButton* cancelButton(const TapeDialog& d) { return control<QPushButton>(d, "cancelButton"); }
QCheckBox* loaderBox(const TapeDialog& d) { return control<QCheckBox>(d, "loaderBox"); }

// The parameters dialog as an export opens it.
struct Opened {
    std::unique_ptr<TapeDialog> form = std::make_unique<TapeDialog>(TapeParameters{});
    Opened() { form->show(); }
    const TapeParameters& chosen() const { return form->parameters(); }
    void typeAddress(const QString& text)
    {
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
    EXPECT_EQ(w.size(), QSize(209, 185));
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
    const Control controls[] = {
        {control<QLabel>(w, "nameCaption"), {32, 8, 65, 17}, "Имя файла:"},     {nameBox(w), {104, 8, 89, 19}, ""},
        {control<QLabel>(w, "addressCaption"), {8, 32, 89, 17}, "Адрес:"},         {addressBox(w), {104, 32, 65, 19}, "60000"},
        {control<QLabel>(w, "pokeCaption"), {8, 56, 121, 17}, "Включение шрифта:"},
        {lowBytePokeLabel(w), {8, 80, 185, 17}, "POKE 23606, 96"}, {highBytePokeLabel(w), {8, 96, 185, 17}, "POKE 23607, 233"},
        {okButton(w), {8, 128, 89, 25}, "OK"},          {cancelButton(w), {112, 128, 89, 25}, "Отмена"},
        {loaderBox(w), {8, 160, 193, 17}, "Добавить загрузчик на Бейсике"},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.caption;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(c.widget))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
            text = edit->text();
        else
            text = qobject_cast<QAbstractButton*>(c.widget)->text();
        EXPECT_EQ(str(text), c.caption);
        if (qobject_cast<QLabel*>(c.widget)) {
            EXPECT_LE(c.widget->fontMetrics().horizontalAdvance(text), c.widget->width()) << c.caption;
        }
    }
    EXPECT_TRUE(control<QLabel>(w, "nameCaption")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(control<QLabel>(w, "addressCaption")->alignment() & Qt::AlignRight);
    EXPECT_EQ(control<QLabel>(w, "nameCaption")->geometry().right(), control<QLabel>(w, "addressCaption")->geometry().right());

    EXPECT_EQ(w.focusWidget(), nameBox(w));
    EXPECT_EQ(nameBox(w)->nextInFocusChain(), addressBox(w));
    EXPECT_EQ(addressBox(w)->nextInFocusChain(), okButton(w));
    EXPECT_EQ(okButton(w)->nextInFocusChain(), cancelButton(w));
    EXPECT_EQ(cancelButton(w)->nextInFocusChain(), loaderBox(w));  // the loader box comes last
    EXPECT_FALSE(loaderBox(w)->isChecked());
    EXPECT_FALSE(o.chosen().withLoader);
    for (QPushButton* b : {okButton(w), cancelButton(w)}) {
        EXPECT_FALSE(b->autoDefault());
        EXPECT_FALSE(b->isDefault());
    }
    EXPECT_EQ(nameBox(w)->maxLength(), std::numeric_limits<int>::max());
    EXPECT_EQ(addressBox(w)->maxLength(), std::numeric_limits<int>::max());
    EXPECT_TRUE(!o.chosen().accepted);
}

TEST(TapeDialog, TypedAddressUpdatesThePokeLinesOrBecomesZero)
{
    for (const AddressCase& c : addressCases) {
        Opened o;
        o.typeAddress(QString::fromUtf8(c.typed));
        EXPECT_EQ(str(addressBox(*o.form)->text()), c.box) << c.typed;
        EXPECT_EQ(o.chosen().address, c.address) << c.typed;
        EXPECT_EQ(str(lowBytePokeLabel(*o.form)->text()), c.poke1) << c.typed;
        EXPECT_EQ(str(highBytePokeLabel(*o.form)->text()), c.poke2) << c.typed;
    }
}

TEST(TapeDialog, TypedNameBecomesTheTapeName)
{
    Opened o;
    QTest::keyClicks(nameBox(*o.form), QStringLiteral("Font 1"));
    EXPECT_EQ(o.chosen().name, "Font 1");
    nameBox(*o.form)->insert(QStringLiteral(" Шрифт"));  // as an input method would
    EXPECT_EQ(o.chosen().name, "Font 1 Шрифт");
}

TEST(TapeDialog, OkCancelAndTheCloseBoxCloseTheDialog)
{
    Opened ok;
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

TEST(TapeDialog, EnterAndEscapeDoNothing)
{
    Opened o;
    for (QWidget* target : {static_cast<QWidget*>(nameBox(*o.form)), static_cast<QWidget*>(addressBox(*o.form)),
                            static_cast<QWidget*>(okButton(*o.form)), static_cast<QWidget*>(cancelButton(*o.form)),
                            static_cast<QWidget*>(loaderBox(*o.form))})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(target, key);
    EXPECT_TRUE(o.form->isVisible());
    EXPECT_TRUE(!o.chosen().accepted);
    EXPECT_EQ(str(addressBox(*o.form)->text()), "60000");
}

namespace {

// Runs the export with the real dialog, which act fills in and confirms while it is open.
// Returns what the dialog handed back.
TapeParameters exportWith(Fixture& f, std::function<void(TapeDialog&)> act)
{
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

TEST(TapeDialog, ModalExportWithAnEmptiedAddressBoxWritesLoadAddressZero)
{
    Fixture f;
    f.dialogs.choices.push_back(chosen("/t", {"font"}));
    const TapeParameters chosen = exportWith(f, [](TapeDialog& form) {
        EXPECT_TRUE(form.isModal());
        addressBox(form)->selectAll();
        QTest::keyClick(addressBox(form), Qt::Key_Backspace);
        QTest::keyClicks(nameBox(form), QStringLiteral("Font"));
        QTest::mouseClick(okButton(form), Qt::LeftButton);
    });
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.address, 0);
    const auto& b = f.files.files.at("/t/font.tap");
    ASSERT_EQ(b.size(), 793u);
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), "Font      ");
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[17], 0);
}

TEST(TapeDialog, ModalExportClosedWithTheCloseBoxAsksForNoFile)
{
    Fixture f;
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
    ASSERT_GT(b.size(), 793u + 21);
    EXPECT_EQ(b[2], 0x00);  // a header
    EXPECT_EQ(b[3], 0x00);  // of a program
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), "Font      ");
    EXPECT_EQ(std::vector<std::uint8_t>(b.end() - 793, b.end())[3], 0x03);  // the font's Code header follows
}

TEST(TapeName, QtFilesEncodesWindows1251AndMarksTheRestWithQuestionMarks)
{
    QtFiles files;
    EXPECT_EQ(files.toWindows1251("Font 1"), "Font 1");
    EXPECT_EQ(files.toWindows1251("АЯаяЁё№€"), "\xC0\xDF\xE0\xFF\xA8\xB8\xB9\x88");
    EXPECT_EQ(files.toWindows1251("a中😀b"), "a??b");
}
