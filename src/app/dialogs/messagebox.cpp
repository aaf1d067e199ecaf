#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/qtdialogs.h"

namespace rastrel {

namespace {

// A box with Yes and No is left only through one of its two buttons: neither Escape
// nor the title bar answers it.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool answersOnly = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (answersOnly && (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (answersOnly) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

}  // namespace

Answer QtDialogs::showMessage(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    MessageBox box(icon == Icon::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                   QString::fromStdString(title.empty() ? std::string("Rastrel") : title),
                   QString::fromStdString(text), QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    // Qt's Russian translation leaves OK in Latin letters; the captions are set here so the
    // boxes read alike whatever translation is loaded.
    auto add = [&box](QMessageBox::StandardButton which, const char* caption) {
        QPushButton* button = box.addButton(which);
        button->setText(QString::fromUtf8(caption));
        return button;
    };
    switch (buttons) {
    case Buttons::ok:
        box.setDefaultButton(add(QMessageBox::Ok, "ОК"));
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::yesNo:
        box.setDefaultButton(add(QMessageBox::Yes, "Да"));
        add(QMessageBox::No, "Нет");
        box.answersOnly = true;
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
        break;
    case Buttons::yesNoCancel:
        box.setDefaultButton(add(QMessageBox::Yes, "Да"));
        add(QMessageBox::No, "Нет");
        box.setEscapeButton(add(QMessageBox::Cancel, "Отмена"));
        break;
    }
    runModal(box);
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return Answer::yes;
    case QMessageBox::No: return Answer::no;
    case QMessageBox::Ok: return Answer::ok;
    default: return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
    }
}

}  // namespace rastrel
