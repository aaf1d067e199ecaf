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

void plainwrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::fclose(file);
}

std::size_t plainread(const std::string& path, std::vector<std::uint8_t>& bytes)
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

constexpr std::size_t fontbytes = 1 + 6144 * maxsets;  // 393,217

// An editor on the real file system with a full font of 64 sets.
struct Filebench : EditorOn<QtFiles> {
    Filebench()
    {
        e.lastset = maxsets - 1;
        for (int s = 0; s < maxsets; ++s)
            for (int c = 0; c < charsperset; ++c)
                for (int x = 0; x < glyphside; ++x)
                    for (int y = 0; y < glyphside; ++y)
                        e.fontdata[s][c][x][y] = static_cast<std::uint8_t>(((s + c + x * 3 + y) >> 1) & 1);
    }
};

void savefont(benchmark::State& state)
{
    Filebench b;
    b.e.fontfile = scratch() + "/saved.gly";
    for (auto _ : state) {
        if (!b.e.savefont()) {
            state.SkipWithError("savefont failed");
            break;
        }
    }
    if (std::filesystem::file_size(b.e.fontfile) != fontbytes)
        state.SkipWithError("the saved font has the wrong size");
}
BENCHMARK(savefont)->Unit(benchmark::kMicrosecond);

void readfont(benchmark::State& state)
{
    Filebench b;
    const std::string path = scratch() + "/read.gly";
    b.e.fontfile = path;
    if (!b.e.savefont()) {
        state.SkipWithError("savefont failed");
        return;
    }
    for (auto _ : state) {
        if (!b.e.readfont(path) || b.e.lastset != maxsets - 1) {
            state.SkipWithError("readfont failed");
            break;
        }
    }
}
BENCHMARK(readfont)->Unit(benchmark::kMicrosecond);

void writefloor(benchmark::State& state, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size, 1);
    const std::string path = scratch() + "/plain" + std::to_string(size);
    for (auto _ : state)
        plainwrite(path, bytes);
}

void plainwritefont(benchmark::State& state) { writefloor(state, fontbytes); }
BENCHMARK(plainwritefont)->Unit(benchmark::kMicrosecond);

void plainreadfont(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(fontbytes, 1);
    const std::string path = scratch() + "/plainread.gly";
    plainwrite(path, bytes);
    for (auto _ : state) {
        if (plainread(path, bytes) != fontbytes) {
            state.SkipWithError("short read");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plainreadfont)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

constexpr std::size_t tapbytes = 25 + 768 * maxsets;  // 49,177

// The export as it writes: the image of all 64 sets, then the atomic write.
void writetap(benchmark::State& state)
{
    Filebench b;
    const std::string path = scratch() + "/font.tap";
    for (auto _ : state) {
        const auto image = tapimage(b.e.fontdata, b.e.lastset, "Bench font", 60000);
        if (!image || !b.files.writefile(path, *image)) {
            state.SkipWithError("the tape image was not written");
            break;
        }
    }
    if (std::filesystem::file_size(path) != tapbytes)
        state.SkipWithError("the tape image has the wrong size");
}
BENCHMARK(writetap)->Unit(benchmark::kMicrosecond);

void plainwritetap(benchmark::State& state) { writefloor(state, tapbytes); }
BENCHMARK(plainwritetap)->Unit(benchmark::kMicrosecond);

// The part of an atomic replace no plain write pays: the data sync before the rename.
void syncfloor(benchmark::State& state, std::size_t size)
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

void syncwritefont(benchmark::State& state) { syncfloor(state, fontbytes); }
BENCHMARK(syncwritefont)->Unit(benchmark::kMicrosecond);
void syncwritetap(benchmark::State& state) { syncfloor(state, tapbytes); }
BENCHMARK(syncwritetap)->Unit(benchmark::kMicrosecond);

}  // namespace
