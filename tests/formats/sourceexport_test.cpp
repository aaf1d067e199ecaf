// The exported assembler and C sources built by the tools they are for: pasmo and z80asm,
// gcc and sdcc for the Z80. Each test skips itself when its tool is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fontsamples.h"
#include "formats/export/assemblerexport.h"
#include "formats/export/cheaderexport.h"
#include "formats/export/sourcenames.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Runs a command in the scratch folder of one build; its output goes to build.log there.
bool run(const TemporaryFolder& scratch, const std::string& command)
{
    // The parentheses put the whole command under one redirection, and && keeps it from running
    // elsewhere when cd fails. The log is appended to, so a second command in the same folder adds
    // to the output of the first. An inner redirection such as "./font > font.bin" still takes the
    // standard output, leaving the error output for the log.
    const std::string line = "cd '" + scratch.path() + "' && (" + command + ") >>build.log 2>&1";
    const bool ok = std::system(line.c_str()) == 0;
    if (!ok) {
        const std::vector<std::uint8_t> log = readFile(scratch / "build.log");
        ADD_FAILURE() << command << " failed:\n" << std::string(log.begin(), log.end());
    }
    return ok;
}

// The memory an Intel HEX file (sdcc's .ihx) fills.
std::vector<std::uint8_t> intelHexImage(const std::string& path)
{
    // Addresses that no record fills stay 0.
    std::vector<std::uint8_t> memory(0x10000, 0);
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // The shortest record has 11 characters: the colon and two hex digits each for count, high
        // address, low address, type and checksum. Shorter lines would make the substr and stoi
        // below throw.
        if (line.size() < 11 || line[0] != ':')
            continue;
        // Byte i is counted after the colon: byte 1 of ":03010000..." is the digits at positions 3
        // and 4.
        const auto byteAt = [&line](std::size_t i) { return std::stoi(line.substr(1 + 2 * i, 2), nullptr, 16); };
        // The address stands high byte first, so bytes 01 and 00 give 0x0100.
        const int count = byteAt(0), address = byteAt(1) << 8 | byteAt(2), type = byteAt(3);
        if (type != 0)
            continue;
        // The data start at byte 4, after count, address and type. The second condition keeps a
        // record near the top from writing beyond the 64 KB.
        for (int i = 0; i < count && address + i < 0x10000; ++i)
            memory[static_cast<std::size_t>(address + i)] = static_cast<std::uint8_t>(byteAt(4 + static_cast<std::size_t>(i)));
    }
    return memory;
}

// One set, a handful and 64, so that the exporters are tried with a single label as well as with
// many.
std::vector<std::vector<SpectrumSet>> setCounts()
{
    std::vector<SpectrumSet> fonts = realFonts();
    fonts.push_back(patternSet(2));
    return {{fonts[0]}, fonts, patternSets(64)};
}

// Gives the binary that the command leaves as font.bin, or nothing when the command fails. An
// empty result never equals the sets, so the caller's comparison fails too. The file is read
// before the scratch folder goes out of scope.
std::vector<std::uint8_t> assembled(const std::vector<SpectrumSet>& sets, const std::string& command)
{
    TemporaryFolder scratch;
    writeFile(scratch / "font.asm", writeAssemblerSets(sets, "font.asm"));
    return run(scratch, command) ? readFile(scratch / "font.bin") : std::vector<std::uint8_t>{};
}

}  // namespace

TEST(SourceNames, IdentifiersFromFileNames)
{
    // The folder and the extension go, and characters unfit for an identifier become underscores.
    // A leading digit or underscore gets "font_" in front, which is why "_under" ends up with two
    // underscores; with nothing usable left the name is "font".
    const std::pair<const char*, const char*> cases[] = {
        {"/home/user/Bones.asm", "Bones"}, {"killer-knight.h", "killer_knight"}, {"1942.asm", "font_1942"},
        {"шрифт.asm", "font"},             {"", "font"},                        {"C:\\fonts\\Mine v2.h", "Mine_v2"},
        {"_under.h", "font__under"},       {"no extension", "no_extension"},
    };
    for (const auto& [file, identifier] : cases)
        EXPECT_EQ(sourceIdentifier(file), identifier) << file;
}

TEST(SourceNames, CharacterCommentsAreSafePlainAscii)
{
    EXPECT_EQ(characterComment(65), "65 A");
    EXPECT_EQ(characterComment(32), "32 space");
    EXPECT_EQ(characterComment(96), "96 pound sign");
    EXPECT_EQ(characterComment(127), "127 copyright sign");
    for (int code = 32; code < 128; ++code) {
        const std::string comment = characterComment(code);
        for (char c : comment) {
            EXPECT_TRUE(c >= 32 && c < 127) << code;
            // These characters could end or upset a comment or a literal: a semicolon starts an
            // assembler comment, and a backslash at the end of a C line joins the next line to it.
            EXPECT_EQ(std::string(";\\'\"`").find(c), std::string::npos) << code << ": " << comment;
        }
        EXPECT_EQ(comment.find("*/"), std::string::npos) << code;
    }
}

