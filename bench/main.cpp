// Runs every figure beside its floor and closes with a table of the ratios. Each row is
// measured in rounds: in every round the figure and its floor run once each, one right
// after the other, in turns as to which goes first, and give one ratio. The table shows
// the median ratio with its quartiles, so a burst of load on the shared machine moves a
// few rounds, not the figure.
//
// Own options (the rest go to Google Benchmark, e.g. --benchmark_min_time=0.05):
//   --rastrel_rounds=N   rounds per row (30)
//   --rastrel_rows=RE    only the rows whose figure name matches the regular expression
// Given --benchmark_filter, the matching benchmarks run once each with Google Benchmark's
// own report and no table, e.g. to profile one of them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "application.h"
#include "figures.h"

using namespace rastrel::bench;

namespace {

// Keeps the time per iteration of every run it is given; prints nothing.
class Collector : public benchmark::BenchmarkReporter {
public:
    // Seconds per iteration, on the clock and of the CPU; measure picks one of the two by the
    // figure's processCpu.
    struct Sample {
        double real = 0;
        double cpu = 0;
    };
    // Both maps are keyed by function name and argument, such as "saveFont/8", the form used in
    // Figure. measure clears them before each round.
    std::map<std::string, std::vector<Sample>> samples;
    std::map<std::string, std::string> errors;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregates such as means over repetitions are passed over, leaving the measured runs
            // themselves.
            if (run.run_type != Run::RT_Iteration)
                continue;
            // Put together from the parts rather than taken from the full name, which may end in
            // "/process_time" or "/real_time" and would then not match the name in Figure.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // A benchmark stopped by SkipWithError leaves its message here and no sample.
            if (run.error_occurred) {
                errors[name] = run.error_message;
                continue;
            }
            if (run.iterations == 0)
                continue;
            // The accumulated times cover the whole run, so 0.02 s over 400 iterations is kept as
            // 50 microseconds.
            const double n = static_cast<double>(run.iterations);
            samples[name].push_back({run.real_accumulated_time / n, run.cpu_accumulated_time / n});
        }
    }
};

std::string showTime(double seconds)
{
    char text[32];
    // Milliseconds are the largest unit: 2 seconds are shown as "2000.000 ms", 0.00025 as "250.00
    // us".
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

std::string showBytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MiB", bytes / (1024.0 * 1024.0));
    return text;
}

// Turns a name into a regular expression for that one benchmark. The library searches for its
// filter anywhere in a name, so without the anchors "saveFont/6" would also pick "saveFont/64";
// the escapes make special characters stand for themselves.
std::string exactly(const std::string& name)
{
    std::string escaped;
    for (const char c : name) {
        if (std::strchr(".^$|()[]{}*+?\\", c))
            escaped += '\\';
        escaped += c;
    }
    // A benchmark that measures the process's time carries that in its full name.
    return "^" + escaped + "(/process_time|/real_time)?$";
}

// The result of one row: per round the figure's time, the floor's time and their ratio.
struct RowResult {
    // One entry per completed round, in the same order in all three.
    std::vector<double> figure, floor, ratio;
    std::string error;
};

// Runs the rounds of one row and collects their times. The first problem ends the row; rounds
// finished before it stay in the result, but printRow shows only the error when one is set.
RowResult measure(const Figure& f, int rounds, Collector& collector)
{
    RowResult result;
    for (int round = 0; round < rounds; ++round) {
        // Even rounds start with the figure, odd ones with the floor, so that neither gains from
        // its place in the round.
        const std::string first = round % 2 == 0 ? f.name : f.floor;
        const std::string second = round % 2 == 0 ? f.floor : f.name;
        collector.samples.clear();
        collector.errors.clear();
        // The call returns how many benchmarks matched, and anything but one is an error. The
        // second run is not started when the first name has no match.
        if (benchmark::RunSpecifiedBenchmarks(&collector, exactly(first)) != 1 ||
            benchmark::RunSpecifiedBenchmarks(&collector, exactly(second)) != 1) {
            result.error = "no benchmark named " + (collector.samples.count(first) ? second : first);
            return result;
        }
        for (const auto& [name, message] : collector.errors) {
            result.error = name + ": " + message;
            return result;
        }
        // Looking up the floor may insert into the map, but a std::map keeps references to its
        // other elements valid, so the figure's stays good.
        const auto& figure = collector.samples[f.name];
        const auto& floor = collector.samples[f.floor];
        if (figure.empty() || floor.empty()) {
            result.error = "no time measured";
            return result;
        }
        // Both times are divided by the same number, so per changes the times shown but not the
        // ratio. With several repetitions the last one counts.
        const double a = (f.processCpu ? figure.back().cpu : figure.back().real) / f.per;
        const double b = (f.processCpu ? floor.back().cpu : floor.back().real) / f.per;
        result.figure.push_back(a);
        result.floor.push_back(b);
        result.ratio.push_back(a / b);
    }
    return result;
}

