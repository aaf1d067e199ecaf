#include "application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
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

namespace {

// Whether the captions of the main window fit their boxes in this font: the two short
// right-aligned labels on one line, the auto-store box's caption on one line, and the keep-glyph box's long
// caption wrapped into at most two lines of its 25-pixel box.
bool captionsFit(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int indicator = 20;  // the check box's square and the gap after it
    if (metrics.horizontalAdvance(QStringLiteral("Символ:")) > 41 ||
        metrics.horizontalAdvance(QStringLiteral("Шрифт:")) > 41)
        return false;
    if (metrics.horizontalAdvance(QStringLiteral("Автоматическое сохранение")) > 185 - indicator)
        return false;
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, 169 - indicator, 1000), Qt::TextWordWrap,
                                               QStringLiteral("Не заменять редактируемый символ новым выбором"));
    return wrapped.height() <= 26;
}

// The first family that fits at the largest size, from 11 pixels down.
QFont chooseWindowFont()
{
    QStringList families;
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"MS Sans Serif", "Arial", "Liberation Sans", "Arimo"})
        if (installed.contains(QString::fromLatin1(family)))
            families << QString::fromLatin1(family);
    families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (int size = 11; size >= 8; --size) {
        for (const QString& family : families) {
            QFont font(family);
            font.setStyleHint(QFont::SansSerif);
            font.setPixelSize(size);
            if (captionsFit(font))
                return font;
        }
    }
    QFont font(families.back());
    font.setPixelSize(8);
    return font;
}

}  // namespace

// Chosen once: measuring the candidates costs more than building a window.
QFont windowFont()
{
    static const QFont chosen = chooseWindowFont();
    return chosen;
}

}  // namespace rastrel
