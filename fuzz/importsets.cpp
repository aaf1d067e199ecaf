// Arbitrary bytes as a file offered for import: under each name that steers the choice of
// reader, the readers take it or turn it away with a reason, never both and never with more
// than 64 sets; blocks to choose from are two or more, each of 1..64 sets, and the sets taken
// are those of the block preferred. Bytes after a PNG signature also stand for a decoded picture of any size.

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/import/importer.h"
#include "require.h"

using namespace rastrel;

namespace {

// Width and height from the 4 bytes after the signature, the form of the pixels and its
// padding from the next, the rows from the rest, repeated; a table of colours taken from the
// bytes too, now and then none at all, or too few rows.
std::optional<PixelImage> decodeFromBytes(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 14)
        return std::nullopt;
    const int width = bytes[8] | bytes[9] << 8, height = bytes[10] | bytes[11] << 8;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels > (std::size_t{1} << 22))
        return std::nullopt;
    const std::uint8_t form = bytes[12];
    const PixelFormat format = static_cast<PixelFormat>(form & 3);
    const std::size_t bits = format == PixelFormat::mono ? 1 : format == PixelFormat::indexed8 ? 8 : 32;
    const std::size_t bytesPerLine = (static_cast<std::size_t>(width) * bits + 7) / 8 + (form >> 2 & 3);
    std::vector<std::uint8_t> rows(bytesPerLine * static_cast<std::size_t>(height) + (form >> 4 & 1));  // now and then a byte too many
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = bytes[13 + i % (bytes.size() - 13)];
    std::vector<std::uint32_t> colours;
    const std::size_t tableSize = form & 0x20 ? bytes[13] : format == PixelFormat::mono ? 2 : 256;
    for (std::size_t i = 0; i < tableSize; ++i)
        colours.push_back(0x01010101u * bytes[13 + (i * 7) % (bytes.size() - 13)]);
    return ownedPicture(format, width, height, bytesPerLine, std::move(rows), std::move(colours));
}

// The size decodeFromBytes gives, as a header would tell it.
std::optional<PictureSize> measureFromBytes(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 13)
        return std::nullopt;
    return PictureSize{bytes[8] | bytes[9] << 8, bytes[10] | bytes[11] << 8};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const char* name : {"input", "input.ch8", "input.tap", "input.z80", "input.png", "input.bdf", "input.psf"}) {
        const ImportResult read = importSets(bytes, name, decodeFromBytes, measureFromBytes);
        require(read.ok() == !read.sets.empty(), "sets or a reason, never both");
        require(read.sets.size() <= 64, "at most 64 sets");
        require(read.blocks.size() != 1, "never a single block to choose from");
        for (const SetBlock& block : read.blocks)
            require(!block.sets.empty() && block.sets.size() <= 64, "every block of 1..64 sets");
        require(read.blocks.empty() ||
                    (read.preferredBlock < read.blocks.size() && read.blocks[read.preferredBlock].sets == read.sets),
                "the sets of the preferred block");
    }
    return 0;
}