// The row of rounds measured elsewhere (fresh processes), the figure and its floor by round.
RowResult pairedRounds(const std::vector<double>& figure, const std::vector<double>& floor, const std::string& error)
{
    RowResult r;
    r.error = error;
    r.figure = figure;
    r.floor = floor;
    // Only rounds that have both times give a ratio; the medians of the two columns still use all
    // the values they were given.
    for (std::size_t i = 0; i < std::min(figure.size(), floor.size()); ++i)
        r.ratio.push_back(figure[i] / floor[i]);
    return r;
}

// Gives for example "1.05 [1.01-1.12]", the median first and then the quartiles.
std::string showRatio(const Spread& s)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f [%.2f-%.2f]", s.median, s.low, s.high);
    return text;
}

// Both limits together read "ratio <= 1.50, < 16.000 ms"; a limit of 0 is left out.
std::string showTarget(double maxRatio, double maxSeconds)
{
    std::string target;
    if (maxRatio > 0) {
        char text[24];
        std::snprintf(text, sizeof text, "ratio <= %.2f", maxRatio);
        target = text;
    }
    if (maxSeconds > 0)
        target += (target.empty() ? "< " : ", < ") + showTime(maxSeconds);
    return target.empty() ? "(no target)" : target;
}

// Seven strings, the last one the verdict. The header, the ordinary rows and the exit row share
// it, which keeps their columns in line.
constexpr const char* rowFormat = "%-24s %-22s %-18s %-14s %-20s %-24s %s\n";

void printHeader()
{
    std::printf(rowFormat, "figure", "floor", "figure (median)", "floor (median)", "ratio [IQR]", "target", "");
}

// Prints one row, its figures shown by the given function; returns whether it missed its
// target.
bool printRow(const std::string& name, const std::string& floorName, const std::string& unit, const RowResult& r,
              double maxRatio, double maxSeconds, bool fairFloor = true, std::string (*show)(double) = showTime)
{
    if (!r.error.empty() || r.ratio.empty()) {
        // A row with a target that could not be measured counts as missed, so a broken benchmark
        // cannot pass unnoticed; one without a target does not.
        std::printf("%-24s not measured: %s\n", name.c_str(), r.error.empty() ? "no rounds" : r.error.c_str());
        return maxRatio > 0 || maxSeconds > 0;
    }
    const Spread figure = spreadOf(r.figure), floor = spreadOf(r.floor), ratio = spreadOf(r.ratio);
    // The verdict rests on the medians alone, and the quartiles are only shown. With both limits
    // set, both must hold; the ratio may equal its limit, the time must stay below its own.
    bool met = true;
    if (maxRatio > 0)
        met = ratio.median <= maxRatio;
    if (maxSeconds > 0)
        met = met && figure.median < maxSeconds;
    const std::string suffix = unit.empty() ? "" : "/" + unit;
    const std::string floorShown = fairFloor ? floorName : floorName + " *";
    std::printf(rowFormat, name.c_str(), floorShown.c_str(), (show(figure.median) + suffix).c_str(),
                show(floor.median).c_str(), showRatio(ratio).c_str(), showTarget(maxRatio, maxSeconds).c_str(),
                maxRatio > 0 || maxSeconds > 0 ? (met ? "met" : "MISSED") : "");
    std::fflush(stdout);
    return !met;
}

// The figures measured at 8 and at 64 sets (rows "NAME/8" and "NAME/64"), a line each: the
// time at 64 sets at most 8.5 times the time at 8, eight times the sets, so that a figure
// grows no faster than the font. Returns how many missed.
int printLinearity(const std::vector<std::pair<const Figure*, RowResult>>& results)
{
    constexpr double maxGrowth = 8.5;
    // emplace leaves an existing entry alone, so a figure compared with several floors keeps the
    // median of its first row. Rows that failed are not entered.
    std::map<std::string, double> medians;  // the figure's median time, from the first row that measured it
    for (const auto& [f, r] : results)
        if (r.error.empty() && !r.figure.empty())
            medians.emplace(f->name, spreadOf(r.figure).median);
    int missed = 0;
    bool first = true;
    for (const auto& [name, at8] : medians) {
        // The length is tested first because size() - 2 would wrap around for a shorter name.
        // "saveFont/64" ends in "64" and is passed over here; it is looked up below from its "/8"
        // partner.
        if (name.size() < 2 || name.compare(name.size() - 2, 2, "/8") != 0)
            continue;
        const std::string family = name.substr(0, name.size() - 2);
        const auto at64 = medians.find(family + "/64");
        // The partner may be absent, for instance when --rastrel_rows chose only the 8-set row; no
        // verdict is given then.
        if (at64 == medians.end())
            continue;
        if (first)
            std::printf("\nLinear in the sets: the median time at 64 sets at most %.1f times the one at 8:\n", maxGrowth);
        first = false;
        // 80 us at 8 sets and 640 us at 64 give 8.00 and meet the limit; 700 us would give 8.75
        // and miss it.
        const double growth = at64->second / at8;
        missed += growth <= maxGrowth ? 0 : 1;
        std::printf("  %-24s 64/8 = %6.2f  %s\n", family.c_str(), growth, growth <= maxGrowth ? "met" : "MISSED");
    }
    return missed;
}

