// Arbitrary bytes told apart by detectFileKind under each name that steers it, then handed to
// every reader whatever their kind, as a damaged or disguised file would reach one: the kind
// never depends on anything but the bytes and the name, a compressed file is refused by the
// tape and snapshot readers before libspectrum sees it, and every reader gives sets or a
// reason, never both, never more than 64 sets. The fuzzer's -timeout and -rss_limit_mb catch
// a reader that runs away (a file starting with "BZh" once kept libspectrum busy for ever).

#include <cstdint>
#include <string>
#include <vector>

#include "formats/import/bdfimport.h"
#include "formats/import/eightbitimport.h"
#include "formats/import/filekind.h"
#include "formats/import/fzximport.h"
#include "formats/import/libspectrumaccess.h"
#include "formats/import/pictureimport.h"
#include "formats/import/psfimport.h"
#include "formats/import/rawimport.h"
#include "formats/import/snapshotimport.h"
#include "formats/import/tapeimport.h"
#include "require.h"

using namespace rastrel;

namespace {

void requireWellFormed(const ImportResult& read)
{
    require(read.ok() == !read.sets.empty(), "sets or a reason, never both");
    require(read.sets.size() <= 64, "at most 64 sets");
    for (const SetBlock& block : read.blocks)
        require(!block.sets.empty() && block.sets.size() <= 64, "every block of 1..64 sets");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const char* name : {"input", "input.gly", "input.ch8", "input.tap", "input.tzx", "input.csw", "input.sna",
                             "input.z80", "input.szx", "input.png", "input.tap.gz", "input.bdf", "input.psf",
                             "input.fzx", "input.64c", "input.bin", "input.fnt", "input.alf"}) {
        const FileKind kind = detectFileKind(bytes, name);
        require(kind == detectFileKind(bytes, name), "the same kind every time");
        if (bytes.empty())
            require(kind == FileKind::unknown, "an empty file is of no kind");
        if (isCompressedFile(bytes))
            require(kind != FileKind::tape && kind != FileKind::snapshot, "a compressed file is no tape or snapshot");
    }
    const ImportResult tape = readTapeSets(bytes);
    const ImportResult snapshot = readSnapshotSets(bytes);
    requireWellFormed(tape);
    requireWellFormed(snapshot);
    requireWellFormed(readRawSets(bytes));
    requireWellFormed(readBdfSets(bytes));
    requireWellFormed(readPsfSets(bytes));
    requireWellFormed(readFzxSets(bytes));
    for (const EightBitMachine machine : {EightBitMachine::commodore64, EightBitMachine::atari, EightBitMachine::msx})
        requireWellFormed(readEightBitSet(bytes, machine));
    if (isCompressedFile(bytes))
        require(tape.error == compressedFileMessage && snapshot.error == compressedFileMessage,
                "a compressed file refused as compressed");
    // The bytes as the pixels of a picture of the size their first four bytes give, when that
    // is a size a picture may have (kept small, so each run stays quick).
    if (size > 5) {
        const int width = data[0] | data[1] << 8, height = data[2] | data[3] << 8;
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (pixels <= (std::size_t{1} << 18) && pictureSizeProblem(width, height).empty()) {
            // In each form a picture may come in, the fifth byte choosing the table's colours.
            std::vector<std::uint32_t> argb(pixels);
            for (std::size_t i = 0; i < pixels; ++i)
                argb[i] = 0x01010101u * data[5 + i % (size - 5)];
            requireWellFormed(readPictureSets(argbPicture(width, height, argb)));
            std::vector<std::uint8_t> indexes(pixels);
            for (std::size_t i = 0; i < pixels; ++i)
                indexes[i] = data[5 + i % (size - 5)];
            std::vector<std::uint32_t> table(1 + data[4]);
            for (std::size_t i = 0; i < table.size(); ++i)
                table[i] = 0x01010101u * data[5 + (i * 3) % (size - 5)];
            const std::size_t w = static_cast<std::size_t>(width);
            requireWellFormed(readPictureSets(ownedPicture(PixelFormat::indexed8, width, height, w, indexes, table)));
            indexes.resize(pixels / 8);
            requireWellFormed(readPictureSets(ownedPicture(PixelFormat::mono, width, height, w / 8, indexes,
                                                           {table.front(), table.back()})));
        }
    }
    return 0;
}
