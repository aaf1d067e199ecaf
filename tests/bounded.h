#pragma once

// Work run in a forked child under a CPU limit, whose extra memory is measured, so a test of
// a hostile file can neither hang the suite nor take the machine's memory, and checks a
// bound in a way that does not depend on how busy the machine is.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace rastrel::testing {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif
#else
constexpr bool underSanitizer = false;
#endif

// The bounds every import keeps on this machine are 1 s of CPU and 64 MiB; the child is
// stopped at ten times the time (a sanitizer makes the work several times slower) and its
// memory is checked where no sanitizer keeps freed memory in quarantine.
constexpr int childCpuSeconds = 10;
constexpr long maxExtraKiB = 64 * 1024;

struct BoundedRun {
    bool finished = false;  // the child exited by itself within its CPU limit
    std::string text;       // what the work returned
    double cpuSeconds = 0;
    long extraKiB = 0;  // the peak resident memory over what the child had when it started
};

inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

inline BoundedRun runBounded(const std::function<std::string()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const rlimit cpuLimit{childCpuSeconds, childCpuSeconds};
        setrlimit(RLIMIT_CPU, &cpuLimit);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const long startKiB = residentKiB();
        const std::string text = work();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        const double cpu = seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) -
                           seconds(before.ru_stime);
        const std::string report = std::to_string(cpu) + " " + std::to_string(after.ru_maxrss - startKiB) + "\n" + text;
        std::size_t written = 0;
        while (written < report.size()) {
            const ssize_t n = write(pipeEnds[1], report.data() + written, report.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    BoundedRun run;
    const std::size_t newline = report.find('\n');
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && newline != std::string::npos;
    if (run.finished) {
        std::sscanf(report.c_str(), "%lf %ld", &run.cpuSeconds, &run.extraKiB);
        run.text = report.substr(newline + 1);
    }
    return run;
}

// The run kept its bounds: it finished by itself and, where it can be measured, stayed
// within the memory.
inline void expectWithinBounds(const BoundedRun& run, const std::string& what)
{
    EXPECT_TRUE(run.finished) << what << ": stopped at " << childCpuSeconds << " s of CPU or died";
    if (!underSanitizer) {
        EXPECT_LE(run.extraKiB, maxExtraKiB) << what;
    }
}

}  // namespace rastrel::testing
