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
    return app.exec();
}
