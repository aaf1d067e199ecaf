#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "fakes.h"
#include "figures.h"
#include "formats/tapeimage.h"
#include "files/qtfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace rastrel::bench {

const std::string& scratch()
{
    struct Folder {
        std::string path;
        Folder()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "rastrel-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::perror("mkdtemp");
                std::exit(2);
            }
            path = pattern;
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static Folder folder;
    return folder.path;
}

void plainWrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::fclose(file);
}

std::size_t plainRead(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::perror(path.c_str());
        std::exit(2);
    }
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return got;
}

}  // namespace rastrel::bench

namespace {

using namespace rastrel::bench;

constexpr std::size_t fontBytes = 1 + 6144 * maxSets;  // 393,217

// An editor on the real file system with a full font of 64 sets.
struct Filebench : EditorOn<QtFiles> {
    Filebench()
    {
        e.font.resize(maxSets);
        for (int s = 0; s < maxSets; ++s)
            for (int c = 0; c < charactersPerSet; ++c)
                for (int x = 0; x < glyphSize; ++x)
                    for (int y = 0; y < glyphSize; ++y)
                        e.font.glyph(s, c)[x][y] = static_cast<std::uint8_t>(((s + c + x * 3 + y) >> 1) & 1);
    }
};

void saveFont(benchmark::State& state)
{
    Filebench b;
    b.e.document.filePath = scratch() + "/saved.gly";
    for (auto _ : state) {
        if (!b.e.commands.writeFontFile()) {
            state.SkipWithError("saveFont failed");
            break;
        }
    }
    if (std::filesystem::file_size(*b.e.document.filePath) != fontBytes)
        state.SkipWithError("the saved font has the wrong size");
}
BENCHMARK(saveFont)->Unit(benchmark::kMicrosecond);

void readFont(benchmark::State& state)
{
    Filebench b;
    const std::string path = scratch() + "/read.gly";
    b.e.document.filePath = path;
    if (!b.e.commands.writeFontFile()) {
        state.SkipWithError("saveFont failed");
        return;
    }
    for (auto _ : state) {
        if (!b.e.commands.readFontFile(path) || b.e.font.lastSet() != maxSets - 1) {
            state.SkipWithError("readFont failed");
            break;
        }
    }
}
BENCHMARK(readFont)->Unit(benchmark::kMicrosecond);

void writeFloor(benchmark::State& state, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size, 1);
    const std::string path = scratch() + "/plain" + std::to_string(size);
    for (auto _ : state)
        plainWrite(path, bytes);
}

void plainWriteFont(benchmark::State& state) { writeFloor(state, fontBytes); }
BENCHMARK(plainWriteFont)->Unit(benchmark::kMicrosecond);

void plainReadFont(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(fontBytes, 1);
    const std::string path = scratch() + "/plainRead.gly";
    plainWrite(path, bytes);
    for (auto _ : state) {
        if (plainRead(path, bytes) != fontBytes) {
            state.SkipWithError("short read");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plainReadFont)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

constexpr std::size_t tapeBytes = 25 + 768 * maxSets;  // 49,177

// The export as it writes: the image of all 64 sets, then the atomic write.
void writeTape(benchmark::State& state)
{
    Filebench b;
    const std::string path = scratch() + "/font.tap";
    for (auto _ : state) {
        const auto image = tapeImage(b.e.font, "Bench font", 60000);
        if (!image || b.files.writeFile(path, *image) != WriteStatus::written) {
            state.SkipWithError("the tape image was not written");
            break;
        }
    }
    if (std::filesystem::file_size(path) != tapeBytes)
        state.SkipWithError("the tape image has the wrong size");
}
BENCHMARK(writeTape)->Unit(benchmark::kMicrosecond);

void plainWriteTape(benchmark::State& state) { writeFloor(state, tapeBytes); }
BENCHMARK(plainWriteTape)->Unit(benchmark::kMicrosecond);

// The part of an atomic replace no plain write pays: the data sync before the rename.
void syncFloor(benchmark::State& state, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size, 1);
    const std::string path = scratch() + "/synced" + std::to_string(size);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0 ||
            fdatasync(fileno(file)) != 0) {
            state.SkipWithError("the synced write failed");
            break;
        }
        std::fclose(file);
    }
}

void syncWriteFont(benchmark::State& state) { syncFloor(state, fontBytes); }
BENCHMARK(syncWriteFont)->Unit(benchmark::kMicrosecond);
void syncWriteTape(benchmark::State& state) { syncFloor(state, tapeBytes); }
BENCHMARK(syncWriteTape)->Unit(benchmark::kMicrosecond);

}  // namespace
