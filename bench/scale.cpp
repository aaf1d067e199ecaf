#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libspectrum.h>

#include "fakes.h"
#include "figures.h"
#include "files/qtfiles.h"
#include "formats/formattable.h"
#include "formats/import/libspectrumaccess.h"
#include "formats/spectrumset.h"
#include "formats/tapeimage.h"

using namespace rastrel;
using namespace rastrel::testing;
using namespace rastrel::bench;

// The other kinds of font files and the text preview at 1, 8 and 64 sets, so that growth
// with the size of the font shows. Each beside a floor doing the least the file needs: the
// durable write of the same bytes for an export, reading the same file into new memory and
// one redraw for an import. A picture's floors also encode or decode the one-bit PNG with
// QImage, a tape's and a snapshot's read the file with libspectrum, and the imports' floors
// unpack the glyph rows into the font.

namespace {

constexpr int pictureSetWidthBench = 128, pictureSetHeightBench = 48;  // a set's picture, 16 × 6 characters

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

void exportPngFloor(benchmark::State& state);
void importPngFloor(benchmark::State& state);

// The same bytes as the export writes, written durably; for a picture, its encoding too.
void exportFloor(benchmark::State& state, const char* format)
{
    if (std::string(format) == ".png")
        return exportPngFloor(state);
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

void unpackGlyph(const std::uint8_t* rows, std::size_t stride, Glyph& glyph);

// The file read, as many sets as it holds unpacked into the font from its first bytes (all
// of a raw file's sets; the one set of the other kinds), one redraw.
void importFloor(benchmark::State& state, const char* extension)
{
    if (std::string(extension) == ".png")
        return importPngFloor(state);
    FormatBench b(state);
    const auto path = b.exportedFile("importFloor" + exportName(extension, state), state);
    if (!path)
        return;
    const int sets = std::string(extension) == ".ch8" ? static_cast<int>(state.range(0)) : 1;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = wholeFile(*path);
        if (bytes.size() < static_cast<std::size_t>(sets) * spectrumSetBytes) {
            state.SkipWithError("short read");
            break;
        }
        for (int s = 0; s < sets; ++s)
            for (int c = 0; c < charactersPerSet; ++c)
                unpackGlyph(bytes.data() + (static_cast<std::size_t>(s) * charactersPerSet + c) * glyphSize, 1,
                            b.e.document.font.glyph(s, c));
        b.e.session.redrawAll();
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(b.e.renderer.strip().data());
        benchmark::ClobberMemory();
    }
}

// The eight rows of a character (top first, bit 7 the leftmost pixel), stride bytes apart,
// into its glyph, indexed [x][y]: each column's eight pixels come out of the rows at once.
void unpackGlyph(const std::uint8_t* rows, std::size_t stride, Glyph& glyph)
{
    std::uint64_t bits = 0;
    for (int y = 0; y < glyphSize; ++y)
        bits |= std::uint64_t{rows[static_cast<std::size_t>(y) * stride]} << (8 * y);
    for (int x = 0; x < glyphSize; ++x) {
        const std::uint64_t column = bits >> (7 - x) & 0x0101010101010101u;
        std::memcpy(glyph[static_cast<std::size_t>(x)].data(), &column, sizeof column);
    }
}

// A glyph's eight rows as bytes, bit 7 the leftmost pixel, stride bytes apart: each column's
// eight pixels go into the rows at once (the font holds 0 and 1 only).
void packGlyph(const Glyph& glyph, std::uint8_t* rows, std::size_t stride)
{
    std::uint64_t bits = 0;
    for (int x = 0; x < glyphSize; ++x) {
        std::uint64_t column = 0;
        std::memcpy(&column, glyph[static_cast<std::size_t>(x)].data(), sizeof column);
        bits |= column << (7 - x);
    }
    for (int y = 0; y < glyphSize; ++y)
        rows[static_cast<std::size_t>(y) * stride] = static_cast<std::uint8_t>(bits >> (8 * y));
}

// The least a picture export does: the sets packed into the rows of a one-bit QImage, white
// paper and black ink, encoded as PNG and written durably.
void exportPngFloor(benchmark::State& state)
{
    FormatBench b(state);
    const Font& font = b.e.document.font;
    const std::string path = scratch() + "/floor" + exportName(".png", state);
    timeSteps(state, "the picture was not written", [&] {
        QImage image(pictureSetWidthBench, pictureSetHeightBench * font.setCount(), QImage::Format_Mono);
        image.setColorTable({0xFFFFFFFF, 0xFF000000});
        uchar* const bits = image.bits();
        const auto stride = static_cast<std::size_t>(image.bytesPerLine());
        for (int s = 0; s < font.setCount(); ++s)
            for (int c = 0; c < charactersPerSet; ++c)
                packGlyph(font.glyph(s, c),
                          bits + static_cast<std::size_t>(s * pictureSetHeightBench + c / 16 * glyphSize) * stride + c % 16,
                          stride);
        QByteArray png;
        QBuffer buffer(&png);
        return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") &&
               durableAtomicWrite(path, std::vector<std::uint8_t>(png.begin(), png.end()));
    });
}

// The least a picture import does: the file read, decoded by QImage as the one-bit picture
// the export wrote, its rows unpacked straight into the font, one redraw.
void importPngFloor(benchmark::State& state)
{
    FormatBench b(state);
    const auto path = b.exportedFile("importFloor" + exportName(".png", state), state);
    if (!path)
        return;
    const int sets = static_cast<int>(state.range(0));
    Font& font = b.e.document.font;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = wholeFile(*path);
        const QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
        if (image.format() != QImage::Format_Mono || image.height() != pictureSetHeightBench * sets) {
            state.SkipWithError("not the one-bit picture");
            break;
        }
        const auto stride = static_cast<std::size_t>(image.bytesPerLine());
        for (int s = 0; s < sets; ++s)
            for (int c = 0; c < charactersPerSet; ++c)
                unpackGlyph(image.constScanLine(s * pictureSetHeightBench + c / 16 * glyphSize) + c % 16, stride,
                            font.glyph(s, c));
        b.e.session.redrawAll();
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

// The least a tape import does: the file read, read by libspectrum, the contents of its
// block of sets unpacked into the font, one redraw.
void importTapeFloor(benchmark::State& state)
{
    FormatBench b(state);
    const std::string path = scratch() + "/importFloor" + std::to_string(state.range(0)) + ".tap";
    const auto image = tapeImage(b.e.document.font, "Bench font", 60000);
    if (!image || !durableAtomicWrite(path, *image) || !libspectrumReady()) {
        state.SkipWithError("the tape image was not written");
        return;
    }
    const int sets = static_cast<int>(state.range(0));
    const std::size_t blockBytes = 2 + spectrumSetBytes * static_cast<std::size_t>(sets);
    Font& font = b.e.document.font;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = wholeFile(path);
        libspectrum_tape* tape = libspectrum_tape_alloc();
        bool found = false;
        if (libspectrum_tape_read(tape, bytes.data(), bytes.size(), LIBSPECTRUM_ID_TAPE_TAP, nullptr) ==
            LIBSPECTRUM_ERROR_NONE) {
            libspectrum_tape_iterator it;
            for (libspectrum_tape_block* block = libspectrum_tape_iterator_init(&it, tape); block && !found;
                 block = libspectrum_tape_iterator_next(&it)) {
                if (libspectrum_tape_block_data_length(block) != blockBytes)
                    continue;
                const libspectrum_byte* contents = libspectrum_tape_block_data(block) + 1;
                for (int s = 0; s < sets; ++s)
                    for (int c = 0; c < charactersPerSet; ++c)
                        unpackGlyph(contents + (static_cast<std::size_t>(s) * charactersPerSet + c) * glyphSize, 1,
                                    font.glyph(s, c));
                found = true;
            }
        }
        libspectrum_tape_free(tape);
        if (!found) {
            state.SkipWithError("the tape was not read");
            break;
        }
        b.e.session.redrawAll();
        benchmark::DoNotOptimize(b.e.renderer.strip().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(importTapeFloor)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// A snapshot holds one set, the font at CHARS + 256 of the program running: whatever the
// size of the font, its import brings in that one set. A 48K machine, its font at 60000.
constexpr unsigned snapshotFontAddress = 60000;

struct SnapFree {
    void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};

std::vector<std::uint8_t> snapshotFile(const Font& font, libspectrum_id_t type)
{
    if (!libspectrumReady())
        return {};
    const std::unique_ptr<libspectrum_snap, SnapFree> snap(libspectrum_snap_alloc());
    libspectrum_snap_set_machine(snap.get(), LIBSPECTRUM_MACHINE_48);
    for (int page : {5, 2, 0})
        libspectrum_snap_set_pages(snap.get(), page, libspectrum_new0(libspectrum_byte, 0x4000));
    libspectrum_snap_set_sp(snap.get(), 0x6000);
    libspectrum_byte* system = libspectrum_snap_pages(snap.get(), 5);
    system[23606 - 0x4000] = static_cast<libspectrum_byte>(snapshotFontAddress - 256);
    system[23607 - 0x4000] = static_cast<libspectrum_byte>((snapshotFontAddress - 256) >> 8);
    const SpectrumSet set = packSet(font.set(0));
    std::memcpy(libspectrum_snap_pages(snap.get(), 0) + (snapshotFontAddress - 0xC000), set.data(), set.size());
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int flags = 0;
    if (libspectrum_snap_write(&buffer, &length, &flags, snap.get(), type, nullptr, 0) != LIBSPECTRUM_ERROR_NONE)
        return {};
    std::vector<std::uint8_t> bytes(buffer, buffer + length);
    libspectrum_free(buffer);
    return bytes;
}

const char* snapshotExtension(libspectrum_id_t type)
{
    return type == LIBSPECTRUM_ID_SNAPSHOT_SNA ? ".sna" : type == LIBSPECTRUM_ID_SNAPSHOT_Z80 ? ".z80" : ".szx";
}

// The snapshot written beforehand under the name; empty, and the benchmark stopped, when it was not.
std::string writtenSnapshot(benchmark::State& state, const Font& font, libspectrum_id_t type, const std::string& name)
{
    const std::string path = scratch() + "/" + name + snapshotExtension(type);
    const std::vector<std::uint8_t> bytes = snapshotFile(font, type);
    if (bytes.empty() || !durableAtomicWrite(path, bytes)) {
        state.SkipWithError("the snapshot was not written");
        return {};
    }
    return path;
}

void importSnapshot(benchmark::State& state, libspectrum_id_t type)
{
    EditorOn<QtFiles> b;
    fillFont(b.e.document.font, 1);
    const std::string path = writtenSnapshot(state, b.e.document.font, type, "import");
    if (path.empty())
        return;
    timeSteps(state, "the import failed",
              [&] { return b.e.commands.openFile(path) && b.e.document.font.setCount() == 1; });
}

// The least a snapshot import does: the file read, read by libspectrum, the 768 bytes at
// CHARS + 256 unpacked into the font's one set, one redraw.
void importSnapshotFloor(benchmark::State& state, libspectrum_id_t type)
{
    EditorOn<QtFiles> b;
    fillFont(b.e.document.font, 1);
    const std::string path = writtenSnapshot(state, b.e.document.font, type, "importFloor");
    if (path.empty())
        return;
    Font& font = b.e.document.font;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = wholeFile(path);
        const std::unique_ptr<libspectrum_snap, SnapFree> snap(libspectrum_snap_alloc());
        const libspectrum_byte* system = nullptr;
        if (libspectrum_snap_read(snap.get(), bytes.data(), bytes.size(), type, nullptr) == LIBSPECTRUM_ERROR_NONE)
            system = libspectrum_snap_pages(snap.get(), 5);
        const unsigned start = system ? (system[23606 - 0x4000] | system[23607 - 0x4000] << 8) + 256u : 0;
        if (start < 0xC000 || start + spectrumSetBytes > 0x10000) {
            state.SkipWithError("the snapshot was not read");
            break;
        }
        const libspectrum_byte* set = libspectrum_snap_pages(snap.get(), 0) + (start - 0xC000);
        font.resize(1);
        for (int c = 0; c < charactersPerSet; ++c)
            unpackGlyph(set + static_cast<std::size_t>(c) * glyphSize, 1, font.glyph(0, c));
        b.e.session.redrawAll();
        benchmark::DoNotOptimize(b.e.renderer.strip().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(importSnapshot, sna, LIBSPECTRUM_ID_SNAPSHOT_SNA)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(importSnapshot, z80, LIBSPECTRUM_ID_SNAPSHOT_Z80)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(importSnapshot, szx, LIBSPECTRUM_ID_SNAPSHOT_SZX)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(importSnapshotFloor, sna, LIBSPECTRUM_ID_SNAPSHOT_SNA)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(importSnapshotFloor, z80, LIBSPECTRUM_ID_SNAPSHOT_Z80)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(importSnapshotFloor, szx, LIBSPECTRUM_ID_SNAPSHOT_SZX)->Unit(benchmark::kMicrosecond);

// The preview's redraw in a font of that many sets, going through them.
void redrawPreviewSets(benchmark::State& state)
{
    FormatBench b(state);
    timePreviewRedraw(state, b.e);
}
BENCHMARK(redrawPreviewSets)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
