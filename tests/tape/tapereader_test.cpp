// The exported tape image read back by libspectrum, the tape library of the Fuse emulator.

#include <gtest/gtest.h>

#include <libspectrum.h>

#include "fakes.h"
#include "tapebytes.h"
#include "tape/tapereader.h"

using namespace rastrel;
using namespace rastrel::testing;

// Each case exports a font from a fresh fixture through the faked dialogs, then parses the
// resulting image and compares the header and data blocks byte by byte.
TEST(LibspectrumReader, ReadsTheExportedHeaderAndDataBlocks)
{
    ASSERT_EQ(libspectrum_init(), LIBSPECTRUM_ERROR_NONE);
    struct Case {
        int lastSet;
        const char* name;
        std::uint16_t address;
    };
    // The cases cover the smallest font with an empty name, a middle one, and 64 sets with a name
    // longer than the field; 64 * 768 = 49152 still fits the 16-bit length.
    const Case cases[] = {{0, "", 60000}, {42, "Font", 23296}, {63, "ABCDEFGHIJKL", 32768}};
    for (const Case& c : cases) {
        Fixture f;
        f.e.document.font.resize(c.lastSet + 1);
        f.e.document.font.glyph(0, 33)[0][0] = 1;      // "A", top row, leftmost pixel
        f.e.document.font.glyph(c.lastSet, 95)[7][7] = 1;  // the last byte of the last set
        f.dialogs.tapeDialog = [&c](const TapeParameters&) { return TapeParameters{c.address, c.name, true}; };
        f.dialogs.choices.push_back(chosen("/t", {"font.tap"}));
        f.e.commands.exportTape();
        ASSERT_EQ(f.files.files.count("/t/font.tap"), 1u);

        const auto blocks = readTape(f.files.files.at("/t/font.tap"));
        // Stops the test here, since the lines below index both blocks.
        ASSERT_EQ(blocks.size(), 2u) << c.lastSet;
        const std::vector<std::uint8_t>& header = blocks[0].data;
        const std::vector<std::uint8_t>& data = blocks[1].data;
        EXPECT_EQ(blocks[0].type, LIBSPECTRUM_TAPE_BLOCK_ROM);
        EXPECT_EQ(blocks[1].type, LIBSPECTRUM_TAPE_BLOCK_ROM);

        ASSERT_EQ(header.size(), 19u);
        EXPECT_EQ(header[0], 0x00);  // header flag
        EXPECT_EQ(header[1], 3);     // Code
        // The field is exactly ten characters: "ABCDEFGHIJKL" is cut to "ABCDEFGHIJ", and an empty
        // name becomes ten spaces.
        std::string name = std::string(c.name).substr(0, 10);
        name.resize(10, ' ');
        EXPECT_EQ(std::string(header.begin() + 2, header.begin() + 12), name);
        // A set is 96 glyphs of 8 bytes; lastSet 42 gives 43 * 768 = 33024, stored low byte first
        // as 0x00, 0x81.
        const unsigned length = 768u * (c.lastSet + 1);
        EXPECT_EQ(header[12] | header[13] << 8, length);
        EXPECT_EQ(header[14] | header[15] << 8, c.address);
        EXPECT_EQ(header[16] | header[17] << 8, 32768u);
        EXPECT_EQ(header[18], xorOf(header, 0, 18));

        ASSERT_EQ(data.size(), length + 2);
        EXPECT_EQ(data[0], 0xFF);  // data flag
        EXPECT_EQ(data[1 + 8 * 33], 0x80);
        // The flag shifts the contents by one, so their last byte is at length, not length - 1.
        EXPECT_EQ(data[length], 0x01);
        EXPECT_EQ(data.back(), xorOf(data, 0, data.size() - 1));
    }
}
