#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ctime>
#include <fstream>
#include <memory>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "application.h"
#include "figures.h"
#include "formats/glyfile.h"
#include "textwindow.h"
#include "window/mainwindow.h"
#include "window/picturewidget.h"

extern char** environ;

namespace rastrel::bench {

Spread spreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    // Linear between the closest ranks, as the usual definition of a quantile.
    auto at = [&values](double q) {
        const double rank = q * static_cast<double>(values.size() - 1);
        const std::size_t below = static_cast<std::size_t>(rank);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
    };
    s.median = at(0.5);
    s.low = at(0.25);
    s.high = at(0.75);
    return s;
}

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

void processUntilPainted(QWidget& widget)
{
    PaintWatch watch;
    widget.installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    while (watch.painted.empty()) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 10000) {
            std::fprintf(stderr, "the widget was never painted again\n");
            std::exit(2);
        }
    }
    widget.removeEventFilter(&watch);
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

double monotonicSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The environment of this process with the given variables replaced.
struct Environment {
    std::vector<std::string> entries;
    std::vector<char*> pointers;
    explicit Environment(const std::vector<std::string>& replaced)
    {
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('=') + 1);
            if (std::none_of(replaced.begin(), replaced.end(),
                             [&key](const std::string& r) { return r.rfind(key, 0) == 0; }))
                entries.push_back(entry);
        }
        entries.insert(entries.end(), replaced.begin(), replaced.end());
        for (std::string& entry : entries)
            pointers.push_back(entry.data());
        pointers.push_back(nullptr);
    }
};

// A child started with posix_spawn, its standard output or descriptor 3 on a pipe.
struct Child {
    pid_t pid = -1;
    int output = -1;  // the parent's end
    double started = 0;
    std::string error;

    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int onDescriptor)
    {
        int pipefd[2];
        // Both ends close on exec; the child's copy made by dup2 stays open.
        if (pipe2(pipefd, O_CLOEXEC) != 0) {
            error = std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipefd[1], onDescriptor);
        std::vector<char*> arguments;
        std::vector<std::string> copies = argv;
        for (std::string& a : copies)
            arguments.push_back(a.data());
        arguments.push_back(nullptr);
        Environment env(environment);
        started = monotonicSeconds();
        const int failed = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), env.pointers.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipefd[1]);
        if (failed != 0) {
            error = argv[0] + ": " + std::strerror(failed);
            close(pipefd[0]);
            pid = -1;
            return;
        }
        output = pipefd[0];
    }

    // Everything the child writes until it closes its end or the time is up.
    std::string readAll(int timeoutMs)
    {
        std::string text;
        const double end = monotonicSeconds() + timeoutMs / 1000.0;
        char buffer[256];
        for (;;) {
            pollfd p {output, POLLIN, 0};
            const int left = static_cast<int>((end - monotonicSeconds()) * 1000);
            if (left <= 0 || poll(&p, 1, left) <= 0)
                break;
            const ssize_t got = read(output, buffer, sizeof buffer);
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.find('\n') != std::string::npos && onDescriptorLine)
                break;
        }
        return text;
    }
    bool onDescriptorLine = false;

    // Ends the child at once.
    void terminate()
    {
        if (output >= 0)
            close(output);
        output = -1;
        if (pid < 0)
            return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }

    // Waits for the end of the child, killing it when it does not end in time.
    bool finish(int timeoutMs)
    {
        if (output >= 0)
            close(output);
        output = -1;
        if (pid < 0)
            return false;
        int status = 0;
        for (int waited = 0; waited < timeoutMs; waited += 5) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            usleep(5000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
};

// The peak resident size of a running process, from its /proc/PID/status; 0 when unread.
std::int64_t vmhwmOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;  // the line reads in kB
    return 0;
}

// Seconds from the spawn to the reported first frame; negative on failure. Given a place
// for it, the peak resident size as well, read once the program has run its event loop
// idle for the given time after that frame. The program is then ended.
double firstPaintOf(const std::string& program, std::string& error, std::int64_t* peak = nullptr,
                    int idleMs = 0)
{
    Child child({program}, {"QT_QPA_PLATFORM=xcb", "RASTREL_FIRST_PAINT_FD=3"}, 3);
    if (!child.error.empty()) {
        error = child.error;
        return -1;
    }
    child.onDescriptorLine = true;
    const std::string line = child.readAll(20000);
    const double painted = monotonicSeconds();
    if (!line.empty() && peak) {
        while (monotonicSeconds() < painted + idleMs / 1000.0)
            usleep(1000);
        *peak = vmhwmOf(child.pid);
    }
    child.terminate();
    if (line.empty()) {
        error = program + " reported no first paint";
        return -1;
    }
    if (peak && *peak == 0) {
        error = "no peak resident size read of " + program;
        return -1;
    }
    return static_cast<double>(std::stoll(line)) * 1e-9 - child.started;
}

}  // namespace

