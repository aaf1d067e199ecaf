// The tape with the BASIC loader checked by independent tools: zmakebas tokenises the same
// program text, libspectrum reads the tape back, tzxlist and listbasic (fuse-emulator-utils)
// list it.

#include <gtest/gtest.h>

#include <libspectrum.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "formats/basicloader.h"
#include "formats/basictokens.h"
#include "realsystem.h"
#include "tape/tapereader.h"
#include "tapebytes.h"

using namespace rastrel;
using namespace rastrel::testing;
namespace fs = std::filesystem;

namespace {

// A fresh folder for the files the tools read and write, removed afterwards.
class ToolTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no tool is ever given a path in a
    // folder that could not be made.
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }

    void needs(const std::string& tool, const char* package)
    {
        if (!onPath(tool))
            GTEST_SKIP() << tool << " is not installed (Debian package " << package << ", see scripts/deps.sh)";
    }

    // Takes text as well as tape bytes, and returns the path ready to go into a command through
    // quoted().
    fs::path write(const std::string& name, const auto& bytes)
    {
        writeFile(folder / name, bytes);
        return folder / name;
    }

    // What the command prints on its standard output; its exit status must be 0.
    static std::string run(const std::string& command)
    {
        // Only standard output comes through the pipe; what the tool writes to standard error
        // stays out of the compared text.
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run " << command;
            return output;
        }
        char buffer[4096];
        // Read to the end before pclose: a tool with more to say than the pipe holds would
        // otherwise be cut off while writing.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        // pclose gives the whole wait status, so 0 means a normal exit with code 0, not an end by
        // a signal. The check is not fatal: the caller still gets the output.
        EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
        return output;
    }

    // Single quotes keep spaces and other special characters in the path from the shell; the path
    // itself must hold no single quote.
    static std::string quoted(const fs::path& file) { return "'" + file.string() + "'"; }

    TemporaryFolder folder;
};

using Zmakebas = ToolTest;

}  // namespace

TEST_F(Zmakebas, LoaderBlocksAreByteForByteTheSame)
{
    needs("zmakebas", "zmakebas");
    const unsigned lowest = lowestClearedAddress;
    // 0 and 255 have a high byte of 0, the edge for a POKE of that byte less 1. lowest - 1 and
    // lowest stand on either side of the CLEAR line's appearance, and at 64768 a set of 768 bytes
    // ends exactly at 65536. No font is built, so 65535 can be tried too.
    for (unsigned address : {0u, 255u, 16384u, 23296u, lowest - 1, lowest, 32768u, 60000u, 64768u, 65535u}) {
        const fs::path text = write("loader.bas", loaderProgramText(address).value());
        const fs::path tape = folder / "loader.tap";
        // The start line and the name go into the tape header, so they must match those in
        // loaderBlocks for the bytes to agree.
        run("zmakebas -a 10 -n Font -o " + quoted(tape) + " " + quoted(text));
        EXPECT_EQ(readFile(tape), loaderBlocks("Font", address).value()) << loaderProgramText(address).value();
    }
}

// Two tokenisers must agree on awkward input: numbers around 65535, where the Spectrum's short
// integer form ends, malformed exponents, keywords in lower case or with spaces inside, and
// variable names that begin with a keyword, such as total and printer.
TEST_F(Zmakebas, ProgramWithNumbersAndKeywordsIsTheSame)
{
    needs("zmakebas", "zmakebas");
    // VAL$ is left out: zmakebas makes it VAL and a "$".
    const std::string program =
        "1 PRINT 0;1;255;256;65535;23606;65536;0.5;.5;-1;0.1;1e10;1.5e-3;3.14159;65535.5;123456789\n"
        "2 PRINT 1E3;00012;2..3;1.;1e;1e+;3e-39;1.7e38;0.0009765625;2147483648;65537;1 2 . 5\n"
        "5 rnd inkey$ pi fn point screen$ attr at tab code val len sin cos tan asn acs atn ln exp int\n"
        "6 sqr sgn abs peek in usr str$ chr$ not bin or and <= >= <> line then to step def fn cat\n"
        "7 format move erase open # close # merge verify beep circle ink paper flash bright inverse over\n"
        "8 out lprint llist stop read data restore new border continue dim for go to go sub input load\n"
        "9 list let pause next poke print plot run save randomize if cls draw clear return copy\n"
        "10 GOTO 10: GOSUB 10: DEFFN a()=1: OPEN#3: CLOSE#3: randomise: GO  TO 1: OPEN  # 3\n"
        "20 LET total=1: LET printer=2: LET stop=3: LET a b = 1 2: PRINT xSIN 1; a1to; usr7; chr$65\n"
        "30 PRINT \"a  <> b\" ; a$ ( 1 ); \"x\"\"y\"; a< >b; x.5; a$.5; BIN 101; BIN 0101.1; BIN\n"
        "9999 REM  kept : as  it is  \"\n";
    const fs::path text = write("program.bas", program);
    const fs::path raw = folder / "program.raw";
    // Raw output is the program's lines alone, without tape header, flag or checksum, which is
    // also what tokeniseProgram gives.
    run("zmakebas -r -o " + quoted(raw) + " " + quoted(text));
    const TokenisedProgram ours = tokeniseProgram(program);
    ASSERT_EQ(ours.error, "");
    EXPECT_EQ(ours.bytes, readFile(raw));
}

namespace {

// The data includes the flag and the checksum. The checksum is the xor of all before it, so the
// whole comes to 0: flag 0xFF and byte 0x01 need 0xFE. An empty block has no checksum and fails.
bool checksumHolds(const std::vector<std::uint8_t>& data)
{
    return !data.empty() && xorOf(data) == 0;
}

}  // namespace

