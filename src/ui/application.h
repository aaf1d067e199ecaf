#pragma once

class QApplication;

namespace rastrel {

// Loads Qt's own Russian translation, so the standard buttons read Да, Нет, Отмена, ОК.
void installtranslation(QApplication& app);

}  // namespace rastrel
