#include <QApplication>

#include "application.h"
#include "window/mainwindow.h"
#include "window/toolbaricons.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    QApplication::setWindowIcon(rastrel::applicationIcon());
    QApplication::setDesktopFileName(QStringLiteral("rastrel"));
    rastrel::installRussianTranslation(app);
    rastrel::MainWindow window;
    window.show();
    // The font file named on the command line: the first argument that is not an option.
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        if (!argument.startsWith(QLatin1Char('-'))) {
            window.openAtStart(argument);
            break;
        }
    return app.exec();
}
