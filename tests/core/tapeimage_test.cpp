/*
 * Checks the bytes of a Spectrum tape image built from a font, and the low and high address bytes
 * that go into it. The image tests take a 64-set font, export its first sets through image() and
 * look at fixed offsets: name at 4, data length at 14, address at 16, header checksum at 20, data
 * block from 21. Pixel data starts at 24 and one checksum byte ends the image, so n data bytes
 * make 25 + n in all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "formats/tapeimage.h"
#include "tapebytes.h"

using namespace rastrel;
using rastrel::testing::xorOf;

namespace {

constexpr int none = -1;  // the function fails

// -1 lies outside 0..255, so a failure cannot pass for a byte.
int value(std::optional<std::uint8_t> byte) { return byte ? *byte : none; }

}  // namespace

TEST(ByteFunctions, LowAndHighBytesAndTheirFailures)
{
    struct Case {
        double x;
        int low;
        int high;
    };
    // The values fit a floor division by 256 with the remainder rounded half to even: 511.5 leaves
    // 255.5, which rounds to 256 and is no byte, while its high byte is 1. -5 leaves 251 above
    // -256, so only the high byte fails.
    const Case cases[] = {
        {60000, 0x60, 0xEA}, {23296, 0, 91},     {65535, 255, 255}, {65536, 0, none},
        {255, 255, 0},       {256, 0, 1},        {0, 0, 0},         {-5, 251, none},
        {511.5, none, 1},    {32768.5, 0, 128},  {255.4, 255, 0},   {0.5, 0, 0},
        {1.5, 2, 0},         {2.5, 2, 0},        {-0.5, none, none},   {1e300, 0, none},
        {INFINITY, none, none}, {NAN, none, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(value(lowByte(c.x)), c.low) << "lowByte(" << c.x << ")";
        EXPECT_EQ(value(highByte(c.x)), c.high) << "highByte(" << c.x << ")";
    }
}

namespace {

// All 64 sets, empty; image() exports the first of them.
std::unique_ptr<Font> emptyFont()
{
    auto font = std::make_unique<Font>();
    font->resize(maxSets);
    return font;
}

// The image of sets 0..lastSet of the font.
std::vector<std::uint8_t> image(const Font& font, int lastSet, const std::string& name = "",
                                double address = 60000)
{
    // tapeImage() writes out every set of its font, so a shorter font is built first.
    Font first;
    first.resize(lastSet + 1);
    for (int s = 0; s <= lastSet; ++s)
        first.set(s) = font.set(s);
    const auto bytes = tapeImage(first, name, address);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

}  // namespace

TEST(TapeImage, LengthsAndChecksumsForEveryCountOfSets)
{
    auto font = emptyFont();
    font->glyph(0, 1)[0][0] = 1;
    font->glyph(63, 95)[7][7] = 1;
    struct Case {
        int lastSet;
        std::uint8_t length[2];
        std::uint8_t blocklength[2];
    };
    const Case cases[] = {{0, {0x00, 0x03}, {0x02, 0x03}},
                          {42, {0x00, 0x81}, {0x02, 0x81}},
                          {63, {0x00, 0xC0}, {0x02, 0xC0}}};
    for (const Case& c : cases) {
        const auto b = image(*font, c.lastSet);
        const std::size_t n = 768u * (c.lastSet + 1);
        ASSERT_EQ(b.size(), 25 + n) << c.lastSet;
        EXPECT_EQ(b[14], c.length[0]);
        EXPECT_EQ(b[15], c.length[1]);
        // The block length also counts the flag and the checksum: 768 + 2 = 0x0302, low byte
        // first.
        EXPECT_EQ(b[21], c.blocklength[0]);
        EXPECT_EQ(b[22], c.blocklength[1]);
        EXPECT_EQ(b[20], xorOf(b, 2, 20));
        EXPECT_EQ(b[23], 0xFF);
        EXPECT_EQ(b.back(), xorOf(b, 23, 24 + n));
    }
    EXPECT_EQ(image(*font, 63).size(), 49177u);
}

TEST(TapeImage, NameIsCutOrPaddedToTenBytes)
{
    auto font = emptyFont();
    const auto font4 = image(*font, 0, "Font");
    EXPECT_EQ(std::string(font4.begin() + 4, font4.begin() + 14), "Font      ");
    // A fixed number checks the header without xorOf(): the letters give 0x33 (the six spaces
    // cancel), the length 0x03 and the address 0x8A, which leaves 0x83 for the other four bytes.
    EXPECT_EQ(font4[20], 0x39);
    const auto b = image(*font, 0, "ABCDEFGHIJKL");
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), "ABCDEFGHIJ");
    EXPECT_EQ(b[14], 0x00);  // the data length follows straight after the ten bytes
    EXPECT_EQ(b.size(), 793u);
}

TEST(TapeImage, RowsPackLeftmostPixelIntoBitSeven)
{
    auto font = emptyFont();
    Glyph& g = font->glyph(1, 5);  // set 1, character 5
    g[0][0] = 1;                // row 0: leftmost only
    g[7][1] = 1;                // row 1: rightmost only
    for (int x = 0; x < 8; ++x)
        g[x][2] = 1;            // row 2: full
    g[3][3] = 2;                // row 3: a stray value stays clear
    // Were the 2 taken as ink, row 3 would be 0x90 instead of 0x80.
    g[0][3] = 1;
    const auto b = image(*font, 1);
    const std::size_t at = 24 + 768 + 8 * 5;
    EXPECT_EQ(b[at + 0], 0x80);
    EXPECT_EQ(b[at + 1], 0x01);
    EXPECT_EQ(b[at + 2], 0xFF);
    EXPECT_EQ(b[at + 3], 0x80);
    EXPECT_EQ(xorOf(b, 24, b.size() - 1), 0x80 ^ 0x01 ^ 0xFF ^ 0x80);
    EXPECT_EQ(b.back(), 0xFF ^ 0x80 ^ 0x01 ^ 0xFF ^ 0x80);
}

TEST(TapeImage, AddressWithoutLowOrHighByteGivesNoImage)
{
    auto font = emptyFont();
    // One failing byte is enough: -1 and 65536 have no high byte, 511.5 no low byte, NaN neither.
    for (double address : {-1.0, 65536.0, 511.5, double(NAN)})
        EXPECT_FALSE(tapeImage(*font, "", address).has_value()) << address;
    const auto b = image(*font, 0, "", 0);
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[17], 0);
}
