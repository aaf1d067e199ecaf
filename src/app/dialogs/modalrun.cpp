#include <QApplication>
#include <QDialog>
#include <QPointer>

#include "dialogs/qtdialogs.h"

namespace rastrel {

// The window active before, else the one the dialog belongs to, is activated again: the
// window system may give the focus to none of the program's windows (with no window
// manager, until the pointer enters one). The control that had the focus gets it back,
// whatever the dialog's work did to the focus meanwhile.
int runModal(QDialog& dialog)
{
    QPointer<QWidget> window = QApplication::activeWindow();
    if (!window && dialog.parentWidget())
        window = dialog.parentWidget()->window();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const int result = dialog.exec();
    if (window && window->isVisible()) {
        if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
        window->activateWindow();
    }
    return result;
}

}  // namespace rastrel
