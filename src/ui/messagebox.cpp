/*
 * Shows a modal message box and turns the button clicked into an Answer. msgbox chooses the
 * buttons and sets answeronly for a yes/no question; the QMessageBox subclass then swallows the
 * events that would dismiss the box without a choice.
 */
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "ui/qtdialogs.h"

namespace rastrel {

namespace {

// A box with Yes and No is left only through one of its two buttons: neither Escape
// nor the title bar answers it.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool answeronly = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (answeronly && event->key() == Qt::Key_Escape)
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // Still needed with the title bar button removed, since the window system can ask for a
        // close in other ways.
        if (answeronly) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

}  // namespace

Answer QtDialogs::msgbox(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    MessageBox box(icon == Icon::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                   QString::fromStdString(title.empty() ? std::string("Rastrel") : title),
                   QString::fromStdString(text), QMessageBox::NoButton, owner);
    switch (buttons) {
    case Buttons::ok:
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
        // Escape and the title bar button then count as Ok.
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::yesno:
        box.setDefaultButton(box.addButton(QMessageBox::Yes));
        box.addButton(QMessageBox::No);
        box.answeronly = true;
        // CustomizeWindowHint turns off the default title bar hints, so that clearing the close
        // button flag can take effect. Done before exec because changing the flags hides a window
        // already shown.
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
        break;
    case Buttons::yesnocancel:
        box.setDefaultButton(box.addButton(QMessageBox::Yes));
        box.addButton(QMessageBox::No);
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
        break;
    }
    box.exec();
    // Cancel and a box left with no clicked button both reach the default case, which answers ok
    // for a box with only Ok and cancel otherwise.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return Answer::yes;
    case QMessageBox::No: return Answer::no;
    case QMessageBox::Ok: return Answer::ok;
    default: return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
    }
}

}  // namespace rastrel
