// Arbitrary bytes as a charset of the Commodore 64, Atari or MSX: each reader gives one set
// or a reason, never both; it takes only the sizes of its machine; and a set it takes,
// written again and read back, is the same set with nothing left out.

#include <cstdint>
#include <vector>

#include "formats/export/eightbitexport.h"
#include "formats/import/eightbitimport.h"
#include "require.h"

using namespace rastrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const EightBitMachine machine : {EightBitMachine::commodore64, EightBitMachine::atari, EightBitMachine::msx}) {
        const ImportResult read = readEightBitSet(bytes, machine);
        require(read.ok() == !read.sets.empty(), "a set or a reason, never both");
        require(read.sets.size() <= 1, "one set at most");
        if (!read.ok())
            continue;
        const std::size_t glyphBytes = charsetOf(machine).glyphCount * 8;
        require(size == glyphBytes || (machine == EightBitMachine::commodore64 && size == glyphBytes + 2),
                "only the sizes of its machine");
        require(read.droppedGlyphs <= charsetOf(machine).glyphCount - charactersPerSet, "no more left out than there are");
        for (const bool withAddress : {false, true}) {
            const ImportResult again = readEightBitSet(writeEightBitSet(read.sets[0], machine, withAddress), machine);
            require(again.ok() && again.sets == read.sets && again.droppedGlyphs == 0, "the same set read back");
        }
    }
    return 0;
}
