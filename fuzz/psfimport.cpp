// Arbitrary bytes as a Linux console font: the reader gives one set or a reason, never
// both; it takes a file only when it is recognised as PSF; and a set it takes, written as
// PSF again and read back, is the same set with nothing left out.

#include <cstdint>
#include <vector>

#include "formats/export/psfexport.h"
#include "formats/import/psfimport.h"
#include "require.h"

using namespace rastrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const ImportResult read = readPsfSets(bytes);
    require(read.ok() == !read.sets.empty(), "a set or a reason, never both");
    require(read.sets.size() <= 1, "one set at most");
    if (!read.ok())
        return 0;
    require(isPsfFont(bytes), "only a file recognised as PSF");
    const ImportResult again = readPsfSets(writePsfSet(read.sets[0]));
    require(again.ok() && again.sets == read.sets && again.droppedGlyphs == 0, "the same set read back");
    return 0;
}
