// Exported tapes loaded on an emulated 48K Spectrum: Fuse (fuse-emulator-sdl) with the OpenSE
// BASIC ROM (opense-basic), driven by emucheck.py beside this file. It types the commands into
// the ROM's own editor, lets the ROM load the tape and compares what PRINT draws with the
// font's glyphs (see its docstring). A run takes about a second. The Spectrum's BASIC
// listing, made a tape by zmakebas, runs there as a program of its own (--program).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "document/emulatorrun.h"
#include "document/tapeparameters.h"
#include "fakes.h"
#include "font/font.h"
#include "fontsamples.h"
#include "formats/basicloader.h"
#include "formats/basictokens.h"
#include "formats/export/basicexport.h"
#include "formats/spectrumset.h"
#include "formats/tapeblock.h"
#include "formats/tapeimage.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

struct CheckRun {
    bool passed = false;
    std::string output;  // "PASS ..." or "FAIL ...", with what the emulated Spectrum showed
};

class Emulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.path().empty());
        if (!onPath("fuse-sdl"))
            GTEST_SKIP() << "fuse-sdl is not installed (Debian package fuse-emulator-sdl, see scripts/deps.sh)";
        if (!std::filesystem::exists("/usr/share/spectrum-roms/opense.rom"))
            GTEST_SKIP() << "the OpenSE BASIC ROM is not installed (Debian package opense-basic, see scripts/deps.sh)";
        if (!onPath("python3"))
            GTEST_SKIP() << "python3 is not installed (see scripts/deps.sh)";
    }

    // A font of sets sets, the real fonts in turn, so the glyphs PRINT draws are not blank.
    static std::unique_ptr<Font> fontOf(int sets)
    {
        const std::vector<GlyphSet> real = unpackSets(realFonts());
        auto font = std::make_unique<Font>();
        font->resize(sets);
        for (int s = 0; s < sets; ++s)
            font->set(s) = real[static_cast<std::size_t>(s) % real.size()];
        return font;
    }

    // The tape as the export writes it, named "ABCDEFGHIJ".
    static std::vector<std::uint8_t> exported(const Font& font, unsigned address, bool withLoader)
    {
        const std::string name = "ABCDEFGHIJ";
        return (withLoader ? tapeImageWithLoader(font, name, address) : tapeImage(font, name, address)).value();
    }

    // emucheck.py on the tape; arguments follow the tape and the address.
    CheckRun check(const std::vector<std::uint8_t>& tape, unsigned address, const std::string& arguments = "")
    {
        const std::string file = folder / "font.tap";
        EXPECT_TRUE(writeFile(file, tape));
        const std::string command = "python3 '" RASTREL_EMUCHECK "' '" + file + "' " + std::to_string(address) +
                                    " " + arguments + " 2>&1";
        CheckRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run " << command;
            return run;
        }
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.output.append(buffer, n);
        const int status = pclose(pipe);
        run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // 1 is a tape that does not work; anything else is a check that could not run.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command << "\n" << run.output;
        return run;
    }

    static bool says(const CheckRun& run, const std::string& text)
    {
        return run.output.find(text) != std::string::npos;
    }

    TemporaryFolder folder;
};

// The loader with its CLEAR line whatever the address, for measuring where the CLEAR may go.
std::vector<std::uint8_t> loaderClearingAt(const Font& font, unsigned address)
{
    const std::string text = "10 CLEAR " + std::to_string(address - 1) + "\n20 LOAD \"\" CODE\n30 POKE 23606," +
                             std::to_string(address & 0xFF) + ": POKE 23607," + std::to_string((address >> 8) - 1) +
                             "\n";
    const std::vector<std::uint8_t> program = tokeniseProgram(text).bytes;
    const auto length = static_cast<std::uint16_t>(program.size());
    std::vector<std::uint8_t> tape;
    appendTapeHeader(tape, TapeFileType::program, "ABCDEFGHIJ", length, loaderStartLine, length);
    appendTapeBlock(tape, 0xFF, program);
    const auto code = tapeImage(font, "ABCDEFGHIJ", address).value();
    tape.insert(tape.end(), code.begin(), code.end());
    return tape;
}

// The line typed after the loader at the threshold: PRINT AT 10,0;"HELLO 0123 abc" and 34
// characters more, 64 in all (see lowestClearedAddress).
const std::string longLine = "--extra 34";

}  // namespace

TEST_F(Emulator, DefaultAddressLoadsWithAndWithoutTheLoader)
{
    const auto font = fontOf(1);
    ASSERT_FALSE(tapeAddressRefusal(60000, 1).has_value());
    EXPECT_EQ(tapeAddressWarning(60000, 1, false), "");
    const CheckRun typed = check(exported(*font, 60000, false), 60000);
    EXPECT_TRUE(typed.passed) << typed.output;

    const CheckRun loader = check(exported(*font, 60000, true), 60000, "--loader --name ABCDEFGHIJ");
    EXPECT_TRUE(loader.passed) << loader.output;
    EXPECT_TRUE(says(loader, "RAMTOP 59999")) << loader.output;
    EXPECT_FALSE(says(loader, "warning")) << loader.output;
}

