/*
 * Checks the BASIC loader that goes on tape ahead of a font, from its text to its bytes. The tests
 * follow the way the loader is built: loaderProgramText gives the listing for an address,
 * tokeniseProgram turns it into program bytes, loaderBlocks frames those as two tape blocks, and
 * tapeImageWithLoader puts the blocks before the font's own. Later tests take the earlier steps'
 * results as their expected values, so a wrong listing shows in the text tests first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "addresscases.h"
#include "formats/basicloader.h"
#include "formats/basictokens.h"
#include "formats/tapeimage.h"
#include "tapebytes.h"

using namespace rastrel;
using rastrel::testing::xorOf;

TEST(LoaderProgram, ClearOnlyAboveTheBasicArea)
{
    struct Case {
        double address;
        const char* text;
    };
    // The two POKEs hold the address less 256, low byte first: 60000 - 256 = 59744 = 233 × 256 +
    // 96. Below 256 the difference is negative and the high part becomes -1, with the low byte
    // still 0 to 255: 255 gives 255 and -1.
    const Case cases[] = {
        {16384, "10 LOAD \"\" CODE\n20 POKE 23606,0: POKE 23607,63\n"},  // the screen
        {23296, "10 LOAD \"\" CODE\n20 POKE 23606,0: POKE 23607,90\n"},  // the printer buffer
        {32768, "10 CLEAR 32767\n20 LOAD \"\" CODE\n30 POKE 23606,0: POKE 23607,127\n"},
        {60000, "10 CLEAR 59999\n20 LOAD \"\" CODE\n30 POKE 23606,96: POKE 23607,233\n"},
        {64768, "10 CLEAR 64767\n20 LOAD \"\" CODE\n30 POKE 23606,0: POKE 23607,252\n"},  // the last whole set
        {65535, "10 CLEAR 65534\n20 LOAD \"\" CODE\n30 POKE 23606,255: POKE 23607,254\n"},
        {32768.5, "10 CLEAR 32767\n20 LOAD \"\" CODE\n30 POKE 23606,0: POKE 23607,127\n"},  // as the header: 32768
        {255, "10 LOAD \"\" CODE\n20 POKE 23606,255: POKE 23607,-1\n"},
        {0, "10 LOAD \"\" CODE\n20 POKE 23606,0: POKE 23607,-1\n"},
    };
    // value_or turns a refused address into a plain mismatch instead of an exception that would
    // end the test.
    for (const Case& c : cases)
        EXPECT_EQ(loaderProgramText(c.address).value_or("none"), c.text) << c.address;
    // A fraction alone is no ground for refusal: 32768.5 is taken above, 511.5 is not.
    for (double address : {-1.0, 65536.0, 511.5, double(NAN)}) {
        EXPECT_FALSE(loaderProgramText(address).has_value()) << address;
        EXPECT_FALSE(loaderBlocks("", address).has_value()) << address;
    }
}

TEST(LoaderProgram, ClearStartsAtTheMeasuredThreshold)
{
    // Measured on the emulated Spectrum (see lowestClearedAddress; the emulator tests check
    // it again): below it BASIC is left too little room after a ten-letter name.
    EXPECT_EQ(lowestClearedAddress, 24028u);
    for (unsigned address : {23987u, 23995u, 24000u, lowestClearedAddress - 1})
        EXPECT_EQ(loaderProgramText(address).value().find("CLEAR"), std::string::npos) << address;
    EXPECT_EQ(loaderProgramText(lowestClearedAddress).value(),
              "10 CLEAR 24027\n20 LOAD \"\" CODE\n30 POKE 23606,220: POKE 23607,92\n");
    // The length passed to substr is the 9 characters of "10 CLEAR ", the digits and the line end,
    // so a longer number cannot pass as a match.
    for (unsigned address : {lowestClearedAddress + 1, lowestClearedAddress + 256, 40000u, 65535u})
        EXPECT_EQ(loaderProgramText(address).value().substr(0, 9 + std::to_string(address - 1).size() + 1),
                  "10 CLEAR " + std::to_string(address - 1) + "\n")
            << address;
}

TEST(LoaderProgram, PokesShowTheDialogsValues)
{
    // The dialog's caption, without the blank it puts before a value of 0 and more.
    const auto typed = [](std::string caption) {
        const std::size_t comma = caption.find(", ");
        return comma == std::string::npos ? caption : caption.erase(comma + 1, 1);
    };
    for (const auto& c : rastrel::testing::addressCases) {
        const std::string pokes = typed(c.poke1) + ": " + typed(c.poke2) + "\n";
        const std::string text = loaderProgramText(c.address).value();
        // Only the tail is compared, since the lines before it and their numbers depend on whether
        // there is a CLEAR.
        EXPECT_EQ(text.substr(text.size() - pokes.size()), pokes) << c.typed;
    }
}

TEST(LoaderBlocks, ProgramHeaderThenDataStartingAtLineTen)
{
    const std::vector<std::uint8_t> program = tokeniseProgram(loaderProgramText(60000).value()).bytes;
    const std::size_t length = program.size();
    ASSERT_GT(length, 60u);
    const std::vector<std::uint8_t> b = loaderBlocks("ABCDEFGHIJKL", 60000).value();
    // 21 is the length word and the 19 bytes of the header block; 4 is the second block's length
    // word, flag and checksum.
    ASSERT_EQ(b.size(), 21 + 4 + length);

    EXPECT_EQ(b[0] | b[1] << 8, 19);
    EXPECT_EQ(b[2], 0x00);  // header flag
    EXPECT_EQ(b[3], 0x00);  // Program
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), "ABCDEFGHIJ");
    EXPECT_EQ(b[14] | b[15] << 8, length);
    EXPECT_EQ(b[16] | b[17] << 8, loaderStartLine);
    EXPECT_EQ(b[18] | b[19] << 8, length);  // the variables start right after the program
    // The checksum covers the flag byte but not the length word before it.
    EXPECT_EQ(b[20], xorOf(b, 2, 20));

    EXPECT_EQ(b[21] | b[22] << 8, length + 2);
    EXPECT_EQ(b[23], 0xFF);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 24, b.end() - 1), program);
    EXPECT_EQ(b.back(), xorOf(b, 23, b.size() - 1));
    // A line number within the program is stored high byte first, unlike the words of the header.
    EXPECT_EQ(program[0] << 8 | program[1], loaderStartLine);  // the first line is the one run

    const std::vector<std::uint8_t> padded = loaderBlocks("Font", 60000).value();
    EXPECT_EQ(std::string(padded.begin() + 4, padded.begin() + 14), "Font      ");
}

TEST(LoaderBlocks, WholeTapeIsTheLoaderThenTheFontUnchanged)
{
    auto font = std::make_unique<Font>();
    font->resize(43);
    font->glyph(0, 33)[0][0] = 1;
    font->glyph(42, 95)[7][7] = 1;
    for (double address : {16384.0, 60000.0, 32768.5}) {
        const auto loader = loaderBlocks("Font", address).value();
        // The loader and the font's blocks are made separately with the same address, then joined,
        // so any change to the font's part shows.
        auto expected = tapeImage(*font, "Font", address).value();
        expected.insert(expected.begin(), loader.begin(), loader.end());
        EXPECT_EQ(tapeImageWithLoader(*font, "Font", address).value(), expected) << address;
    }
    for (double address : {-1.0, 65536.0, 511.5, double(NAN)})
        EXPECT_FALSE(tapeImageWithLoader(*font, "", address).has_value()) << address;
}
