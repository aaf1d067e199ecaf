#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "formats/tapeimage.h"

using namespace rastrel;

namespace {

constexpr int none = -1;  // the function fails

int value(std::optional<std::uint8_t> byte) { return byte ? *byte : none; }

}  // namespace

TEST(ByteFunctions, LowAndHighBytesAndTheirFailures)
{
    struct Case {
        double x;
        int low;
        int high;
    };
    const Case cases[] = {
        {60000, 0x60, 0xEA}, {23296, 0, 91},     {65535, 255, 255}, {65536, 0, none},
        {255, 255, 0},       {256, 0, 1},        {0, 0, 0},         {-5, 251, none},
        {511.5, none, 1},    {32768.5, 0, 128},  {255.4, 255, 0},   {0.5, 0, 0},
        {1.5, 2, 0},         {2.5, 2, 0},        {-0.5, none, none},   {1e300, 0, none},
        {INFINITY, none, none}, {NAN, none, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(value(a256(c.x)), c.low) << "a256(" << c.x << ")";
        EXPECT_EQ(value(b256(c.x)), c.high) << "b256(" << c.x << ")";
    }
}

namespace {

std::unique_ptr<FontData> emptyfont() { return std::make_unique<FontData>(); }

std::vector<std::uint8_t> image(const FontData& font, int lastset, const std::string& name = "",
                                double address = 60000)
{
    const auto bytes = tapimage(font, static_cast<std::uint8_t>(lastset), name, address);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::uint8_t xorof(const std::vector<std::uint8_t>& b, std::size_t from, std::size_t to)
{
    std::uint8_t sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum ^= b[i];
    return sum;
}

}  // namespace

TEST(TapImage, LengthsAndChecksumsForEveryCountOfSets)
{
    auto font = emptyfont();
    font->at(0)[1][0][0] = 1;
    font->at(63)[95][7][7] = 1;
    struct Case {
        int lastset;
        std::uint8_t length[2];
        std::uint8_t blocklength[2];
    };
    const Case cases[] = {{0, {0x00, 0x03}, {0x02, 0x03}},
                          {42, {0x00, 0x81}, {0x02, 0x81}},
                          {63, {0x00, 0xC0}, {0x02, 0xC0}}};
    for (const Case& c : cases) {
        const auto b = image(*font, c.lastset);
        const std::size_t n = 768u * (c.lastset + 1);
        ASSERT_EQ(b.size(), 25 + n) << c.lastset;
        EXPECT_EQ(b[14], c.length[0]);
        EXPECT_EQ(b[15], c.length[1]);
        EXPECT_EQ(b[21], c.blocklength[0]);
        EXPECT_EQ(b[22], c.blocklength[1]);
        EXPECT_EQ(b[20], xorof(b, 2, 20));
        EXPECT_EQ(b[23], 0xFF);
        EXPECT_EQ(b.back(), xorof(b, 23, 24 + n));
    }
    EXPECT_EQ(image(*font, 63).size(), 49177u);
}

TEST(TapImage, NameIsCutOrPaddedToTenBytes)
{
    auto font = emptyfont();
    const auto font4 = image(*font, 0, "Font");
    EXPECT_EQ(std::string(font4.begin() + 4, font4.begin() + 14), "Font      ");
    EXPECT_EQ(font4[20], 0x39);
    const auto b = image(*font, 0, "ABCDEFGHIJKL");
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), "ABCDEFGHIJ");
    EXPECT_EQ(b[14], 0x00);  // the data length follows straight after the ten bytes
    EXPECT_EQ(b.size(), 793u);
}

TEST(TapImage, RowsPackLeftmostPixelIntoBitSeven)
{
    auto font = emptyfont();
    Glyph& g = font->at(1)[5];  // set 1, character 5
    g[0][0] = 1;                // row 0: leftmost only
    g[7][1] = 1;                // row 1: rightmost only
    for (int x = 0; x < 8; ++x)
        g[x][2] = 1;            // row 2: full
    g[3][3] = 2;                // row 3: a stray value stays clear
    g[0][3] = 1;
    const auto b = image(*font, 1);
    const std::size_t at = 24 + 768 + 8 * 5;
    EXPECT_EQ(b[at + 0], 0x80);
    EXPECT_EQ(b[at + 1], 0x01);
    EXPECT_EQ(b[at + 2], 0xFF);
    EXPECT_EQ(b[at + 3], 0x80);
    EXPECT_EQ(xorof(b, 24, b.size() - 1), 0x80 ^ 0x01 ^ 0xFF ^ 0x80);
    EXPECT_EQ(b.back(), 0xFF ^ 0x80 ^ 0x01 ^ 0xFF ^ 0x80);
}

TEST(TapImage, AddressWithoutLowOrHighByteGivesNoImage)
{
    auto font = emptyfont();
    for (double address : {-1.0, 65536.0, 511.5, double(NAN)})
        EXPECT_FALSE(tapimage(*font, 0, "", address).has_value()) << address;
    const auto b = image(*font, 0, "", 0);
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[17], 0);
}
