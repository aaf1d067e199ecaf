#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rastrel {
class Editor;
class Font;
}  // namespace rastrel

namespace rastrel::bench {

// One line of the closing table: a benchmark measured against its floor, a plain
// operation doing the least work the figure can do, run in the same process. Both run by
// turns, round after round, and each round gives one ratio.
struct Figure {
    std::string name;       // benchmark of the figure, with its argument if any ("saveFont/8")
    std::string floor;      // benchmark of its floor
    double per = 1;         // divides both times, e.g. the moves of one drag
    std::string unit;       // what one time is for
    double maxRatio = 0;    // target: figure / floor at most this; 0 when none
    double maxSeconds = 0;  // target: the figure itself at most this; 0 when none
    bool processCpu = false;  // compare the CPU time of the process, not the time on the clock
    // False when the floor does less than the figure must, so the ratio is no measure of
    // waste (reading a font's text without parsing it, another figure compared with this
    // one); the table marks such a row.
    bool fairFloor = true;
};

const std::vector<Figure>& figures();

// The median and the quartiles of a sample.
struct Spread {
    double median = 0;
    double low = 0;   // first quartile
    double high = 0;  // third quartile
};
Spread spreadOf(std::vector<double> values);

// The time from starting a fresh process to its first painted frame, in seconds, for the
// editor and for the floor program, started by turns; one pair per round. Empty when a
// program could not be started or never reported.
struct FirstPaint {
    std::vector<double> editor;
    std::vector<double> floor;
    std::string error;
};
FirstPaint firstPaintRounds(int rounds);

// The exit of fresh editor processes under a window manager: per set-up of use and way of
// closing, the seconds from the moment the last window has gone from the X server to the
// return of waitpid, one per run. Empty with the error when a run failed.
struct ExitSetup {
    std::string name;
    std::vector<double> seconds;
};
struct ExitFigure {
    std::vector<ExitSetup> setups;
    std::string error;
};
ExitFigure exitRounds(int runs);

// How long a fresh process runs idle after its first frame before its peak resident size
// is read: what it does once idle belongs to its start-up.
constexpr int startupIdleMs = 500;

// The peak resident size (VmHWM, bytes) of the editor and of the floor program of the first
// paint, each a fresh process on the X server, read after the first frame and the idle
// time above; in rounds, the two by turns.
struct StartupMemory {
    std::vector<double> editor;
    std::vector<double> floor;
    std::string error;
};
StartupMemory startupMemoryRounds(int rounds);

// The peak resident size of a fresh editor process after its start-up and again after
// opening a 64-set font and 10,000 paint moves.
struct MemoryFigure {
    bool ok = false;
    std::int64_t startHwm = 0;
    std::int64_t editedHwm = 0;
};
MemoryFigure memoryAfterEditing();
// The child's side of memoryAfterEditing: runs when the benchmark is started with
// memoryChildArgument, writes both figures to standard output.
constexpr const char* memoryChildArgument = "--rastrel-memory-child";
int runMemoryChild(int argc, char** argv);

// Shows a window and processes events until the window and the given children have
// finished their first paint.
void showAndPaint(class QWidget& window, const std::vector<QWidget*>& children);

// Processes events until the widget has been painted once more.
void processUntilPainted(QWidget& widget);

// The high-water mark of the resident set, bytes.
std::int64_t vmhwm();

// A scratch folder for the file benchmarks, removed at exit.
const std::string& scratch();

// The floor of a save: a temporary file beside the target, every byte written, the data
// synced, the temporary renamed over the target. False on any failure.
bool syncedAtomicWrite(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The same, and the folder synced after the rename, so the new name lasts too: the
// durability of the program's save.
bool durableAtomicWrite(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The first size bytes of a file, read into new memory; empty when fewer could be read.
std::vector<std::uint8_t> fileBytes(const std::string& path, std::size_t size);
// A file of a size not known beforehand read whole, as the least reader of a file the user
// names does: its size asked of the open file, then read to the end (the read that finds
// nothing more); empty on any failure or an empty file.
std::vector<std::uint8_t> wholeFile(const std::string& path);

// A font of that many sets in which neighbouring glyphs and neighbouring sets differ, so
// that no drawing is the same as the one before it.
void fillFont(Font& font, int sets);

// The timed loop of a benchmark: one step a round; a step that fails stops the loop with the error.
template <class Step>
void timeSteps(benchmark::State& state, const char* error, Step step)
{
    for (auto _ : state) {
        if (!step()) {
            state.SkipWithError(error);
            break;
        }
    }
}

// The floor of a save or an export: the same bytes written to path by write, round after
// round. Fails on no bytes, which only a failed preparation gives.
inline void timeWrites(benchmark::State& state, bool (*write)(const std::string&, const std::vector<std::uint8_t>&),
                       const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    timeSteps(state, "the synced write failed", [&] { return !bytes.empty() && write(path, bytes); });
}

// The formats rastrel-convert is timed in (convert.cpp), each over convertedFileCount
// generated one-set .ch8 files beside the floor of reading them and durably writing the same
// output bytes; a format added to the writers joins the row by its --to name here.
inline constexpr const char* convertedFormats[] = {"asm", "tap", "bdf", "fzx"};
inline constexpr int convertedFileCount = 700;

// The text preview's redraw after a change, the default text at 2x, going through the sets
// of the editor's font.
void timePreviewRedraw(benchmark::State& state, const Editor& e);

}  // namespace rastrel::bench
