#pragma once

#include <QRect>

class QApplication;

namespace rastrel {

// Loads Qt's own Russian translation, so the standard buttons read Да, Нет, Отмена, ОК,
// and the program's own for the texts of the file dialog Qt's lacks; makes Russian the
// default locale.
void installRussianTranslation(QApplication& app);

// The program's organisation and application names, under which QSettings keeps its
// settings (~/.config/Rastrel/Rastrel.conf), and its version.
void setApplicationNames();

// The windows are laid out in twips, 15 to a pixel.
inline QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}  // namespace rastrel
