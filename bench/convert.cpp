// rastrel-convert over many files beside a loop that reads the same files and durably
// writes the same output bytes: the cost of the program's start, the reading and
// recognising of each file, the writer and the checked write over the least that any
// converter must do.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "figures.h"

extern char** environ;

namespace rastrel::bench {

namespace {

// The generated inputs, one set each and no two alike, made once for every format.
const std::vector<std::string>& convertedInputs()
{
    static const std::vector<std::string> inputs = [] {
        const std::string folder = scratch() + "/convert-in";
        std::filesystem::create_directories(folder);
        std::vector<std::string> paths;
        for (int i = 0; i < convertedFileCount; ++i) {
            std::vector<std::uint8_t> set(768);
            for (std::size_t b = 0; b < set.size(); ++b)
                set[b] = static_cast<std::uint8_t>(b * 167 + static_cast<std::size_t>(i) * 59 + (b >> 3) * i);
            paths.push_back(folder + "/font" + std::to_string(i) + ".ch8");
            if (!durableAtomicWrite(paths.back(), set))
                paths.clear();
        }
        return paths;
    }();
    return inputs;
}

std::string outputFolder(const std::string& format, const char* who) { return scratch() + "/convert-" + who + "-" + format; }

// rastrel-convert --to format -o folder over every input; true when it exits with 0.
bool runConverter(const std::string& format, const std::string& folder)
{
    std::vector<std::string> line{RASTREL_CONVERT_PROGRAM, "--to", format, "-o", folder};
    const std::vector<std::string>& inputs = convertedInputs();
    line.insert(line.end(), inputs.begin(), inputs.end());
    std::vector<char*> argv;
    for (std::string& argument : line)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void convertFiles(benchmark::State& state, const std::string& format)
{
    if (convertedInputs().empty()) {
        state.SkipWithError("the inputs were not written");
        return;
    }
    const std::string folder = outputFolder(format, "program");
    timeSteps(state, "rastrel-convert failed", [&] { return runConverter(format, folder); });
}

// Each input read into new memory, and the bytes the converter wrote for it (made once,
// beforehand) written durably to a file of the same name.
void convertFloor(benchmark::State& state, const std::string& format)
{
    const std::string made = outputFolder(format, "made");
    const std::string folder = outputFolder(format, "floor");
    std::filesystem::create_directories(folder);
    const std::vector<std::string>& inputs = convertedInputs();
    std::vector<std::string> outputs;
    std::vector<std::vector<std::uint8_t>> bytes;
    if (inputs.empty() || !runConverter(format, made)) {
        state.SkipWithError("the converted bytes were not made");
        return;
    }
    for (const std::string& input : inputs) {
        const std::string name = std::filesystem::path(input).stem().string() + "." + format;
        outputs.push_back(folder + "/" + name);
        bytes.push_back(fileBytes(made + "/" + name, std::filesystem::file_size(made + "/" + name)));
    }
    timeSteps(state, "the floor's read or write failed", [&] {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (wholeFile(inputs[i]).size() != 768 || !durableAtomicWrite(outputs[i], bytes[i]))
                return false;
        return true;
    });
}

const bool registered = [] {
    for (const char* format : convertedFormats) {
        benchmark::RegisterBenchmark((std::string("convertFiles/") + format).c_str(), convertFiles, std::string(format))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("convertFloor/") + format).c_str(), convertFloor, std::string(format))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

}  // namespace rastrel::bench
