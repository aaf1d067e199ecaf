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

// Width and height from the 4 bytes after the signature, the pixels from the rest, repeated.
std::optional<PixelImage> decodeFromBytes(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 13)
        return std::nullopt;
    PixelImage image;
    image.width = bytes[8] | bytes[9] << 8;
    image.height = bytes[10] | bytes[11] << 8;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (pixels > (std::size_t{1} << 22))
        return std::nullopt;
    image.argb.resize(pixels + (bytes[12] & 1));  // now and then a pixel too many
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
        const std::uint8_t b = bytes[12 + i % (bytes.size() - 12)];
        image.argb[i] = 0x01010101u * b;
    }
    return image;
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
