#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "figures.h"
#include "files/qtfiles.h"
#include "formats/formattable.h"
#include "formats/tapeimage.h"

using namespace rastrel;
using namespace rastrel::testing;
using namespace rastrel::bench;

// The other kinds of font files and the text preview at 1, 8 and 64 sets, so that growth
// with the size of the font shows. Each beside a floor doing the least the file needs: the
// durable write of the same bytes for an export, reading the same file into new memory and
// one redraw for an import.

namespace {

struct FormatBench : EditorOn<QtFiles> {
    explicit FormatBench(const benchmark::State& state) { fillFont(e.document.font, static_cast<int>(state.range(0))); }

    // The Export command, its dialog answered with the name and the type, if one is given.
    bool exportAs(const std::string& name, const FileFilter& type = {})
    {
        DialogResult choice = chosen(scratch(), {name});
        choice.pattern = type.pattern;
        choice.description = type.description;
        dialogs.choices.push_back(choice);
        e.commands.exportFont();
        return dialogs.boxes.empty();
    }

    // The path of the file the export wrote under the name; none, and the benchmark
    // stopped, when the export failed.
    std::optional<std::string> exportedFile(const std::string& name, benchmark::State& state,
                                            const FileFilter& type = {})
    {
        if (exportAs(name, type))
            return scratch() + "/" + name;
        state.SkipWithError("the export failed");
        return std::nullopt;
    }
};

std::string exportName(const char* extension, const benchmark::State& state)
{
    return "export" + std::to_string(state.range(0)) + extension;
}

// Named after the format too: two formats may share an extension.
std::string exportName(const ExportFormat& format, const benchmark::State& state)
{
    std::string name = "export" + std::to_string(state.range(0));
    name += '-';
    name += format.name();
    return name + format.extension;
}

// The export in the format of that name (or extension, as ".ch8"; see exportFormatNamed),
// its type chosen in the dialog: two formats may share an extension.
void exportFormat(benchmark::State& state, const char* format)
{
    FormatBench b(state);
    const ExportFormat& type = *exportFormatNamed(format);
    const std::string name = exportName(type, state);
    timeSteps(state, "the export failed", [&] { return b.exportAs(name, type.filter); });
}

// The same bytes as the export writes, written durably.
void exportFloor(benchmark::State& state, const char* format)
{
    FormatBench b(state);
    const ExportFormat& type = *exportFormatNamed(format);
    const std::string name = exportName(type, state);
    const auto made = b.exportedFile("made" + name, state, type.filter);
    if (!made)
        return;
    timeWrites(state, durableAtomicWrite, scratch() + "/floor" + name,
               fileBytes(*made, std::filesystem::file_size(*made)));
}

// The file the export writes, opened again as an import: every set, or the one set of a
// BDF, console or FZX font.
void importFormat(benchmark::State& state, const char* extension)
{
    FormatBench b(state);
    const auto path = b.exportedFile("import" + exportName(extension, state), state);
    if (!path)
        return;
    const bool oneSet = std::string(extension) == ".bdf" || std::string(extension) == ".psf" ||
                        std::string(extension) == ".fzx" || std::string(extension) == ".64c" ||
                        std::string(extension) == ".fnt" || std::string(extension) == ".alf";
    const int sets = oneSet ? 1 : static_cast<int>(state.range(0));
    timeSteps(state, "the import failed",
              [&] { return b.e.commands.openFile(*path) && b.e.document.font.setCount() == sets; });
}

void importFloor(benchmark::State& state, const char* extension)
{
    FormatBench b(state);
    const auto path = b.exportedFile("importFloor" + exportName(extension, state), state);
    if (!path)
        return;
    const std::size_t size = std::filesystem::file_size(*path);
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = fileBytes(*path, size);
        if (bytes.empty()) {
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
RASTREL_SCALED(exportFormat, bdf, ".bdf");
RASTREL_SCALED(exportFormat, psf, ".psf");
RASTREL_SCALED(exportFormat, ttf, ".ttf");
RASTREL_SCALED(exportFormat, fzx, ".fzx");
RASTREL_SCALED(exportFormat, bas, "bas");
RASTREL_SCALED(exportFormat, cpcbas, "cpc-bas");
RASTREL_SCALED(exportFormat, c64, ".64c");
RASTREL_SCALED(exportFormat, fnt, ".fnt");
RASTREL_SCALED(exportFormat, alf, ".alf");
RASTREL_SCALED(exportFloor, ch8, ".ch8");
RASTREL_SCALED(exportFloor, asm, ".asm");
RASTREL_SCALED(exportFloor, h, ".h");
RASTREL_SCALED(exportFloor, png, ".png");
RASTREL_SCALED(exportFloor, bdf, ".bdf");
RASTREL_SCALED(exportFloor, psf, ".psf");
RASTREL_SCALED(exportFloor, ttf, ".ttf");
RASTREL_SCALED(exportFloor, fzx, ".fzx");
RASTREL_SCALED(exportFloor, bas, "bas");
RASTREL_SCALED(exportFloor, cpcbas, "cpc-bas");
RASTREL_SCALED(exportFloor, c64, ".64c");
RASTREL_SCALED(exportFloor, fnt, ".fnt");
RASTREL_SCALED(exportFloor, alf, ".alf");
RASTREL_SCALED(importFormat, ch8, ".ch8");
RASTREL_SCALED(importFormat, png, ".png");
RASTREL_SCALED(importFormat, bdf, ".bdf");
RASTREL_SCALED(importFormat, psf, ".psf");
RASTREL_SCALED(importFormat, fzx, ".fzx");
RASTREL_SCALED(importFormat, c64, ".64c");
RASTREL_SCALED(importFormat, fnt, ".fnt");
RASTREL_SCALED(importFormat, alf, ".alf");
RASTREL_SCALED(importFloor, ch8, ".ch8");
RASTREL_SCALED(importFloor, png, ".png");
RASTREL_SCALED(importFloor, bdf, ".bdf");
RASTREL_SCALED(importFloor, psf, ".psf");
RASTREL_SCALED(importFloor, fzx, ".fzx");
RASTREL_SCALED(importFloor, c64, ".64c");
RASTREL_SCALED(importFloor, fnt, ".fnt");
RASTREL_SCALED(importFloor, alf, ".alf");

// A tape image is imported as the export writes it.
void importTape(benchmark::State& state)
{
    FormatBench b(state);
    const std::string path = scratch() + "/import" + std::to_string(state.range(0)) + ".tap";
    const auto image = tapeImage(b.e.document.font, "Bench font", 60000);
    if (!image || !durableAtomicWrite(path, *image)) {
        state.SkipWithError("the tape image was not written");
        return;
    }
    timeSteps(state, "the import failed",
              [&] { return b.e.commands.openFile(path) && b.e.document.font.setCount() == state.range(0); });
}
BENCHMARK(importTape)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

void importTapeFloor(benchmark::State& state)
{
    FormatBench b(state);
    const std::string path = scratch() + "/importFloor" + std::to_string(state.range(0)) + ".tap";
    const auto image = tapeImage(b.e.document.font, "Bench font", 60000);
    if (!image || !durableAtomicWrite(path, *image)) {
        state.SkipWithError("the tape image was not written");
        return;
    }
    const std::size_t size = image->size();
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = fileBytes(path, size);
        if (bytes.empty()) {
            state.SkipWithError("short read");
            break;
        }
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
    timePreviewRedraw(state, b.e);
}
BENCHMARK(redrawPreviewSets)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