// The tape Файл → Запустить в эмуляторе writes, its bytes as the command wrote them: once it has
// loaded by itself, its loader prints the sample text in the font. The same loader without the
// sample line leaves the row blank, so the check sees the program's own PRINT.
TEST_F(Emulator, TheEmulatorCommandsTapePrintsTheSampleInTheFont)
{
    Fixture f;
    f.e.document.font.set(0) = fontOf(1)->set(0);
    FakeLauncher launcher;
    launcher.installed = {"/usr/bin/fuse-sdl"};
    launcher.folder = folder.path();
    ASSERT_TRUE(EmulatorRun(f.e.document, f.e.session, f.e.commands, f.dialogs, f.files, f.settings, launcher).run());
    const std::vector<std::uint8_t> tape = f.files.files.at(folder.path() + "/font.tap");
    const std::string printed = "--loader --printed '" + emulatorSampleText + "'";

    const CheckRun run = check(tape, 60000, printed);
    EXPECT_TRUE(run.passed) << run.output;
    EXPECT_TRUE(says(run, "\"" + emulatorSampleText + "\" printed")) << run.output;

    const CheckRun silent = check(tapeImageWithLoader(f.e.document.font, "rastrel", 60000).value(), 60000, printed);
    EXPECT_FALSE(silent.passed) << silent.output;
    EXPECT_TRUE(says(silent, "cells differ")) << silent.output;
}

TEST_F(Emulator, LoaderClearsFromTheThresholdWithRoomForATenLetterNameAndALine)
{
    const auto font = fontOf(1);
    const unsigned threshold = lowestClearedAddress;
    EXPECT_EQ(tapeAddressWarning(threshold, 1, true), "");
    const CheckRun at = check(exported(*font, threshold, true), threshold, "--loader --name ABCDEFGHIJ " + longLine);
    EXPECT_TRUE(at.passed) << at.output;
    EXPECT_TRUE(says(at, "RAMTOP " + std::to_string(threshold - 1))) << at.output;
    EXPECT_FALSE(says(at, "warning")) << at.output;

    // Below it the loader has no CLEAR: with the name and the line it loads and runs, but the
    // font lies below RAMTOP, unprotected, which is why the dialog asks first. (A CLEAR there
    // ran out of memory, at 23990 already in the loader's LOAD.)
    for (unsigned address : {23990u, threshold - 1}) {
        EXPECT_NE(tapeAddressWarning(address, 1, true), "") << address;
        const CheckRun below = check(exported(*font, address, true), address, "--loader --name ABCDEFGHIJ " + longLine);
        EXPECT_TRUE(below.passed) << below.output;
        EXPECT_TRUE(says(below, "is not all above RAMTOP")) << below.output;
    }
}

TEST_F(Emulator, ClearJustBelowTheThresholdLeavesTooLittleRoom)
{
    // A CLEAR lower than the loader's: with a ten-letter name typed, BASIC runs out of memory
    // (23994) or cannot take the 64-character line any more (threshold - 1).
    const auto font = fontOf(1);
    const CheckRun outOfMemory = check(loaderClearingAt(*font, 23994), 23994, "--loader --name ABCDEFGHIJ");
    EXPECT_FALSE(outOfMemory.passed) << outOfMemory.output;
    EXPECT_TRUE(says(outOfMemory, "stopped with report 4")) << outOfMemory.output;

    const unsigned below = lowestClearedAddress - 1;
    const CheckRun noRoom = check(loaderClearingAt(*font, below), below, "--loader --name ABCDEFGHIJ " + longLine);
    EXPECT_FALSE(noRoom.passed) << noRoom.output;
    EXPECT_TRUE(says(noRoom, "stopped with report 0")) << noRoom.output;  // the loader worked, the line did not
    EXPECT_TRUE(says(noRoom, "did not run to its end")) << noRoom.output;
}

TEST_F(Emulator, FortyThreeSetsAt32512LoadOnlyWithTheLoadersClear)
{
    const auto font = fontOf(43);
    ASSERT_FALSE(tapeAddressRefusal(32512, 43).has_value());
    EXPECT_EQ(tapeAddressWarning(32512, 43, true), "");
    const CheckRun loader = check(exported(*font, 32512, true), 32512, "--loader");
    EXPECT_TRUE(loader.passed) << loader.output;
    EXPECT_TRUE(says(loader, "RAMTOP 32511")) << loader.output;

    // Typed in without CLEAR the font runs over the machine stack and the load breaks off:
    // the dialog warns and names the CLEAR.
    EXPECT_NE(tapeAddressWarning(32512, 43, false).find("CLEAR 32511"), std::string::npos);
    const CheckRun typed = check(exported(*font, 32512, false), 32512);
    EXPECT_FALSE(typed.passed) << typed.output;
    EXPECT_TRUE(says(typed, "BREAK into program")) << typed.output;
}

