/*
 * Builds fonts in memory, turns them into a tape image, a font file or a single tape block, and
 * compares the bytes with values worked out one pixel or byte at a time. Expected rows come from a
 * simple loop over the glyph and expected checksums from a separate XOR, so the encoders are not
 * measured against themselves. Pixels are found by fixed offsets, which tie the cases to the order
 * of sets, characters and rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "font/font.h"
#include "formats/glyfile.h"
#include "formats/tapeblock.h"
#include "formats/tapeimage.h"
#include "tapebytes.h"

using namespace rastrel;
using rastrel::testing::xorOf;

// The font file and the tape image are coded in blocks and words; these cases hold them
// to the plain byte-by-byte reading of their formats.

namespace {

// The Spectrum's row of a glyph, straight from its definition.
std::uint8_t referenceRow(const Glyph& glyph, int y)
{
    // Glyphs are indexed column first, and x = 0 is the highest bit: ink at x = 0 and x = 7 gives
    // 0x80 | 0x01 = 0x81. A pixel of 2 or 0xFF adds nothing.
    std::uint8_t row = 0;
    for (int x = 0; x < glyphSize; ++x)
        if (glyph[x][y] == 1)
            row |= static_cast<std::uint8_t>(0x80 >> x);
    return row;
}

// The header block takes 2 + 19 = 21 bytes, then 2 of length and 1 of flag make 24.
constexpr std::size_t tapeData = 24;  // header block, then the data block's length and flag

}  // namespace

TEST(BlockCoding, OnlyAStoredOneIsInkWhateverTheByteAndPlace)
{
    Font font;
    for (int value = 0; value < 256; ++value)
        for (int x = 0; x < glyphSize; ++x)
            for (int y = 0; y < glyphSize; ++y) {
                // Clearing the glyph first leaves one pixel under test, so the other seven rows
                // must come out zero.
                font.glyph(0, 7) = Glyph{};
                font.glyph(0, 7)[x][y] = static_cast<std::uint8_t>(value);
                const auto image = tapeImage(font, "", 0);
                ASSERT_TRUE(image);
                for (int row = 0; row < glyphSize; ++row) {
                    const std::uint8_t expected = value == 1 && row == y ? 0x80 >> x : 0;
                    ASSERT_EQ((*image)[tapeData + 8 * 7 + row], expected) << value << " at " << x << "," << y;
                }
            }
}

TEST(BlockCoding, EverySetPacksAndRoundTripsAsByteByByte)
{
    std::mt19937 random(7);
    const std::uint8_t values[] = {0, 1, 1, 1, 2, 0x81, 0xFE, 0xFF};
    Font font;
    font.resize(maxSets);
    for (int s = 0; s < maxSets; ++s)
        for (int c = 0; c < charactersPerSet; ++c)
            for (auto& column : font.glyph(s, c))
                for (auto& pixel : column)
                    pixel = values[random() % std::size(values)];

    const auto image = tapeImage(font, "", 0);
    ASSERT_TRUE(image);
    // Starts from the data block's flag byte, which the checksum covers along with the rows.
    std::uint8_t sum = 0xFF;
    for (int s = 0; s < maxSets; ++s)
        for (int c = 0; c < charactersPerSet; ++c)
            for (int y = 0; y < glyphSize; ++y) {
                const std::uint8_t row = referenceRow(font.glyph(s, c), y);
                ASSERT_EQ((*image)[tapeData + 768 * s + 8 * c + y], row) << s << "," << c << "," << y;
                sum ^= row;
            }
    EXPECT_EQ(image->back(), sum);

    const std::vector<std::uint8_t> file = encodeFontFile(font);
    // The glyphs begin after one leading byte and run by column, where the tape runs by row.
    std::size_t at = 1;
    for (int s = 0; s < maxSets; ++s)
        for (int c = 0; c < charactersPerSet; ++c)
            for (int x = 0; x < glyphSize; ++x)
                for (int y = 0; y < glyphSize; ++y)
                    ASSERT_EQ(file[at++], font.glyph(s, c)[x][y]);
    Font read;
    read.replaceSets(0, read.setCount(), decodeFontFile(file));
    EXPECT_EQ(read, font);
}

// Words of eight bytes and a tail of every length, at every offset in the output.
TEST(BlockCoding, TheChecksumIsTheXorOfFlagAndContentsForEveryLength)
{
    for (std::size_t before = 0; before < 3; ++before)
        for (std::size_t length = 0; length <= 40; ++length) {
            std::vector<std::uint8_t> contents(length);
            for (std::size_t i = 0; i < length; ++i)
                contents[i] = static_cast<std::uint8_t>(37 * i + 11);
            std::vector<std::uint8_t> out(before, 0xAA);
            appendTapeBlock(out, 0xFF, contents);
            // Summed from the contents alone: a single 0xAA already in the output would change it,
            // while two would cancel out.
            const std::uint8_t sum = 0xFF ^ xorOf(contents);
            ASSERT_EQ(out.size(), before + 2 + 1 + length + 1);
            EXPECT_EQ(out.back(), sum) << before << "+" << length;
        }
}
