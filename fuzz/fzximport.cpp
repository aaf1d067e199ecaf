// Arbitrary bytes as an FZX font: the reader gives one set or a reason, never both; a file
// recognised as FZX by its contents is one the reader takes or refuses with a reason of
// its size; a set it takes, written as a fixed FZX font and read back, is the same set
// with nothing left out, and as a proportional one each glyph moved to column 0.

#include <cstdint>
#include <vector>

#include "formats/export/fzxexport.h"
#include "formats/import/fzximport.h"
#include "require.h"

using namespace rastrel;

namespace {

SpectrumSet leftAligned(SpectrumSet set)
{
    for (std::size_t glyph = 0; glyph < set.size(); glyph += 8) {
        std::uint8_t inked = 0;
        for (std::size_t row = 0; row < 8; ++row)
            inked |= set[glyph + row];
        while (inked != 0 && (inked & 0x80) == 0) {
            inked = static_cast<std::uint8_t>(inked << 1);
            for (std::size_t row = 0; row < 8; ++row)
                set[glyph + row] = static_cast<std::uint8_t>(set[glyph + row] << 1);
        }
    }
    return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const ImportResult read = readFzxSets(bytes);
    require(read.ok() == !read.sets.empty(), "a set or a reason, never both");
    require(read.sets.size() <= 1, "one set at most");
    if (isFzxFont(bytes) && !read.ok())
        require(read.error.find("Rastrel читает шрифты до 8 × 8") != std::string::npos, "a recognised font refused by its size only");
    if (!read.ok())
        return 0;
    const ImportResult fixed = readFzxSets(writeFzxSet(read.sets[0], FzxSpacing::fixed));
    require(fixed.ok() && fixed.sets == read.sets && fixed.droppedGlyphs == 0, "the same set read back");
    const ImportResult proportional = readFzxSets(writeFzxSet(read.sets[0], FzxSpacing::proportional));
    require(proportional.ok() && proportional.sets[0] == leftAligned(read.sets[0]), "the glyphs moved left read back");
    return 0;
}
