/*
 * Finds Qt's Russian catalogue in Qt's own translations folder and installs it on the application.
 */
#include "ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rastrel {

void installtranslation(QApplication& app)
{
    // Parented to app, because installTranslator does not take ownership.
    auto* translator = new QTranslator(&app);
    // If loading fails, nothing is installed and Qt's texts stay as they were.
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

}  // namespace rastrel
