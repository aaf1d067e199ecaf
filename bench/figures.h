#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rastrel::bench {

// One line of the closing table: a benchmark measured against its floor, a plain
// operation doing the least work the figure can do, run in the same process.
struct Figure {
    std::string name;       // benchmark function of the figure
    std::string floor;      // benchmark function of its floor
    double per = 1;         // divides both times, e.g. the moves of one drag
    std::string unit;       // what one time is for
    double maxRatio = 0;    // target: figure / floor at most this; 0 when none
    double maxSeconds = 0;  // target: the figure itself at most this; 0 when none
};

const std::vector<Figure>& figures();

// Memory and cold start-up of one window, measured in a fresh child process.
struct Coldstart {
    bool ok = false;
    double appSeconds = 0;         // the QApplication and its translation
    double seconds = 0;            // construction, show and first paint of the window
    std::int64_t hwmGrowth = 0;    // growth of VmHWM across them, bytes
};

// Runs in a child forked before any QApplication exists. mainWindow false: a bare QMainWindow.
Coldstart coldStart(bool mainWindow, int argc, char** argv);

// Shows a window and processes events until the window and the given children have
// finished their first paint.
void showAndPaint(class QWidget& window, const std::vector<QWidget*>& children);

// The high-water mark of the resident set, bytes.
std::int64_t vmhwm();

// A scratch folder for the file benchmarks, removed at exit.
const std::string& scratch();

// The least a file write and read can cost: one fopen, one fwrite or fread, one fclose.
void plainWrite(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::size_t plainRead(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace rastrel::bench
