#pragma once

class QApplication;
class QFont;

namespace rastrel {

// Loads Qt's own Russian translation, so the standard buttons read Да, Нет, Отмена, ОК,
// and the program's own for the texts of the file dialog Qt's lacks; makes Russian the
// default locale.
void installRussianTranslation(QApplication& app);

// The font of the controls of both windows: the platform's sans serif, sized like the
// small dialog font the layout was drawn for, so every caption fits its box.
QFont windowFont();

}  // namespace rastrel