// The offscreen platform says on every window that it cannot propagate size hints.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only messages that begin with one of these two texts are dropped. This handler replaces Qt's
    // own, so the others have to be printed here, on standard error, apart from the table on
    // standard output.
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

// Sorts the arguments, measures the fresh processes, then the rows of figures in this process, and
// prints the tables only when all measuring is done.
int main(int argc, char* argv[])
{
    // Tested before any other argument handling, since the library does not know this argument and
    // the run would end as an unrecognized option.
    if (argc > 1 && std::strcmp(argv[1], memoryChildArgument) == 0)
        return runMemoryChild(argc, argv);
    // Must be set before the QApplication is built, which picks its platform then. A platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);

    int rounds = 30;
    std::regex rows(".*");
    std::vector<char*> args;
    // A named variable because args holds a pointer into its text, which the library and Qt read
    // later.
    std::string minTime = "--benchmark_min_time=0.02";
    bool minTimeGiven = false;
    bool filterGiven = false;
    // Starts at 0 so that the program's name stays the first argument, as both the library and
    // QApplication expect.
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind from position 0 tests for a prefix, and 17 is the length of this one. Text that is
        // no number reads as 0 and becomes one round.
        if (arg.rfind("--rastrel_rounds=", 0) == 0)
            rounds = std::max(1, std::atoi(arg.c_str() + 17));
        else if (arg.rfind("--rastrel_rows=", 0) == 0)
            rows = std::regex(arg.substr(15));
        else {
            minTimeGiven = minTimeGiven || arg.rfind("--benchmark_min_time", 0) == 0;
            filterGiven = filterGiven || arg.rfind("--benchmark_filter", 0) == 0;
            args.push_back(argv[i]);
        }
    }
    if (!minTimeGiven)
        args.push_back(minTime.data());
    // Counted before the closing null pointer is added, so that the pointer ends the array without
    // being an argument.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    // Takes the options the library knows out of args and lowers count; whatever then remains
    // besides the program's name is reported and ends the run.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    if (filterGiven) {
        // Qt keeps references to count and the argument array, so both must outlive app.
        QApplication app(count, args.data());
        rastrel::installRussianTranslation(app);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    // The fresh processes first, before this one has grown.
    int missed = 0;
    // regex_match needs the whole name to match: "saveFont" selects no row "saveFont/8", while
    // "saveFont/.*" does. The names "firstPaint", "memory" and "exit" choose the rows that are not
    // in figures().
    const bool startupRows = std::regex_match("firstPaint", rows);
    FirstPaint paint;
    if (startupRows)
        paint = firstPaintRounds(rounds);
    MemoryFigure memory;
    StartupMemory startupMemory;
    if (std::regex_match("memory", rows)) {
        startupMemory = startupMemoryRounds(rounds);
        memory = memoryAfterEditing();
    }
    ExitFigure exits;
    const bool exitRows = std::regex_match("exit", rows);
    // A fifth of the rounds but no fewer than three: 30 rounds give 6 runs, 10 give 3.
    if (exitRows)
        exits = exitRounds(std::max(3, rounds / 5));

    QApplication app(count, args.data());
    rastrel::installRussianTranslation(app);
    Collector collector;
    std::vector<std::pair<const Figure*, RowResult>> results;
    for (const Figure& f : figures()) {
        if (!std::regex_match(f.name, rows))
            continue;
        // Progress goes to standard error, so redirecting standard output gives the tables alone.
        std::fprintf(stderr, "measuring %s against %s\n", f.name.c_str(), f.floor.c_str());
        // Keeps a pointer to the entry in figures(), which therefore has to stay unchanged until
        // the tables are printed.
        results.emplace_back(&f, measure(f, rounds, collector));
    }
    benchmark::Shutdown();

    std::printf("\nEach ratio is the median of %d rounds, each round the figure and its floor by turns; in\n"
                "brackets the first and third quartile.\n\n",
                rounds);
    printHeader();
    // A missed row returns true and so adds one to the count.
    for (const auto& [f, r] : results)
        missed += printRow(f->name, f->floor, f->unit, r, f->maxRatio, f->maxSeconds, f->fairFloor);
    if (std::any_of(results.begin(), results.end(), [](const auto& result) { return !result.first->fairFloor; }))
        std::printf("\n* not a fair floor: it does less than the figure must (reads a font's text without parsing\n"
                    "  it) or is another figure, so the ratio is a comparison, not the waste above a floor.\n");
    missed += printLinearity(results);

    if (startupRows) {
        const RowResult r = pairedRounds(paint.editor, paint.floor, paint.error);
        std::printf("\nFrom the start of a fresh process to its first frame on the X server (xcb), the editor\n"
                    "and a main window with a menu bar and one line of text started by turns:\n");
        printHeader();
        // A limit of 1.0 asks that the editor's median ratio be no slower than the plain window's.
        missed += printRow("firstPaint", "textWindowFirstPaint", "start", r, 1.0, 0);
    }
    if (std::regex_match("memory", rows)) {
        const RowResult r = pairedRounds(startupMemory.editor, startupMemory.floor, startupMemory.error);
        std::printf("\nPeak resident size (VmHWM) of a fresh process on the X server (xcb), after its first frame\n"
                    "and %d ms idle, the editor and the floor program of the first paint started by turns:\n",
                    startupIdleMs);
        printHeader();
        // The values are bytes, so showBytes replaces showTime. The seconds limit stays 0, since
        // it would be compared with a size.
        missed += printRow("startupMemory", "textWindowMemory", "", r, 1.15, 0, true, showBytes);
        std::printf("\nPeak resident size (VmHWM) of a fresh editor window in the benchmark's own process:\n");
        if (!memory.ok) {
            std::printf("  not measured (the child process failed)\n");
            // No growth is known without the child's figures, so the target counts as missed.
            ++missed;
        } else {
            const std::int64_t growth = memory.editedHwm - memory.startHwm;
            // The limit applies to the growth, not to the total: from 60 to 67 MiB is 7 MiB more
            // and meets it.
            const bool met = growth <= 8 * 1024 * 1024;
            missed += met ? 0 : 1;
            std::printf("  after start-up %s; after opening 64 sets and 10,000 paint moves %s: %s more "
                        "(no floor; target: at most 8 MiB more)  %s\n",
                        showBytes(static_cast<double>(memory.startHwm)).c_str(),
                        showBytes(static_cast<double>(memory.editedHwm)).c_str(),
                        showBytes(static_cast<double>(growth)).c_str(), met ? "met" : "MISSED");
        }
    }
    if (exitRows) {
        std::printf("\nFrom the last window gone from the X server to the end of a fresh editor process (waitpid),\n"
                    "under twm, closed by Ctrl+Q or by the window manager:\n");
        if (!exits.error.empty()) {
            std::printf("  %-24s not measured: %s\n", "exit", exits.error.c_str());
            ++missed;
        } else {
            double longest = 0;
            std::size_t runs = 0;
            for (const ExitSetup& s : exits.setups) {
                const Spread spread = spreadOf(s.seconds);
                // The target is judged by the slowest run over all set-ups, not by a median, so a
                // single slow exit misses it. Each set-up must hold at least one time, as the
                // largest element is read directly.
                longest = std::max(longest, *std::max_element(s.seconds.begin(), s.seconds.end()));
                runs += s.seconds.size();
                std::printf("  %-46s median %s [%s-%s], max %s\n", s.name.c_str(), showTime(spread.median).c_str(),
                            showTime(spread.low).c_str(), showTime(spread.high).c_str(),
                            showTime(*std::max_element(s.seconds.begin(), s.seconds.end())).c_str());
            }
            // In seconds, the same limit that the row below prints as 100 ms.
            const bool met = longest <= 0.1;
            missed += met ? 0 : 1;
            std::printf(rowFormat, "exit", "(no floor)", ("max " + showTime(longest)).c_str(), "",
                        (std::to_string(runs) + " runs").c_str(), "max <= 100 ms", met ? "met" : "MISSED");
        }
    }
    std::printf("\n%d target%s missed\n", missed, missed == 1 ? "" : "s");
    // Missed targets do not change the exit status; a script has to read the count from the last
    // line.
    return 0;
}
