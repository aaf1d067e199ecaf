/*
 * Checks the conversion between glyphs held as one byte per pixel, indexed by character, column
 * and row, and the packed form of eight bytes per character, where each byte is a row with its
 * leftmost pixel in the top bit. packSet is tried with single pixels, with each possible stored
 * value and against a slow reference packer on random data. unpackSet is checked bit by bit and by
 * packing its result again, and the last test takes a whole font there and back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "formats/spectrumset.h"

using namespace rastrel;

namespace {

using Glyphs = GlyphSet;

// The layout spelled out pixel by pixel, to hold the word-wide packing against.
SpectrumSet packedOnePixelAtATime(const Glyphs& glyphs)
{
    // The bytes have to start at zero, because the loop only ORs pixels in.
    SpectrumSet set{};
    for (int c = 0; c < charactersPerSet; ++c)
        for (int y = 0; y < glyphSize; ++y)
            for (int x = 0; x < glyphSize; ++x)
                if (glyphs[c][x][y] == 1)
                    set[c * glyphSize + y] |= static_cast<std::uint8_t>(0x80 >> x);
    return set;
}

}  // namespace

TEST(SpectrumSet, EachPixelLandsInItsRowByteAndBit)
{
    for (int x = 0; x < glyphSize; ++x)
        for (int y = 0; y < glyphSize; ++y) {
            Glyphs glyphs{};
            glyphs[33][x][y] = 1;  // "A"
            const SpectrumSet set = packSet(glyphs);
            // Looking at the whole set catches a pixel that also marks another row or character.
            // For x 2, y 5 byte 269 must be 0x20 and the rest zero.
            for (std::size_t i = 0; i < set.size(); ++i)
                EXPECT_EQ(set[i], i == std::size_t(8 * 33 + y) ? 0x80 >> x : 0) << "x " << x << " y " << y;
        }
}

TEST(SpectrumSet, OnlyAStoredOneIsInk)
{
    for (int value = 0; value < 256; ++value) {
        Glyphs glyphs;
        for (Glyph& glyph : glyphs)
            for (auto& column : glyph)
                column.fill(static_cast<std::uint8_t>(value));
        const SpectrumSet set = packSet(glyphs);
        const std::uint8_t expected = value == 1 ? 0xFF : 0x00;
        // 768 is 96 characters of 8 rows, so the count is reached only when no byte differs. A
        // value such as 3, with its lowest bit set, must still pack as clear.
        EXPECT_EQ(std::count(set.begin(), set.end(), expected), 768) << "stored value " << value;
    }
}

// Neighbouring bytes of every value next to each other: a carry from one byte into the
// next would show here.
TEST(SpectrumSet, PackingMatchesThePixelByPixelLayoutOnRandomBytes)
{
    std::mt19937 random(12345);
    // The small range makes ones frequent; over 0 to 255 a pixel is ink only about once in 256.
    std::uniform_int_distribution<int> byte(0, 255), small(0, 3);
    for (int round = 0; round < 200; ++round) {
        Glyphs glyphs;
        for (Glyph& glyph : glyphs)
            for (auto& column : glyph)
                for (auto& pixel : column)
                    pixel = static_cast<std::uint8_t>(round % 2 ? byte(random) : small(random));
        ASSERT_EQ(packSet(glyphs), packedOnePixelAtATime(glyphs)) << "round " << round;
    }
}

TEST(SpectrumSet, UnpackingGivesZerosAndOnesThatPackBack)
{
    SpectrumSet set;
    for (std::size_t i = 0; i < set.size(); ++i)
        set[i] = static_cast<std::uint8_t>(i * 167 + 3);  // every byte value in every row position
    Glyphs glyphs;
    for (Glyph& glyph : glyphs)
        for (auto& column : glyph)
            column.fill(7);  // left over from before: must be overwritten
    unpackSet(set, glyphs);
    for (int c = 0; c < charactersPerSet; ++c)
        for (int x = 0; x < glyphSize; ++x)
            for (int y = 0; y < glyphSize; ++y)
                ASSERT_EQ(glyphs[c][x][y], (set[c * glyphSize + y] >> (7 - x)) & 1) << c << " " << x << " " << y;
    EXPECT_EQ(packSet(glyphs), set);
}

TEST(SpectrumSet, PackSetsTakesEverySetOfTheFontAndUnpackSetsGivesThemBack)
{
    const auto font = std::make_unique<Font>();
    font->resize(4);
    font->glyph(0, 0)[0][0] = 1;
    font->glyph(2, 95)[7][7] = 1;
    font->resize(3);  // set 3 is no longer part of the font
    const std::vector<SpectrumSet> sets = packSets(*font);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0][0], 0x80);
    EXPECT_EQ(sets[1], SpectrumSet{});
    // Character 95, row 7 is byte 95 * 8 + 7 = 767, and column 7 is its lowest bit.
    EXPECT_EQ(sets[2][767], 0x01);
    const std::vector<GlyphSet> glyphs = unpackSets(sets);
    ASSERT_EQ(glyphs.size(), 3u);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(glyphs[static_cast<std::size_t>(s)], font->set(s)) << s;
}
