#include <QApplication>

#include "application.h"
#include "clipboard/clipboardhandoff.h"
#include "commandline.h"
#include "probe/firstpaintprobe.h"
#include "startup/startupwarmup.h"
#include "window/mainwindow.h"
#include "window/toolbaricons.h"

int main(int argc, char* argv[])
{
    // Before QApplication, which needs a display: --help, --version and the errors of the
    // command line are answered without one.
    const rastrel::CommandLine commandLine = rastrel::readCommandLine(argc, argv);
    if (const std::optional<int> exitCode = rastrel::answerWithoutEditor(commandLine))
        return *exitCode;
    rastrel::StartupWarmup warmup;
    QApplication app(argc, argv);
    const rastrel::StartupWarmup::Running warming = warmup.applicationCreated();
    rastrel::setApplicationNames();
    QApplication::setWindowIcon(rastrel::applicationWindowIcon());
    QApplication::setDesktopFileName(QStringLiteral("rastrel"));
    rastrel::installRussianTranslation(app);
    rastrel::MainWindow window;
    rastrel::reportFirstPaint(window);
    window.show();
    if (commandLine.fileToOpen)
        window.openAtStart(*commandLine.fileToOpen);
    const int exitCode = app.exec();
    rastrel::beforeExit();
    return exitCode;
}
