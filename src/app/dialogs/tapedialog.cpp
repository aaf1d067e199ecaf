#include "dialogs/tapedialog.h"

#include <limits>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor.h"
#include "application.h"
#include "dialogs/qtdialogs.h"

namespace rastrel {

namespace {

// Positions and sizes are laid out in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}  // namespace

Form2::Form2(Editor& form1)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(QStringLiteral("Имя файла:"), this)),
      Label2(new QLabel(QStringLiteral("Адрес:"), this)),
      Label3(new QLabel(QStringLiteral("Включение шрифта:"), this)),
      Label4(new QLabel(this)),
      Label5(new QLabel(this)),
      Text1(new QLineEdit(this)),
      Text2(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("OK"), this)),
      Command2(new QPushButton(QStringLiteral("Отмена"), this)),
      params(*this, form1)
{
    setWindowTitle(QStringLiteral("Параметры TAP-файла"));
    setFont(windowfont());
    setFixedSize(3135 / 15, 2415 / 15);
    setSizeGripEnabled(false);

    Label1->setGeometry(twips(480, 120, 975, 255));
    Text1->setGeometry(twips(1560, 120, 1335, 285));
    Label2->setGeometry(twips(120, 480, 1335, 255));
    Text2->setGeometry(twips(1560, 480, 975, 285));
    Label3->setGeometry(twips(120, 840, 1815, 255));
    Label4->setGeometry(twips(120, 1200, 2775, 255));
    Label5->setGeometry(twips(120, 1440, 2775, 255));
    Command1->setGeometry(twips(120, 1920, 1335, 375));
    Command2->setGeometry(twips(1680, 1920, 1335, 375));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Text1->setMaxLength(std::numeric_limits<int>::max());
    Text2->setMaxLength(std::numeric_limits<int>::max());
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);

    connect(Text1, &QLineEdit::textChanged, this, [this] { params.text1change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { params.text2change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { params.command1click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { params.command2click(); });

    params.load();
    Text1->setFocus();
}

// Enter and Escape are no shortcut for either button here.
void Form2::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

std::string Form2::text1() const { return Text1->text().toStdString(); }
std::string Form2::text2() const { return Text2->text().toStdString(); }
void Form2::settext1(const std::string& text) { Text1->setText(QString::fromStdString(text)); }
void Form2::settext2(const std::string& text) { Text2->setText(QString::fromStdString(text)); }
void Form2::setlabel4(const std::string& text) { Label4->setText(QString::fromStdString(text)); }
void Form2::setlabel5(const std::string& text) { Label5->setText(QString::fromStdString(text)); }
void Form2::unload() { close(); }

void QtDialogs::showform2(Editor& form1)
{
    Form2 form2(form1);  // no owner form; modal for the whole program
    form2.exec();
}

}  // namespace rastrel
