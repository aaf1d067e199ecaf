// The floor program of the first paint, started by turns with the editor by the benchmark.

#include <QApplication>

#include "probe/firstpaintprobe.h"
#include "textwindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto window = rastrel::bench::textWindow();
    rastrel::reportFirstPaint(*window);
    window->show();
    return app.exec();
}
