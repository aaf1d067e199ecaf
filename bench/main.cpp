// Runs every benchmark and closes with a table of each figure beside its floor.
// Both are taken as the fastest of several repetitions, interleaved at random, so a
// burst of load on the machine spoils neither more than the other.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "figures.h"
#include "application.h"

using namespace rastrel::bench;

namespace {

constexpr int coldRuns = 5;

// The fastest run and the least memory growth of two; a failed run spoils both.
Coldstart fastest(Coldstart a, const Coldstart& b)
{
    a.ok = a.ok && b.ok;
    a.seconds = std::min(a.seconds, b.seconds);
    a.appSeconds = std::min(a.appSeconds, b.appSeconds);
    a.hwmGrowth = std::min(a.hwmGrowth, b.hwmGrowth);
    return a;
}

class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> fastest;  // seconds per iteration
    std::map<std::string, std::string> errors;

    // Shows only the median of each benchmark; keeps every repetition for the table.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> medians;
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians.push_back(run);
        if (!medians.empty())
            ConsoleReporter::ReportRuns(medians);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                errors[name] = run.error_message;
                continue;
            }
            if (run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto it = fastest.find(name);
            if (it == fastest.end() || seconds < it->second)
                fastest[name] = seconds;
        }
    }
};

std::string showTime(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

std::string showBytes(std::int64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

int printTable(const Collector& collector, const Coldstart& bare, const Coldstart& mainWindow)
{
    int missed = 0;
    std::printf("\n%-14s %-18s %-16s %-12s %-8s %-26s %s\n", "figure", "time", "floor", "floor time", "ratio",
                "target", "");
    for (const Figure& f : figures()) {
        auto figure = collector.fastest.find(f.name);
        auto floor = collector.fastest.find(f.floor);
        if (figure == collector.fastest.end() || floor == collector.fastest.end()) {
            auto error = collector.errors.find(f.name);
            std::printf("%-14s not measured%s%s\n", f.name.c_str(), error != collector.errors.end() ? ": " : "",
                        error != collector.errors.end() ? error->second.c_str() : "");
            continue;
        }
        const double time = figure->second / f.per;
        const double floorTime = floor->second / f.per;
        const double ratio = time / floorTime;
        std::string target = "(no target)";
        bool met = true;
        if (f.maxRatio > 0) {
            target = "ratio <= " + std::to_string(f.maxRatio).substr(0, 3);
            met = ratio <= f.maxRatio;
        }
        if (f.maxSeconds > 0) {
            target += ", < " + showTime(f.maxSeconds);
            met = met && time < f.maxSeconds;
        }
        missed += met ? 0 : 1;
        std::printf("%-14s %-18s %-16s %-12s %-8.2f %-26s %s\n", f.name.c_str(), (showTime(time) + "/" + f.unit).c_str(),
                    f.floor.c_str(), showTime(floorTime).c_str(), ratio, target.c_str(),
                    f.maxRatio > 0 ? (met ? "met" : "MISSED") : "");
    }
    if (bare.ok && mainWindow.ok) {
        const std::int64_t extra = mainWindow.hwmGrowth - bare.hwmGrowth;
        const bool met = extra < 10 * 1024 * 1024;
        missed += met ? 0 : 1;
        std::printf("\nStart-up in a fresh process, the fastest of %d; the growth of VmHWM across the window:\n",
                    coldRuns);
        std::printf("  %-16s %-22s %-22s %s\n", "", "window + first paint", "with QApplication", "VmHWM growth");
        std::printf("  %-16s %-22s %-22s %s\n", "bare QMainWindow", showTime(bare.seconds).c_str(),
                    showTime(bare.appSeconds + bare.seconds).c_str(), showBytes(bare.hwmGrowth).c_str());
        std::printf("  %-16s %-22s %-22s %s\n", "MainWindow", showTime(mainWindow.seconds).c_str(),
                    showTime(mainWindow.appSeconds + mainWindow.seconds).c_str(), showBytes(mainWindow.hwmGrowth).c_str());
        char windowRatio[32], totalRatio[32];
        std::snprintf(windowRatio, sizeof windowRatio, "ratio %.2f", mainWindow.seconds / bare.seconds);
        std::snprintf(totalRatio, sizeof totalRatio, "ratio %.2f",
                      (mainWindow.appSeconds + mainWindow.seconds) / (bare.appSeconds + bare.seconds));
        std::printf("  %-16s %-22s %-22s %s more (target: under 10 MiB more)  %s\n", "MainWindow over bare", windowRatio,
                    totalRatio, showBytes(extra).c_str(), met ? "met" : "MISSED");
    } else {
        std::printf("\nStart-up in a fresh process: not measured (the child process failed)\n");
        ++missed;
    }
    std::printf("\n%d target%s missed\n", missed, missed == 1 ? "" : "s");
    return missed;
}

// The offscreen platform says on every window that it cannot propagate size hints.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);

    // Before anything else: each window starts in a child forked from this still bare
    // process, the bare window first.
    Coldstart bare = coldStart(false, argc, argv);
    Coldstart mainWindow = coldStart(true, argc, argv);
    for (int i = 1; i < coldRuns; ++i) {
        bare = fastest(bare, coldStart(false, argc, argv));
        mainWindow = fastest(mainWindow, coldStart(true, argc, argv));
    }

    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string minTime = "--benchmark_min_time=0.2";
    std::string aggregates = "--benchmark_report_aggregates_only=false";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!given) {
        args.push_back(repetitions.data());
        args.push_back(interleave.data());
        args.push_back(minTime.data());
        args.push_back(aggregates.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    QApplication app(count, args.data());
    rastrel::installRussianTranslation(app);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    printTable(collector, bare, mainWindow);
    return 0;
}
