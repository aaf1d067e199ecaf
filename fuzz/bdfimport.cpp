// Arbitrary bytes as a BDF font: the reader gives one set or a reason, never both; it takes
// a file only when it is recognised as BDF; and a set it takes, written as BDF again and
// read back, is the same set with nothing left out.

#include <cstdint>
#include <vector>

#include "formats/export/bdfexport.h"
#include "formats/import/bdfimport.h"
#include "require.h"

using namespace rastrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const ImportResult read = readBdfSets(bytes);
    require(read.ok() == !read.sets.empty(), "a set or a reason, never both");
    require(read.sets.size() <= 1, "one set at most");
    require(read.ok() || read.droppedGlyphs == 0, "nothing left out of a refused file");
    if (!read.ok())
        return 0;
    require(isBdfFont(bytes), "only a file that starts as BDF");
    const std::string written = writeBdfSet(read.sets[0], "fuzz.bdf");
    const ImportResult again = readBdfSets(std::vector<std::uint8_t>(written.begin(), written.end()));
    require(again.ok() && again.sets == read.sets && again.droppedGlyphs == 0, "the same set read back");
    return 0;
}
