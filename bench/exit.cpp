// The exit of fresh editor processes: from the moment the last window has gone from the X
// server to the moment waitpid returns, under a window manager (twm), the window closed as a
// user closes it, by Файл → Выход (Ctrl+Q) or by the window manager (WM_DELETE_WINDOW), after
// several kinds of use. The program is driven with xdotool through its keys; the probe of
// the first paint reports both moments on a pipe.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QStandardPaths>
#include <QString>

#include "figures.h"
#include "x11/clipboardmanager.h"

extern char** environ;

namespace rastrel::bench {

namespace {

std::int64_t monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment with the given entries added or replaced.
std::vector<std::string> environmentWith(const std::vector<std::string>& replaced)
{
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(replaced.begin(), replaced.end(), [&key](const std::string& r) { return r.rfind(key, 0) == 0; }))
            entries.push_back(entry);
    }
    entries.insert(entries.end(), replaced.begin(), replaced.end());
    return entries;
}

// Starts a program; with `onDescriptor` >= 0, that descriptor of the child is the write end
// of a pipe whose read end is returned in `output`. -1 on failure.
pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& environment, int onDescriptor, int& output)
{
    int pipefd[2] = {-1, -1};
    if (onDescriptor >= 0 && pipe2(pipefd, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (onDescriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, pipefd[1], onDescriptor);
    std::vector<std::string> env = environmentWith(environment);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointersTo(argv).data(),
                                    pointersTo(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (onDescriptor >= 0)
        close(pipefd[1]);
    if (failed != 0) {
        if (onDescriptor >= 0)
            close(pipefd[0]);
        return -1;
    }
    output = pipefd[0];
    return pid;
}

// One line from the descriptor, or empty when none comes in time.
std::string readLine(int fd, int timeoutMs)
{
    std::string line;
    const std::int64_t end = monotonicNanoseconds() + std::int64_t(timeoutMs) * 1000000;
    char c = 0;
    while (true) {
        pollfd p {fd, POLLIN, 0};
        const int left = static_cast<int>((end - monotonicNanoseconds()) / 1000000);
        if (left <= 0 || poll(&p, 1, left) <= 0 || read(fd, &c, 1) != 1)
            return {};
        if (c == '\n')
            return line;
        line += c;
    }
}

// Runs xdotool to its end; its standard output.
std::string xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    int output = -1;
    const pid_t pid = spawn(argv, {}, 1, output);
    if (pid < 0)
        return {};
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(output, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(output);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

void pause(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// The visible top-level windows of the process, as xdotool finds them by _NET_WM_PID.
std::vector<std::string> windowsOf(pid_t pid)
{
    std::vector<std::string> found;
    const std::string text = xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid)});
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty())
            found.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return found;
}

// Waits until the process shows that many windows; false when it does not within 10 s.
bool waitForWindows(pid_t pid, std::size_t count)
{
    for (int waited = 0; waited < 10000; waited += 20) {
        if (windowsOf(pid).size() == count)
            return true;
        pause(20);
    }
    return false;
}

// The keyboard to the window: twm gives the focus to the window under the pointer.
void pointAt(const std::string& window)
{
    xdotool({"mousemove", "--window", window, "120", "160"});
    xdotool({"windowfocus", "--sync", window});
    pause(50);
}

// A file dialog opened by its key, left open a while as a user looks at it, and cancelled.
bool openAndCancel(pid_t pid, const std::string& window, const char* key, std::size_t windowsBefore)
{
    pointAt(window);
    xdotool({"key", key});
    if (!waitForWindows(pid, windowsBefore + 1))
        return false;
    pause(300);
    xdotool({"key", "Escape"});
    return waitForWindows(pid, windowsBefore);
}

struct Setup {
    const char* name;
    bool preview;
    bool dialogs;
    bool copy;
    // A clipboard manager that saves the copy and answers a second after it is asked; the
    // glyphs are copied first, then the preview and the dialogs are used.
    bool slowManager = false;
};

constexpr Setup setups[] = {
    {"started, closed", false, false, false},
    {"preview, dialogs, closed", true, true, false},
    {"preview, dialogs, copy, closed", true, true, true},
    {"copy, preview, dialogs, slow clipboard manager, closed", true, true, true, true},
};

struct Close {
    const char* name;
    const char* key;  // Файл → Выход, or the window manager's close bound in the twm set-up below
};

constexpr Close closes[] = {{"Ctrl+Q", "ctrl+q"}, {"window manager", "alt+F4"}};

// Seconds from the last window gone to the waitpid return; negative on failure.
double exitOf(const Setup& setup, const Close& how, const std::string& home, std::string& error)
{
    int output = -1;
    const pid_t pid = spawn({RASTREL_EDITOR_PROGRAM},
                            {"QT_QPA_PLATFORM=xcb", "RASTREL_FIRST_PAINT_FD=3", "HOME=" + home}, 3, output);
    if (pid < 0) {
        error = std::string("cannot start ") + RASTREL_EDITOR_PROGRAM;
        return -1;
    }
    auto fail = [&](const std::string& what) {
        error = what;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(output);
        return -1.0;
    };
    if (readLine(output, 20000).empty())
        return fail("the editor reported no first paint");
    if (!waitForWindows(pid, 1))
        return fail("the editor's window was not found");
    const std::string window = windowsOf(pid).front();
    pause(200);
    std::unique_ptr<testing::ClipboardManager> manager;
    if (setup.slowManager) {
        manager = std::make_unique<testing::ClipboardManager>(std::chrono::seconds(1));
        pointAt(window);
        xdotool({"key", "ctrl+c"});
    }
    std::size_t shown = 1;
    if (setup.preview) {
        pointAt(window);
        xdotool({"key", "ctrl+p"});
        if (!waitForWindows(pid, ++shown))
            return fail("the preview did not open");
        pause(200);
    }
    if (setup.dialogs)
        for (const char* key : {"ctrl+o", "ctrl+shift+s", "ctrl+e"})
            if (!openAndCancel(pid, window, key, shown))
                return fail(std::string("the dialog of ") + key + " did not open and close");
    pointAt(window);
    if (setup.copy && !setup.slowManager) {
        xdotool({"key", "ctrl+c"});
        pause(100);
    }
    xdotool({"key", how.key});
    const std::string closed = readLine(output, 10000);
    close(output);
    if (closed.empty())
        return fail("the window was not closed");
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p {pidfd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) {
            close(pidfd);
            return fail("the process did not end within 10 s");
        }
        close(pidfd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const std::int64_t gone = monotonicNanoseconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the editor did not exit cleanly";
        return -1;
    }
    if (manager && manager->saved().empty()) {
        error = "the copied glyphs never reached the clipboard manager";
        return -1;
    }
    return static_cast<double>(gone - std::stoll(closed)) * 1e-9;
}

// twm, placing windows itself (its default asks the user to place each), with Alt+F4 bound to
// its close: WM_DELETE_WINDOW to the window under the pointer. Its fonts are the X server's
// own, which only the C locale finds on a bare Xvfb.
pid_t startWindowManager(const std::string& folder)
{
    const std::string rc = folder + "/twmrc";
    std::ofstream(rc) << "RandomPlacement\nUsePPosition \"on\"\nNoGrabServer\n"
                         "\"F4\" = m : window|title : f.delete\n";
    int unused = -1;
    const pid_t pid = spawn({"twm", "-f", rc}, {"LC_ALL=C"}, -1, unused);
    pause(500);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, WNOHANG) != 0)
        return -1;
    return pid;
}

}  // namespace

