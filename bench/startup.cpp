#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "figures.h"
#include "application.h"
#include "window/mainwindow.h"
#include "window/picturewidget.h"

namespace rastrel::bench {

namespace {

// Notes every widget that has received a paint event.
struct PaintWatch : QObject {
    std::set<const QObject*> painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }
};

}  // namespace

void showAndPaint(QWidget& window, const std::vector<QWidget*>& children)
{
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    window.show();
    // A paint event is seen before it is handled; processEvents returns only after it was.
    auto done = [&] {
        if (!watch.painted.count(&window))
            return false;
        for (const QWidget* child : children)
            if (!watch.painted.count(child))
                return false;
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 10000) {
            std::fprintf(stderr, "the window never finished its first paint\n");
            std::exit(2);
        }
    }
    qApp->removeEventFilter(&watch);
}

std::int64_t vmhwm()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;  // the line reads in kB
    return 0;
}

namespace {

// Shows one window and leaves it to the caller to destroy.
std::unique_ptr<QMainWindow> startWindow(bool mainWindow)
{
    if (mainWindow) {
        auto window = std::make_unique<MainWindow>();
        showAndPaint(*window, {window->findChild<QWidget*>("characterStrip"), window->findChild<QWidget*>("editGrid")});
        return window;
    }
    // The main window's size, so both paint the same area.
    auto window = std::make_unique<QMainWindow>();
    window->resize(772, 388);
    showAndPaint(*window, {});
    return window;
}

}  // namespace

Coldstart coldStart(bool mainWindow, int argc, char** argv)
{
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        close(pipefd[0]);
        Coldstart result;
        {
            const auto appStart = std::chrono::steady_clock::now();
            QApplication app(argc, argv);
            installRussianTranslation(app);
            const std::int64_t before = vmhwm();
            const auto start = std::chrono::steady_clock::now();
            result.appSeconds = std::chrono::duration<double>(start - appStart).count();
            auto window = startWindow(mainWindow);
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.hwmGrowth = vmhwm() - before;
            result.ok = true;
        }
        const bool written = write(pipefd[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        _exit(written ? 0 : 1);
    }
    close(pipefd[1]);
    Coldstart result;
    if (read(pipefd[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result))
        result = {};
    close(pipefd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result.ok = false;
    return result;
}

namespace {

// Construction, show and first paint; the destruction is left out of the time.
void startup(benchmark::State& state, bool mainWindow)
{
    for (auto _ : state) {
        auto window = startWindow(mainWindow);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void startupMainWindow(benchmark::State& state) { startup(state, true); }
void startupBare(benchmark::State& state) { startup(state, false); }
BENCHMARK(startupMainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(startupBare)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace rastrel::bench
