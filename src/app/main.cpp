#include <QApplication>

#include "application.h"
#include "window/mainwindow.h"
#include "window/toolbaricons.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    QApplication::setWindowIcon(rastrel::appicon());
    QApplication::setDesktopFileName(QStringLiteral("rastrel"));
    rastrel::installtranslation(app);
    rastrel::Form1 form1;
    form1.show();
    return app.exec();
}
