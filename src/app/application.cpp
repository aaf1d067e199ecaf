/*
 * Makes Qt's texts and default locale Russian, through translators owned by the application
 * object, and sets the names and version Qt keeps for the whole process.
 */
#include "application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "dialogs/filedialogtranslator.h"

namespace rastrel {

void installRussianTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    // Qt searches the translator installed last first, so these texts win over qtbase, and they
    // are there even when qtbase fails to load.
    app.installTranslator(new FileDialogTranslator(&app));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void setApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Rastrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Rastrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RASTREL_VERSION));
}

}  // namespace rastrel