ExitFigure exitRounds(int runs)
{
    ExitFigure figure;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        figure.error = "no X display (scripts/bench.sh starts one)";
        return figure;
    }
    for (const char* tool : {"twm", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            figure.error = std::string(tool) + " is not installed (scripts/deps.sh installs it)";
            return figure;
        }
    // A home of its own, so the settings the editor keeps start alike and the user's stay.
    const std::string home = scratch() + "/exit-home";
    std::system(("mkdir -p '" + home + "'").c_str());
    const pid_t manager = startWindowManager(scratch());
    if (manager < 0) {
        figure.error = "twm did not start";
        return figure;
    }
    // One unmeasured run first, so the libraries are in the page cache.
    std::string error;
    exitOf(setups[0], closes[0], home, error);
    for (const Setup& setup : setups)
        for (const Close& how : closes)
            figure.setups.push_back({std::string(setup.name) + ", " + how.name, {}});
    for (int run = 0; run < runs && figure.error.empty(); ++run) {
        std::size_t row = 0;
        for (const Setup& setup : setups)
            for (const Close& how : closes) {
                if (!figure.error.empty())
                    break;
                const double seconds = exitOf(setup, how, home, error);
                if (seconds < 0)
                    figure.error = std::string(setup.name) + ", " + how.name + ": " + error;
                else
                figure.setups[row++].seconds.push_back(seconds);
            }
    }
    kill(manager, SIGTERM);
    int status = 0;
    waitpid(manager, &status, 0);
    return figure;
}

}  // namespace rastrel::bench
