/*
 * Checks how bytes are framed as tape blocks: a two-byte length, low byte first, then a flag, the
 * contents and the XOR of flag and contents. The length counts the flag and checksum but not
 * itself. A block is either appended in one call or opened with startTapeBlock, filled by the
 * caller and closed with finishTapeBlock, which needs the position the first call returned. Whole
 * tape images are compared by size and hash.
 */
#include <gtest/gtest.h>

#include <memory>

#include "formats/tapeblock.h"
#include "formats/tapeimage.h"
#include "tapebytes.h"

using namespace rastrel;
using rastrel::testing::xorOf;

TEST(TapeBlock, LengthFlagContentsAndChecksum)
{
    std::vector<std::uint8_t> out{0x55};  // a block goes after what is already there
    const std::vector<std::uint8_t> contents{0x01, 0x02, 0x80};
    appendTapeBlock(out, 0xFF, contents);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x55, 5, 0, 0xFF, 0x01, 0x02, 0x80, 0xFF ^ 0x01 ^ 0x02 ^ 0x80}));

    out.clear();
    // With no contents the length is still 2, and the checksum equals the flag.
    appendTapeBlock(out, 0x00, {});
    EXPECT_EQ(out, (std::vector<std::uint8_t>{2, 0, 0x00, 0x00}));

    out.clear();
    const std::vector<std::uint8_t> large(300, 0x11);  // even count: the contents cancel out
    const std::size_t start = startTapeBlock(out, 0xFF);
    out.insert(out.end(), large.begin(), large.end());
    finishTapeBlock(out, start);
    // 300 bytes with flag and checksum make a length of 302, or 0x2E and 0x01; its own two bytes
    // bring the total to 304.
    ASSERT_EQ(out.size(), 304u);
    EXPECT_EQ(out[0], 302 & 0xFF);
    EXPECT_EQ(out[1], 302 >> 8);
    EXPECT_EQ(out.back(), 0xFF);
}

TEST(TapeBlock, HeaderFieldsAreLittleEndian)
{
    std::vector<std::uint8_t> out;
    appendTapeHeader(out, TapeFileType::program, "Loader", 0x1234, 10, 0xBEEF);
    // 19 counts the flag, 17 header bytes (type, ten of name, three words) and the checksum, which
    // is checked apart below.
    const std::vector<std::uint8_t> expected{19, 0, 0x00, 0x00, 'L', 'o', 'a', 'd', 'e', 'r', ' ', ' ', ' ', ' ',
                                             0x34, 0x12, 10, 0, 0xEF, 0xBE};
    ASSERT_EQ(out.size(), 21u);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end() - 1), expected);
    EXPECT_EQ(out.back(), xorOf(out, 2, 20));

    out.clear();
    appendTapeHeader(out, TapeFileType::code, "ABCDEFGHIJKL", 0, 0, 0);
    EXPECT_EQ(out[3], 3);
    EXPECT_EQ(std::string(out.begin() + 4, out.begin() + 14), "ABCDEFGHIJ");
}

namespace {

// Every pixel of the first sets from a fixed scramble, values other than 0 and 1 included.
std::unique_ptr<Font> scrambledFont(int sets)
{
    auto font = std::make_unique<Font>();
    font->resize(sets);
    std::uint32_t state = 12345;
    for (int s = 0; s < sets; ++s)
        for (auto& glyph : font->set(s))
            for (auto& column : glyph)
                for (auto& pixel : column) {
                    state = state * 1664525u + 1013904223u;
                    // The top two bits give 0 to 3. The order of the loops decides which pixel
                    // gets which value, so the hashes below depend on it.
                    pixel = static_cast<std::uint8_t>(state >> 30);
                }
    return font;
}

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes)
{
    // 64-bit FNV-1a; the multiplication is meant to wrap modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

TEST(TapeBlock, TapeImageWithoutLoaderIsAsBeforeTheSharedFraming)
{
    // Hashes of the image the writer made before it framed its blocks with the helpers.
    struct Case {
        int lastSet;
        const char* name;
        double address;
        std::size_t size;
        std::uint64_t hash;
    };
    // Each size is 768 bytes a set plus 25: a 21-byte header block and 4 bytes framing the data.
    // For 43 sets that is 33024 + 25 = 33049.
    const Case cases[] = {{0, "Golden", 60000, 793, 0x90aa352b5d8a3e99},
                          {42, "Font", 23296, 33049, 0xc73e2972d8405a17},
                          {63, "ABCDEFGHIJKL", 32768.5, 49177, 0x3b105807cd806256}};
    for (const Case& c : cases) {
        const auto image = tapeImage(*scrambledFont(c.lastSet + 1), c.name, c.address).value();
        EXPECT_EQ(image.size(), c.size) << c.lastSet;
        EXPECT_EQ(fnv1a(image), c.hash) << c.lastSet;
    }
}