FirstPaint firstPaintRounds(int rounds)
{
    FirstPaint result;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        result.error = "no X display (scripts/bench.sh starts one)";
        return result;
    }
    const std::string editor = RASTREL_EDITOR_PROGRAM;
    // Another floor may be named to check the measure itself: the editor against itself
    // gives 1.
    const std::string floor = qEnvironmentVariableIsEmpty("RASTREL_BENCH_FLOOR_PROGRAM")
                                  ? std::string(RASTREL_FLOOR_PROGRAM)
                                  : qEnvironmentVariable("RASTREL_BENCH_FLOOR_PROGRAM").toStdString();
    // A round starts the two programs in the order editor, floor, floor, editor (every other
    // round floor first), and gives each the mean of its two starts. Started by pairs, one
    // after the other, the same program measured against itself came out at 1.04 to 1.08:
    // the place in the pair counts, and a median of ratios half of which have each order
    // lands on either side. In this order each has the same places, and a drift of the
    // machine's load over the round falls on both alike. One unmeasured round first: the
    // libraries and fonts are then in the page cache for both.
    for (int round = -1; round < rounds; ++round) {
        const bool editorFirst = round % 2 == 0;
        const std::string& outer = editorFirst ? editor : floor;
        const std::string& inner = editorFirst ? floor : editor;
        double outerTime = 0, innerTime = 0;
        for (const std::string* program : {&outer, &inner, &inner, &outer}) {
            const double seconds = firstPaintOf(*program, result.error);
            if (seconds < 0) {
                result.editor.clear();
                result.floor.clear();
                return result;
            }
            (program == &outer ? outerTime : innerTime) += seconds / 2;
        }
        if (round >= 0) {
            result.editor.push_back(editorFirst ? outerTime : innerTime);
            result.floor.push_back(editorFirst ? innerTime : outerTime);
        }
    }
    return result;
}

StartupMemory startupMemoryRounds(int rounds)
{
    StartupMemory result;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        result.error = "no X display (scripts/bench.sh starts one)";
        return result;
    }
    const std::string editor = RASTREL_EDITOR_PROGRAM;
    const std::string floor = RASTREL_FLOOR_PROGRAM;
    for (int round = 0; round < rounds; ++round) {
        const bool editorFirst = round % 2 == 0;
        std::int64_t a = 0, b = 0;
        if (firstPaintOf(editorFirst ? editor : floor, result.error, &a, startupIdleMs) < 0 ||
            firstPaintOf(editorFirst ? floor : editor, result.error, &b, startupIdleMs) < 0) {
            result.editor.clear();
            result.floor.clear();
            return result;
        }
        if (!editorFirst)
            std::swap(a, b);
        result.editor.push_back(static_cast<double>(a));
        result.floor.push_back(static_cast<double>(b));
    }
    return result;
}

MemoryFigure memoryAfterEditing()
{
    MemoryFigure figure;
    std::vector<std::string> environment;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        environment.push_back("QT_QPA_PLATFORM=offscreen");
    else
        environment.push_back("QT_QPA_PLATFORM=xcb");
    Child child({"/proc/self/exe", memoryChildArgument}, environment, 1);
    if (!child.error.empty())
        return figure;
    const std::string text = child.readAll(60000);
    if (!child.finish(10000))
        return figure;
    long long start = 0, edited = 0;
    if (std::sscanf(text.c_str(), "%lld %lld", &start, &edited) != 2)
        return figure;
    figure.ok = true;
    figure.startHwm = start;
    figure.editedHwm = edited;
    return figure;
}

namespace {

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

int runMemoryChild(int argc, char** argv)
{
    int count = 1;  // only the program's name goes to Qt
    QApplication app(count, argv);
    (void)argc;
    installRussianTranslation(app);
    MainWindow window;
    QWidget* grid = window.findChild<QWidget*>(QStringLiteral("editGrid"));
    showAndPaint(window, {window.findChild<QWidget*>(QStringLiteral("characterStrip")), grid});
    // What the window does once idle after its first frame belongs to the start-up.
    runEventLoopFor(startupIdleMs);
    const std::int64_t startHwm = vmhwm();

    // A 64-set font opened through the Open command and its dialog, as the user opens it.
    Font font;
    fillFont(font, maxSets);
    const std::string path = scratch() + "/memory.gly";
    if (!syncedAtomicWrite(path, encodeFontFile(font)))
        return 2;
    // Typed into the file name box, as selectFile leaves the box alone once it has the focus.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (name && dialog->isVisible()) {
            name->setText(QString::fromStdString(path));
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    poll.start(5);
    window.findChild<QAction*>(QStringLiteral("openFontAction"))->trigger();
    poll.stop();
    if (window.editor().document.font.setCount() != maxSets)
        return 3;
    processUntilPainted(*grid);

    // 10,000 moves of one drag across the grid, each shown before the next.
    sendMouse(grid, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton);
    for (int i = 0; i < 10000; ++i) {
        const QPointF at((i * 37) % 256 + 0.5, (i * 11 + i / 64 * 32) % 256 + 0.5);
        sendMouse(grid, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    sendMouse(grid, QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    std::printf("%lld %lld\n", static_cast<long long>(startHwm), static_cast<long long>(vmhwm()));
    std::fflush(stdout);
    window.editor().session.redrawAll();  // the painted glyph dropped: nothing to ask about
    return 0;
}

namespace {

// Construction, show and first paint in this warm process; the destruction is left out.
void startup(benchmark::State& state, bool mainWindow)
{
    for (auto _ : state) {
        std::unique_ptr<QMainWindow> window;
        if (mainWindow) {
            auto editor = std::make_unique<MainWindow>();
            QWidget* strip = editor->findChild<QWidget*>("characterStrip");
            QWidget* grid = editor->findChild<QWidget*>("editGrid");
            showAndPaint(*editor, {strip, grid});
            window = std::move(editor);
        } else {
            window = textWindow();
            showAndPaint(*window, {});
        }
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void startupMainWindow(benchmark::State& state) { startup(state, true); }
void startupTextWindow(benchmark::State& state) { startup(state, false); }
BENCHMARK(startupMainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(startupTextWindow)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace rastrel::bench
