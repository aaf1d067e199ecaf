#include <gtest/gtest.h>

#include <limits>

#include <QApplication>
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

// The parameters dialog as an export opens it.
struct Opened {
    Fixture f;
    std::unique_ptr<Form2> form;
    Opened()
    {
        f.e.AD = 60000;
        f.e.NM = "";
        form = std::make_unique<Form2>(f.e);
        form->show();
    }
    void typeaddress(const QString& text)
    {
        form->Text2->selectAll();
        if (text.isEmpty())
            QTest::keyClick(form->Text2, Qt::Key_Delete);
        else
            QTest::keyClicks(form->Text2, text);
    }
};

std::string str(const QString& s) { return s.toStdString(); }

}  // namespace

TEST(Form2, OpensWithItsCaptionsLayoutAndFocus)
{
    Opened o;
    Form2& w = *o.form;
    EXPECT_EQ(str(w.windowTitle()), "Параметры TAP-файла");
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_EQ(w.size(), QSize(209, 161));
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
        {w.Label1, {32, 8, 65, 17}, "Имя файла:"},     {w.Text1, {104, 8, 89, 19}, ""},
        {w.Label2, {8, 32, 89, 17}, "Адрес:"},         {w.Text2, {104, 32, 65, 19}, "60000"},
        {w.Label3, {8, 56, 121, 17}, "Включение шрифта:"},
        {w.Label4, {8, 80, 185, 17}, "POKE 23606, 96"}, {w.Label5, {8, 96, 185, 17}, "POKE 23607, 233"},
        {w.Command1, {8, 128, 89, 25}, "OK"},          {w.Command2, {112, 128, 89, 25}, "Отмена"},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.caption;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(c.widget))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
            text = edit->text();
        else
            text = qobject_cast<QPushButton*>(c.widget)->text();
        EXPECT_EQ(str(text), c.caption);
        if (qobject_cast<QLabel*>(c.widget)) {
            EXPECT_LE(c.widget->fontMetrics().horizontalAdvance(text), c.widget->width()) << c.caption;
        }
    }
    EXPECT_TRUE(w.Label1->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.Label2->alignment() & Qt::AlignRight);
    EXPECT_EQ(w.Label1->geometry().right(), w.Label2->geometry().right());

    EXPECT_EQ(w.focusWidget(), w.Text1);
    EXPECT_EQ(w.Text1->nextInFocusChain(), w.Text2);
    EXPECT_EQ(w.Text2->nextInFocusChain(), w.Command1);
    EXPECT_EQ(w.Command1->nextInFocusChain(), w.Command2);
    for (QPushButton* b : {w.Command1, w.Command2}) {
        EXPECT_FALSE(b->autoDefault());
        EXPECT_FALSE(b->isDefault());
    }
    EXPECT_EQ(w.Text1->maxLength(), std::numeric_limits<int>::max());
    EXPECT_EQ(w.Text2->maxLength(), std::numeric_limits<int>::max());
    EXPECT_TRUE(o.f.e.OT);
}

TEST(Form2, TypedAddressUpdatesThePokeLinesOrBecomesZero)
{
    for (const AddressCase& c : addresscases) {
        Opened o;
        o.typeaddress(QString::fromUtf8(c.typed));
        EXPECT_EQ(str(o.form->Text2->text()), c.box) << c.typed;
        EXPECT_EQ(o.f.e.AD, c.ad) << c.typed;
        EXPECT_EQ(str(o.form->Label4->text()), c.poke1) << c.typed;
        EXPECT_EQ(str(o.form->Label5->text()), c.poke2) << c.typed;
    }
}

TEST(Form2, TypedNameGoesToNm)
{
    Opened o;
    QTest::keyClicks(o.form->Text1, QStringLiteral("Font 1"));
    EXPECT_EQ(o.f.e.NM, "Font 1");
    o.form->Text1->insert(QStringLiteral(" Шрифт"));  // as an input method would
    EXPECT_EQ(o.f.e.NM, "Font 1 Шрифт");
}

TEST(Form2, OkCancelAndTheCloseBoxCloseTheDialog)
{
    Opened ok;
    QTest::mouseClick(ok.form->Command1, Qt::LeftButton);
    EXPECT_FALSE(ok.form->isVisible());
    EXPECT_FALSE(ok.f.e.OT);

    Opened cancel;
    QTest::mouseClick(cancel.form->Command2, Qt::LeftButton);
    EXPECT_FALSE(cancel.form->isVisible());
    EXPECT_TRUE(cancel.f.e.OT);

    Opened closed;
    closed.form->close();
    EXPECT_FALSE(closed.form->isVisible());
    EXPECT_TRUE(closed.f.e.OT);

    Opened space;  // a focused button is pressed with the space bar
    QTest::keyClick(space.form->Command1, Qt::Key_Space);
    EXPECT_FALSE(space.form->isVisible());
    EXPECT_FALSE(space.f.e.OT);
}

TEST(Form2, EnterAndEscapeDoNothing)
{
    Opened o;
    for (QWidget* target : {static_cast<QWidget*>(o.form->Text1), static_cast<QWidget*>(o.form->Text2),
                            static_cast<QWidget*>(o.form->Command1), static_cast<QWidget*>(o.form->Command2)})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(target, key);
    EXPECT_TRUE(o.form->isVisible());
    EXPECT_TRUE(o.f.e.OT);
    EXPECT_EQ(str(o.form->Text2->text()), "60000");
}

namespace {

// Runs the export with the real dialog, which act fills in and confirms while it is open.
void exportwith(Fixture& f, std::function<void(Form2&)> act)
{
    f.dialogs.form2 = [act](Editor& form1) {
        QTimer::singleShot(0, [act] {
            auto* form = qobject_cast<Form2*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        QtDialogs(nullptr).showform2(form1);
    };
    f.e.totap();
}

}  // namespace

TEST(Form2, ModalExportWithAnEmptiedAddressBoxWritesLoadAddressZero)
{
    Fixture f;
    f.dialogs.choices.push_back(chosen("/t", {"font"}));
    exportwith(f, [](Form2& form) {
        EXPECT_TRUE(form.isModal());
        form.Text2->selectAll();
        QTest::keyClick(form.Text2, Qt::Key_Backspace);
        QTest::keyClicks(form.Text1, QStringLiteral("Font"));
        QTest::mouseClick(form.Command1, Qt::LeftButton);
    });
    EXPECT_FALSE(f.e.OT);
    EXPECT_EQ(f.e.AD, 0);
    const auto& b = f.files.files.at("/t/font.tap");
    ASSERT_EQ(b.size(), 793u);
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), "Font      ");
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[17], 0);
}

TEST(Form2, ModalExportClosedWithTheCloseBoxAsksForNoFile)
{
    Fixture f;
    exportwith(f, [](Form2& form) { form.close(); });
    EXPECT_TRUE(f.e.OT);
    EXPECT_TRUE(f.dialogs.dialogcalls.empty());
    EXPECT_TRUE(f.files.files.empty());
}

TEST(TapName, QtFilesEncodesWindows1251AndMarksTheRestWithQuestionMarks)
{
    QtFiles files;
    EXPECT_EQ(files.toansi("Font 1"), "Font 1");
    EXPECT_EQ(files.toansi("АЯаяЁё№€"), "\xC0\xDF\xE0\xFF\xA8\xB8\xB9\x88");
    EXPECT_EQ(files.toansi("a中😀b"), "a??b");
}
