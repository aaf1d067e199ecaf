#include "application.h"

#include "fonts/windowfonts.h"

#include <QApplication>
#include <QFont>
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
    app.installTranslator(new FileDialogTranslator(&app));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// Chosen once, or remembered from the last run: measuring the candidates costs more than
// building a window.
QFont windowFont() { return windowFonts().captions; }

}  // namespace rastrel
