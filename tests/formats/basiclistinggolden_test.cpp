// The BASIC listings byte for byte as they have always been written: every byte value of a
// set, of one, two and three digits, in both listings, through the writers and through the
// export. The files in tests/data/listings were written by the first version of the writers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "fontsamples.h"
#include "formats/export/basicexport.h"
#include "formats/formattable.h"

using namespace rastrel;
using namespace rastrel::testing;

TEST(BasicListingGolden, BothListingsOfEveryByteValueAreWrittenAsBefore)
{
    const SpectrumSet set = patternSet(0);
    struct Case {
        const char* format;
        std::string written;
        const char* golden;
    } cases[] = {
        {"bas", writeSpectrumBasicSet(set), "listings/pattern.bas"},
        {"cpc-bas", writeCpcBasicSet(set), "listings/pattern-cpc.bas"},
    };
    Font font;
    font.resize(3);
    font.set(1) = unpackSets({set})[0];
    MemFiles files;
    const TapeOptions noTape;
    const std::string path = "/out/font.bas";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::vector<std::uint8_t> golden = readDataFile(c.golden);
        ASSERT_FALSE(golden.empty()) << c.golden << " is missing from " << RASTREL_TEST_DATA;
        EXPECT_EQ(std::vector<std::uint8_t>(c.written.begin(), c.written.end()), golden);
        EXPECT_EQ(exportFormatNamed(c.format)->write({font, path, noTape, files, 1}), golden);
    }
}