TEST_F(Emulator, FontsEndingBelowTheMachineStackLoadWithoutClear)
{
    // The highest address the dialog lets through without a word, for one set and for seven.
    for (int sets : {1, 7}) {
        const auto font = fontOf(sets);
        const auto highest = static_cast<unsigned>(highestAddressBelowTheStack(sets));
        EXPECT_EQ(tapeAddressWarning(highest, sets, false), "") << sets;
        const CheckRun run = check(exported(*font, highest, false), highest);
        EXPECT_TRUE(run.passed) << run.output;
    }
    // Seven sets at the default address run over it: the dialog asks.
    EXPECT_NE(tapeAddressWarning(60000, 7, false).find("CLEAR 59999"), std::string::npos);
    const CheckRun over = check(exported(*fontOf(7), 60000, false), 60000);
    EXPECT_FALSE(over.passed) << over.output;
}

TEST_F(Emulator, FontsLowInBasicsMemoryBreakTheLoader)
{
    // Just above the system variables the font loads over the loader that loads it: the
    // dialog asks before such a tape.
    const auto font = fontOf(1);
    EXPECT_NE(tapeAddressWarning(23800, 1, true).find("где лежат загрузчик"), std::string::npos);
    const CheckRun run = check(exported(*font, 23800, true), 23800, "--loader");
    EXPECT_FALSE(run.passed) << run.output;
}

namespace {

// The listing made into a tape by zmakebas, its program starting at line 10 by itself; empty
// when zmakebas failed.
std::vector<std::uint8_t> zmakebasTape(const TemporaryFolder& folder, const std::string& listing)
{
    const std::string text = folder / "font.bas";
    const std::string tape = folder / "listing.tap";
    EXPECT_TRUE(writeFile(text, listing));
    const std::string command = "zmakebas -a 10 -n Font -o '" + tape + "' '" + text + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFile(tape);
}

}  // namespace

// The Spectrum's BASIC listing of a set, made a program by zmakebas: loaded, it puts the set
// at 60000 under a CLEAR, points CHARS at it and stops with 0 OK, and PRINT then draws in it;
// all 768 bytes at 60000 are compared, not only the glyphs printed.
TEST_F(Emulator, TheBasicListingMadeAProgramByZmakebasSetsTheFont)
{
    if (!onPath("zmakebas"))
        GTEST_SKIP() << "zmakebas is not installed (Debian package zmakebas, see scripts/deps.sh)";
    const SpectrumSet set = packSet(fontOf(2)->set(1));
    const std::string reference = folder / "set.ch8";
    ASSERT_TRUE(writeFile(reference, std::vector<std::uint8_t>(set.begin(), set.end())));
    const std::string options = "--program --font '" + reference + "' --name Font";
    const CheckRun run = check(zmakebasTape(folder, writeSpectrumBasicSet(set)), basicListingAddress, options);
    EXPECT_TRUE(run.passed) << run.output;
    EXPECT_TRUE(says(run, "RAMTOP 59999, CHARS 59744")) << run.output;
    EXPECT_FALSE(says(run, "warning")) << run.output;

    // The check looks past the printed text: the last two characters swapped are seen.
    SpectrumSet swapped = set;
    std::swap_ranges(swapped.end() - 16, swapped.end() - 8, swapped.end() - 8);
    ASSERT_NE(swapped, set);
    const CheckRun wrong = check(zmakebasTape(folder, writeSpectrumBasicSet(swapped)), basicListingAddress, options);
    EXPECT_FALSE(wrong.passed) << wrong.output;
    EXPECT_TRUE(says(wrong, "of code 126")) << wrong.output;
}

// Not run by default: measures the lowest address a loader's CLEAR leaves room at, as
// lowestClearedAddress says. CheckRun with
//   emulator_tests --gtest_also_run_disabled_tests --gtest_filter='*MeasureClearThreshold*'
TEST_F(Emulator, DISABLED_MeasureClearThreshold)
{
    const auto font = fontOf(1);
    unsigned refused = 23800;
    unsigned passed = 25000;
    ASSERT_TRUE(check(loaderClearingAt(*font, passed), passed, "--loader --name ABCDEFGHIJ " + longLine).passed);
    while (passed - refused > 1) {
        const unsigned middle = (refused + passed) / 2;
        const bool ok = check(loaderClearingAt(*font, middle), middle, "--loader --name ABCDEFGHIJ " + longLine).passed;
        (ok ? passed : refused) = middle;
    }
    std::printf("The lowest address a loader may CLEAR at: %u\n", passed);
    EXPECT_EQ(passed, lowestClearedAddress);
}
