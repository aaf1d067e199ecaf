/*
 * Measures saving, opening and tape export of a font against plain file operations, and holds the
 * file helpers those floors are built from. Each benchmark first builds a Filebench, whose
 * constructor fills a font with as many sets as the argument, before the timed loop begins. The
 * target files lie in the one folder scratch gives, under names that differ by benchmark and size.
 * A failed step or a wrong size goes to SkipWithError, and the closing table then shows the row as
 * not measured.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fakes.h"
#include "figures.h"
#include "files/qtfiles.h"
#include "formats/glyfile.h"
#include "formats/tapeimage.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace rastrel::bench {

const std::string& scratch()
{
    struct Folder {
        std::string path;
        Folder()
        {
            // mkdtemp writes the final name over the six X's in place, so it needs a string it may
            // change.
            std::string pattern = (std::filesystem::temp_directory_path() / "rastrel-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::perror("mkdtemp");
                std::exit(2);
            }
            path = pattern;
        }
        ~Folder()
        {
            // The overload taking an error code reports a failed removal there instead of
            // throwing; an exception leaving this destructor would terminate the program.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    // Built on the first call and destroyed at normal exit, so all callers share one folder.
    static Folder folder;
    return folder.path;
}

bool syncedAtomicWrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The same folder means the same file system, which rename needs. The name is fixed, so two
    // writes to one path must not overlap; a leftover from an earlier run is truncated.
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    // One write may take only part of the data: if 600 of 1000 bytes go first, the next call
    // offers the remaining 400 from offset 600.
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    // The sync comes before the rename, so that the target's name never points to data that has
    // not reached the disk. Its result is kept rather than returned at once, because the
    // descriptor must be closed either way.
    const bool synced = ::fdatasync(fd) == 0;
    // The order of the conditions matters: close runs in both cases, and a failed close or sync
    // stops before the rename, leaving the target's old content in place.
    return ::close(fd) == 0 && synced && ::rename(temporary.c_str(), path.c_str()) == 0;
}

bool durableAtomicWrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (!syncedAtomicWrite(path, bytes))
        return false;
    // The path must name a folder: for a bare file name parent_path is empty and the open fails.
    // By now the rename is done, so a false from here on still leaves the new content under the
    // target's name.
    const int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    return synced;
}

std::vector<std::uint8_t> fileBytes(const std::string& path, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A single read must deliver the full size; a short one counts as failure, and the buffer is
    // then emptied so the caller can tell.
    const bool read = fd >= 0 && ::read(fd, bytes.data(), size) == static_cast<ssize_t>(size);
    if (fd >= 0)
        ::close(fd);
    if (!read)
        bytes.clear();
    return bytes;
}

std::vector<std::uint8_t> wholeFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_size <= 0) {
        if (fd >= 0)
            ::close(fd);
        return bytes;
    }
    // The spare byte lets the last read find the end without growing the buffer: for a file of 100
    // bytes the first read fills 100 of 101, the second asks for one byte and gets none.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (count <= 0)
            break;
        done += static_cast<std::size_t>(count);
        // Doubling a full buffer keeps the next read from asking for zero bytes, which would
        // return 0 and look like the end of the file.
        if (done == bytes.size())
            bytes.resize(2 * done);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

void fillFont(Font& font, int sets)
{
    font.resize(sets);
    // A step of one set or one character moves the sum by 7 or 3, both 3 modulo 4, which shifts
    // the two-on, two-off pattern by one pixel. In set 0, column x = 0, character 0 gives 0 0 1 1
    // 0 0 1 1 and character 1 gives 1 0 0 1 1 0 0 1.
    for (int s = 0; s < sets; ++s)
        for (int c = 0; c < charactersPerSet; ++c)
            for (int x = 0; x < glyphSize; ++x)
                for (int y = 0; y < glyphSize; ++y)
                    font.glyph(s, c)[x][y] = static_cast<std::uint8_t>(((s * 7 + c * 3 + x * 5 + y) >> 1) & 1);
}

}  // namespace rastrel::bench

namespace {

using namespace rastrel::bench;

// An editor on the real file system with a font of as many sets as the benchmark's argument.
struct Filebench : EditorOn<QtFiles> {
    explicit Filebench(const benchmark::State& state) { fillFont(e.document.font, static_cast<int>(state.range(0))); }
};

// The size goes before the extension: the file's name keeps the extension that tells what it is.
std::string scratchFile(const std::string& name, const benchmark::State& state)
{
    // With "saved.gly" and argument 8 the file is "saved8.gly". The name must contain a dot, or
    // the last substr throws.
    const std::size_t dot = name.rfind('.');
    return scratch() + "/" + name.substr(0, dot) + std::to_string(state.range(0)) + name.substr(dot);
}

// The Save command on the font's own file: after the first write, the check that no other
// program has written it since, then the write.
void saveFont(benchmark::State& state)
{
    Filebench b(state);
    b.e.document.filePath = scratchFile("saved.gly", state);
    timeSteps(state, "saveFont failed", [&] { return b.e.commands.save(); });
    // Checked after the loop, so the look at the file is not part of the measured time.
    if (std::filesystem::file_size(*b.e.document.filePath) != fontFileBytes(static_cast<int>(state.range(0))))
        state.SkipWithError("the saved font has the wrong size");
}
BENCHMARK(saveFont)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The same bytes through a temporary file, synced and renamed over the target.
void atomicWriteFont(benchmark::State& state)
{
    Filebench b(state);
    timeWrites(state, syncedAtomicWrite, scratchFile("atomic.gly", state), encodeFontFile(b.e.document.font));
}
BENCHMARK(atomicWriteFont)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The same with the folder synced too.
void durableWriteFont(benchmark::State& state)
{
    Filebench b(state);
    timeWrites(state, durableAtomicWrite, scratchFile("durable.gly", state), encodeFontFile(b.e.document.font));
}
BENCHMARK(durableWriteFont)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The Open command after its dialog: the checked read, the font taken in, everything redrawn.
void openFont(benchmark::State& state)
{
    Filebench b(state);
    const std::string path = scratchFile("open.gly", state);
    if (!syncedAtomicWrite(path, encodeFontFile(b.e.document.font))) {
        state.SkipWithError("the font file was not written");
        return;
    }
    timeSteps(state, "openFont failed",
              [&] { return b.e.commands.openFile(path) && b.e.document.font.setCount() == state.range(0); });
}
BENCHMARK(openFont)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The least an open does: the file read whole into new memory, its glyph bytes copied into the
// font as they lie, and one redraw.
void readCopyDraw(benchmark::State& state)
{
    Filebench b(state);
    const std::string path = scratchFile("read.gly", state);
    const std::size_t size = fontFileBytes(static_cast<int>(state.range(0)));
    if (!syncedAtomicWrite(path, encodeFontFile(b.e.document.font))) {
        state.SkipWithError("the font file was not written");
        return;
    }
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = wholeFile(path);
        if (bytes.size() != size) {
            state.SkipWithError("short read");
            break;
        }
        // The first byte holds the number of sets less one: 63 stands for 64 sets. The size check
        // above has to come first, as it ensures that this byte and the bytes copied below are
        // there.
        b.e.document.font.resize(bytes[0] + 1);
        // One copy fills all sets, which relies on the font keeping them one after another in
        // memory, starting at set 0.
        std::memcpy(b.e.document.font.set(0).data(), bytes.data() + 1, size - 1);
        b.e.session.redrawAll();
        // Keeps the compiler from dropping the redraw, whose pixels nothing else here reads.
        benchmark::DoNotOptimize(b.e.renderer.strip().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(readCopyDraw)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The export after its dialogs: the image of every set, then the checked, atomic write.
void exportTape(benchmark::State& state)
{
    Filebench b(state);
    const std::string path = scratchFile("font.tap", state);
    timeSteps(state, "the tape image was not written", [&] {
        // The image is built inside the timed step, so its cost counts. The name and the number
        // must stay the same as in the two floors below, or they would write different bytes.
        const auto image = tapeImage(b.e.document.font, "Bench font", 60000);
        return image && b.files.writeFile(path, *image) == WriteStatus::written;
    });
    // For 8 sets this expects 25 + 6144 = 6169 bytes.
    if (std::filesystem::file_size(path) != 25 + 768 * static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the tape image has the wrong size");
}
BENCHMARK(exportTape)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The synced atomic write of the same image, made beforehand.
void atomicWriteTape(benchmark::State& state)
{
    Filebench b(state);
    timeWrites(state, syncedAtomicWrite, scratchFile("atomic.tap", state),
               tapeImage(b.e.document.font, "Bench font", 60000).value_or(std::vector<std::uint8_t>{}));
}
BENCHMARK(atomicWriteTape)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

// The tape image built once, then written with the folder synced as well. An image that could not
// be made becomes an empty vector, which timeWrites reports as a failure.
void durableWriteTape(benchmark::State& state)
{
    Filebench b(state);
    timeWrites(state, durableAtomicWrite, scratchFile("durable.tap", state),
               tapeImage(b.e.document.font, "Bench font", 60000).value_or(std::vector<std::uint8_t>{}));
}
BENCHMARK(durableWriteTape)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
