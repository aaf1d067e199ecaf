#include <benchmark/benchmark.h>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "fakes.h"
#include "figures.h"
#include "files/qtfiles.h"
#include "formats/tapeimage.h"
#include "render/textpreview.h"

using namespace rastrel;
using namespace rastrel::testing;
using namespace rastrel::bench;

// The other kinds of font files and the text preview at 1, 8 and 64 sets, so that growth
// with the size of the font shows. Each beside a floor doing the least the file needs: the
// durable write of the same bytes for an export, reading the same file into new memory and
// one redraw for an import.

namespace {

struct FormatBench : EditorOn<QtFiles> {
    explicit FormatBench(const benchmark::State& state)
    {
        const int sets = static_cast<int>(state.range(0));
        e.font.resize(sets);
        for (int s = 0; s < sets; ++s)
            for (int c = 0; c < charactersPerSet; ++c)
                for (int x = 0; x < glyphSize; ++x)
                    for (int y = 0; y < glyphSize; ++y)
                        e.font.glyph(s, c)[x][y] = static_cast<std::uint8_t>(((s + c * 5 + x * 3 + y) >> 1) & 1);
    }

    // The Export command, its dialog answered with the name.
    bool exportAs(const std::string& name)
    {
        dialogs.choices.push_back(chosen(scratch(), {name}));
        e.commands.exportFont();
        return dialogs.boxes.empty();
    }
};

std::string exportName(const char* extension, const benchmark::State& state)
{
    return "export" + std::to_string(state.range(0)) + extension;
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool read = fd >= 0 && ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0)
        ::close(fd);
    return read ? bytes : std::vector<std::uint8_t>{};
}

void exportFormat(benchmark::State& state, const char* extension)
{
    FormatBench b(state);
    const std::string name = exportName(extension, state);
    for (auto _ : state) {
        if (!b.exportAs(name)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}

// The same bytes as the export writes, written durably.
void exportFloor(benchmark::State& state, const char* extension)
{
    FormatBench b(state);
    const std::string made = "made" + exportName(extension, state);
    if (!b.exportAs(made)) {
        state.SkipWithError("the export failed");
        return;
    }
    const std::vector<std::uint8_t> bytes = fileBytes(scratch() + "/" + made);
    const std::string path = scratch() + "/floor" + exportName(extension, state);
    for (auto _ : state) {
        if (bytes.empty() || !durableAtomicWrite(path, bytes)) {
            state.SkipWithError("the durable write failed");
            break;
        }
    }
}

// The file the export writes, opened again as an import.
void importFormat(benchmark::State& state, const char* extension)
{
    FormatBench b(state);
    const std::string name = "import" + exportName(extension, state);
    if (!b.exportAs(name)) {
        state.SkipWithError("the export failed");
        return;
    }
    const std::string path = scratch() + "/" + name;
    for (auto _ : state) {
        if (!b.e.commands.openFile(path) || b.e.font.setCount() != state.range(0)) {
            state.SkipWithError("the import failed");
            break;
        }
    }
}

void importFloor(benchmark::State& state, const char* extension)
{
    FormatBench b(state);
    const std::string name = "importFloor" + exportName(extension, state);
    if (!b.exportAs(name)) {
        state.SkipWithError("the export failed");
        return;
    }
    const std::string path = scratch() + "/" + name;
    const std::size_t size = std::filesystem::file_size(path);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::vector<std::uint8_t> bytes(size);
        const bool read = fd >= 0 && ::read(fd, bytes.data(), size) == static_cast<ssize_t>(size);
        if (fd >= 0)
            ::close(fd);
        if (!read) {
            state.SkipWithError("short read");
            break;
        }
        b.e.session.redrawAll();
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(b.e.renderer.strip().data());
        benchmark::ClobberMemory();
    }
}

#define RASTREL_SCALED(function, name, extension)                                                       \
    BENCHMARK_CAPTURE(function, name, extension)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64)

RASTREL_SCALED(exportFormat, ch8, ".ch8");
RASTREL_SCALED(exportFormat, asm, ".asm");
RASTREL_SCALED(exportFormat, h, ".h");
RASTREL_SCALED(exportFormat, png, ".png");
RASTREL_SCALED(exportFloor, ch8, ".ch8");
RASTREL_SCALED(exportFloor, asm, ".asm");
RASTREL_SCALED(exportFloor, h, ".h");
RASTREL_SCALED(exportFloor, png, ".png");
RASTREL_SCALED(importFormat, ch8, ".ch8");
RASTREL_SCALED(importFormat, png, ".png");
RASTREL_SCALED(importFloor, ch8, ".ch8");
RASTREL_SCALED(importFloor, png, ".png");

// A tape image is imported as the export writes it.
void importTape(benchmark::State& state)
{
    FormatBench b(state);
    const std::string path = scratch() + "/import" + std::to_string(state.range(0)) + ".tap";
    const auto image = tapeImage(b.e.font, "Bench font", 60000);
    if (!image || !durableAtomicWrite(path, *image)) {
        state.SkipWithError("the tape image was not written");
        return;
    }
    for (auto _ : state) {
        if (!b.e.commands.openFile(path) || b.e.font.setCount() != state.range(0)) {
            state.SkipWithError("the import failed");
            break;
        }
    }
}
BENCHMARK(importTape)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

void importTapeFloor(benchmark::State& state)
{
    FormatBench b(state);
    const std::string path = scratch() + "/importFloor" + std::to_string(state.range(0)) + ".tap";
    const auto image = tapeImage(b.e.font, "Bench font", 60000);
    if (!image || !durableAtomicWrite(path, *image)) {
        state.SkipWithError("the tape image was not written");
        return;
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = fileBytes(path);
        b.e.session.redrawAll();
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(importTapeFloor)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The preview's redraw in a font of that many sets, going through them.
void redrawPreviewSets(benchmark::State& state)
{
    FormatBench b(state);
    const PreviewText text = decodePreviewText(defaultPreviewText());
    Canvas preview(1, 1);
    int set = 0;
    for (auto _ : state) {
        const EditSession& s = b.e.session;
        drawTextPreview(preview, text, glyphsWithEdited(b.e.font.set(set), s.currentCharacter, s.editedGlyph),
                        s.colours, 2);
        set = (set + 1) % b.e.font.setCount();
        benchmark::DoNotOptimize(preview.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(redrawPreviewSets)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