TEST(LibspectrumReader, ReadsTheLoaderThenTheFont)
{
    // libspectrum has to be initialised before its other calls.
    ASSERT_EQ(libspectrum_init(), LIBSPECTRUM_ERROR_NONE);
    auto font = std::make_unique<Font>();
    // One pixel in an otherwise blank font marks a byte whose place in the last block is known.
    font->glyph(0, 33)[0][0] = 1;
    // The first address gives a loader without CLEAR, the second one with it, so the program's
    // length differs between the rounds.
    for (double address : {16384.0, 60000.0}) {
        const auto blocks = readTape(tapeImageWithLoader(*font, "Font", address).value());
        ASSERT_EQ(blocks.size(), 4u) << address;
        for (const Block& b : blocks) {
            EXPECT_EQ(b.type, LIBSPECTRUM_TAPE_BLOCK_ROM);
            EXPECT_TRUE(checksumHolds(b.data)) << address;
        }
        const std::vector<std::uint8_t> program = tokeniseProgram(loaderProgramText(address).value()).bytes;
        const std::vector<std::uint8_t>& programHeader = blocks[0].data;
        // The flag, 17 header bytes (type, ten of name, three two-byte numbers) and the checksum.
        ASSERT_EQ(programHeader.size(), 19u);
        EXPECT_EQ(programHeader[0], 0x00);
        EXPECT_EQ(programHeader[1], 0);  // Program
        EXPECT_EQ(std::string(programHeader.begin() + 2, programHeader.begin() + 12), "Font      ");
        // Numbers lie low byte first.
        EXPECT_EQ(programHeader[12] | programHeader[13] << 8, program.size());
        EXPECT_EQ(programHeader[14] | programHeader[15] << 8, 10);
        // The length without variables equals the full length: no variables are saved with the
        // program.
        EXPECT_EQ(programHeader[16] | programHeader[17] << 8, program.size());
        EXPECT_EQ(blocks[1].data.front(), 0xFF);
        // The flag in front and the checksum behind are cut off before comparing.
        EXPECT_EQ(std::vector<std::uint8_t>(blocks[1].data.begin() + 1, blocks[1].data.end() - 1), program);

        const std::vector<std::uint8_t>& codeHeader = blocks[2].data;
        ASSERT_EQ(codeHeader.size(), 19u);
        EXPECT_EQ(codeHeader[0], 0x00);
        EXPECT_EQ(codeHeader[1], 3);  // Code
        EXPECT_EQ(std::string(codeHeader.begin() + 2, codeHeader.begin() + 12), "Font      ");
        EXPECT_EQ(codeHeader[12] | codeHeader[13] << 8, 768);
        // 60000 is stored as 96, 234: 96 + 234 * 256.
        EXPECT_EQ(codeHeader[14] | codeHeader[15] << 8, address);
        ASSERT_EQ(blocks[3].data.size(), 770u);
        EXPECT_EQ(blocks[3].data[0], 0xFF);
        // After the flag, glyph 33 starts at 8 * 33 = 264, so its top row is byte 265; the
        // leftmost pixel is the highest bit.
        EXPECT_EQ(blocks[3].data[1 + 8 * 33], 0x80);
    }
}

namespace {

using FuseUtilities = ToolTest;

}  // namespace

TEST_F(FuseUtilities, TzxlistShowsTheProgramThenTheCode)
{
    needs("tzxlist", "fuse-emulator-utils");
    auto font = std::make_unique<Font>();
    const fs::path tape = write("font.tap", tapeImageWithLoader(*font, "Font", 60000).value());
    const std::string listing = run("tzxlist " + quoted(tape));
    const std::size_t program = listing.find("Program: \"Font      \" LINE 10");
    const std::size_t code = listing.find("Bytes: \"Font      \" CODE  60000, 768");
    EXPECT_NE(program, std::string::npos) << listing;
    EXPECT_NE(code, std::string::npos) << listing;
    EXPECT_LT(program, code) << listing;
    std::size_t passes = 0;
    // One PASS for each block's checksum: two headers, the program and the font.
    for (std::size_t at = listing.find("(PASS)"); at != std::string::npos; at = listing.find("(PASS)", at + 1))
        ++passes;
    EXPECT_EQ(passes, 4u) << listing;
    EXPECT_EQ(listing.find("FAIL"), std::string::npos) << listing;
}

TEST_F(FuseUtilities, ListbasicShowsClearOnlyAboveTheBasicArea)
{
    needs("listbasic", "fuse-emulator-utils");
    struct Case {
        unsigned address;
        const char* listing;
    };
    const Case cases[] = {
        {16384, "   10 LOAD \"\"CODE \n   20 POKE 23606,0: POKE 23607,63\n"},
        {23296, "   10 LOAD \"\"CODE \n   20 POKE 23606,0: POKE 23607,90\n"},
        {32768, "   10 CLEAR 32767\n   20 LOAD \"\"CODE \n   30 POKE 23606,0: POKE 23607,127\n"},
        {60000, "   10 CLEAR 59999\n   20 LOAD \"\"CODE \n   30 POKE 23606,96: POKE 23607,233\n"},
        {64768, "   10 CLEAR 64767\n   20 LOAD \"\"CODE \n   30 POKE 23606,0: POKE 23607,252\n"},
    };
    // A blank font will do, since only the loader is listed.
    auto font = std::make_unique<Font>();
    for (const Case& c : cases) {
        const fs::path tape = write("font.tap", tapeImageWithLoader(*font, "Font", c.address).value());
        EXPECT_EQ(run("listbasic " + quoted(tape)), c.listing) << c.address;
    }
}