TEST(SourceExport, TheAssemblerSourceHasALabelPerSetAndALinePerCharacter)
{
    const std::vector<std::uint8_t> bytes = writeAssemblerSets(patternSets(2), "/fonts/Demo.asm");
    const std::string text(bytes.begin(), bytes.end());
    // The stream is read in two steps: the header line here, then the counting loop below goes on
    // from the second line.
    std::istringstream lines(text);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "; Rastrel: 2 sets of the characters 32..127, 8 bytes each, top row first, bit 7 the leftmost pixel");
    // The newline in front pins the label to the start of a line, and the one at the end shows
    // that nothing follows the comment.
    EXPECT_NE(text.find("\nDemo_set0:\n        defb 0x00,0xA7,0x4E,0xF5,0x9C,0x43,0xEA,0x91 ; 32 space\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nDemo_set1:\n"), std::string::npos);
    int defbLines = 0;
    // rfind with position 0 matches at the start of the line alone, so a defb elsewhere does not
    // count. Two sets of 96 characters give 192 lines.
    for (std::string line; std::getline(lines, line);)
        defbLines += line.rfind("        defb ", 0) == 0;
    EXPECT_EQ(defbLines, 2 * 96);
}

TEST(SourceExport, PasmoAssemblesTheRawBytes)
{
    if (!onPath("pasmo"))
        GTEST_SKIP() << "pasmo is not installed (Debian package pasmo)";
    // The comparison is exact, so a source that emitted a single byte besides the sets would fail
    // here.
    for (const std::vector<SpectrumSet>& sets : setCounts())
        EXPECT_EQ(assembled(sets, "pasmo --bin font.asm font.bin"), concatenated(sets)) << sets.size() << " sets";
}

TEST(SourceExport, Z80asmAssemblesTheRawBytes)
{
    if (!onPath("z80asm"))
        GTEST_SKIP() << "z80asm is not installed (Debian package z80asm)";
    for (const std::vector<SpectrumSet>& sets : setCounts())
        EXPECT_EQ(assembled(sets, "z80asm -o font.bin font.asm"), concatenated(sets)) << sets.size() << " sets";
}

TEST(SourceExport, GccCompilesTheHeaderToTheRawBytes)
{
    if (!onPath("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    for (const std::vector<SpectrumSet>& sets : setCounts()) {
        // A fresh folder for each count, so that a font.bin of the previous round cannot be taken
        // for this one's.
        TemporaryFolder scratch;
        writeFile(scratch / "font.h", writeCHeaderSets(sets, "font.h"));
        // The second include fails to compile unless the header guards itself against repetition.
        // The program writes the array as it lies in memory and returns 1 when FONT_SET_COUNT is
        // wrong, which makes the run below fail.
        writeFile(scratch / "main.c", "#include <stdio.h>\n#include \"font.h\"\n#include \"font.h\"\n"
                                      "int main(void)\n{\n"
                                      "    fwrite(font_sets, 1, sizeof font_sets, stdout);\n"
                                      "    return FONT_SET_COUNT == " + std::to_string(sets.size()) + " ? 0 : 1;\n}\n");
        // With -Werror a mere warning in the header fails the build. ASSERT ends the test here, as
        // the next step needs the program.
        ASSERT_TRUE(run(scratch, "gcc -std=c99 -pedantic -Wall -Wextra -Werror -o font main.c"));
        ASSERT_TRUE(run(scratch, "./font > font.bin"));
        EXPECT_EQ(readFile(scratch / "font.bin"), concatenated(sets)) << sets.size() << " sets";
    }
}

// Without the C start-up code and with the code placed at 0, the array is the first thing
// in memory; the image is searched all the same, so the test does not depend on the order.
TEST(SourceExport, SdccCompilesTheHeaderForTheZ80ToTheRawBytes)
{
    if (!onPath("sdcc"))
        GTEST_SKIP() << "sdcc is not installed (Debian package sdcc)";
    for (const std::vector<SpectrumSet>& sets : setCounts()) {
        TemporaryFolder scratch;
        writeFile(scratch / "font.h", writeCHeaderSets(sets, "font.h"));
        // The pointer is visible outside the file and takes the array's address, so the array is
        // needed in the compiled program.
        writeFile(scratch / "font.c", "#include \"font.h\"\nconst unsigned char *const font_start = &font_sets[0][0];\n");
        // The largest case, 64 sets, takes 49152 bytes (0xC000), which fits between the code at 0
        // and the data at 0xF000.
        ASSERT_TRUE(run(scratch, "sdcc -mz80 --no-std-crt0 --code-loc 0x0000 --data-loc 0xF000 -o font.ihx font.c"));
        const std::vector<std::uint8_t> memory = intelHexImage(scratch / "font.ihx");
        const std::vector<std::uint8_t> raw = concatenated(sets);
        // The sets must lie in memory as one unbroken run, in order.
        EXPECT_NE(std::search(memory.begin(), memory.end(), raw.begin(), raw.end()), memory.end())
            << sets.size() << " sets";
    }
}

namespace {

// FNV-1a over the bytes: a fingerprint of a whole file, to hold it to the one this program
// has always written.
std::uint64_t fingerprint(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    // The cast matters where char is signed: a byte such as 0xD0 would otherwise be widened with
    // ones and change the upper bits of the hash. The product wraps modulo 2^64, as the algorithm
    // expects.
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The view owns nothing, so the container must outlive it; the callers below pass named variables.
std::string_view asText(const auto& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace

// Every byte of a 64-set source as the program wrote it before: the same size and fingerprint.
TEST(SourceExport, SixtyFourSetsGiveTheSameBytesAsEver)
{
    const auto assembler = writeAssemblerSets(patternSets(64), "/fonts/Golden font.asm");
    const auto header = writeCHeaderSets(patternSets(64), "/fonts/Golden font.h");
    // The size is checked apart from the fingerprint, so a failure shows whether the length
    // changed or just the contents.
    EXPECT_EQ(assembler.size(), 376154u);
    EXPECT_EQ(fingerprint(asText(assembler)), 0x9ac96fe8c163a407u);
    EXPECT_EQ(header.size(), 419781u);
    EXPECT_EQ(fingerprint(asText(header)), 0xc41ff5e5b9703e6cu);
}
