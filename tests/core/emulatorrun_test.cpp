/*
 * Runs the command that writes the font to a tape file and starts the Fuse emulator on it, with
 * fakes for the launcher, the files, the settings and the dialogs. A run finds the emulator, takes
 * a temporary folder, writes the tape there and launches the program; a fault on the way gives one
 * message box and a false result. The tape's load address comes from the last accepted tape
 * dialog. The text of the BASIC loader is checked separately.
 */
#include <gtest/gtest.h>

#include "document/emulatorrun.h"
#include "fakes.h"
#include "formats/basicloader.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

struct EmulatorFixture : Fixture {
    FakeLauncher launcher;
    // Built from launcher, which must therefore be declared above it: members are initialised in
    // order of declaration. Tests alter the fakes later, and the next run sees the change.
    EmulatorRun command{e.document, e.session, e.commands, dialogs, files, settings, launcher};
    const std::string tape = "/tmp/rastrel-run/font.tap";

    // One set pixel in character 33 keeps the expected tape from matching that of a blank font.
    EmulatorFixture() { e.document.font.glyph(0, 33)[2][3] = 1; }
};

const std::vector<std::string> fuseArgs{"--machine", "48", "--auto-load", "--tape", "/tmp/rastrel-run/font.tap"};

}  // namespace

TEST(EmulatorRun, WritesTheTapeWithTheSamplePrintAndStartsFuseOnIt)
{
    EmulatorFixture r;
    r.launcher.installed = {"/usr/bin/fuse-gtk"};
    ASSERT_TRUE(r.command.run());
    EXPECT_TRUE(r.dialogs.boxes.empty());
    EXPECT_EQ(r.files.files.at(r.tape), tapeImageWithLoader(r.e.document.font, "rastrel", 60000, emulatorSampleText));
    ASSERT_EQ(r.launcher.started.size(), 1u);
    EXPECT_EQ(r.launcher.started[0].program, "/usr/bin/fuse-gtk");
    EXPECT_EQ(r.launcher.started[0].args, fuseArgs);  // no default ROM and no OpenSE: Fuse's own choice

    // The SDL one first; the free ROM when Fuse's own is missing, not when it is there.
    r.launcher.installed.insert("/usr/bin/fuse-sdl");
    // Empty contents will do, as the choice of ROM depends on whether the file exists.
    r.files.files[openSeRom] = {};
    ASSERT_TRUE(r.command.run());
    EXPECT_EQ(r.launcher.started[1].program, "/usr/bin/fuse-sdl");
    std::vector<std::string> withRom = fuseArgs;
    withRom.insert(withRom.end(), {"--rom-48", openSeRom});
    EXPECT_EQ(r.launcher.started[1].args, withRom);
    r.files.files[fuseDefaultRom] = {};
    ASSERT_TRUE(r.command.run());
    EXPECT_EQ(r.launcher.started[2].args, fuseArgs);
}

TEST(EmulatorRun, LoaderPrintsTheSampleAfterSwitchingTheFont)
{
    // The pokes set the system variable CHARS, which holds the font's address less 256, since the
    // first 32 codes have no glyphs: 60000 - 256 = 59744 = 233 * 256 + 96. CLEAR 59999 keeps BASIC
    // below the font.
    EXPECT_EQ(loaderProgramText(60000, "Hi 1"),
              "10 CLEAR 59999\n20 LOAD \"\" CODE\n30 POKE 23606,96: POKE 23607,233\n40 PRINT AT 10,0;\"Hi 1\"\n");
    // At this lower address there is no CLEAR, and the line numbers close up. 24000 - 256 = 23744
    // = 92 * 256 + 192.
    EXPECT_EQ(loaderProgramText(24000, "Hi"), "10 LOAD \"\" CODE\n20 POKE 23606,192: POKE 23607,92\n30 PRINT AT 10,0;\"Hi\"\n");
    EXPECT_EQ(loaderProgramText(60000), "10 CLEAR 59999\n20 LOAD \"\" CODE\n30 POKE 23606,96: POKE 23607,233\n");
}

TEST(EmulatorRun, TakesTheAddressLastAcceptedInTheTapeDialog)
{
    EmulatorFixture r;
    r.launcher.installed = {"/usr/bin/fuse-sdl"};
    // The last field of the result says whether the dialog was accepted: true here, false in the
    // cancelled one below.
    r.dialogs.tapeDialog = [](const TapeParameters& initial) {
        EXPECT_EQ(initial.address, 60000);
        return TapeParameters{50000, "x", true};
    };
    r.dialogs.choices.push_back(chosen("/tapes", {"font.tap"}));
    r.e.commands.exportTape();
    EXPECT_EQ(r.e.commands.lastTapeAddress(), 50000);
    // Cancelling keeps it.
    r.dialogs.tapeDialog = [](const TapeParameters&) { return TapeParameters{40000, "x", false}; };
    r.e.commands.exportTape();
    EXPECT_EQ(r.e.commands.lastTapeAddress(), 50000);

    // Unsaved work does not stop a run: the tape is made from the font in memory.
    makeUnsaved(r.e);
    ASSERT_TRUE(r.command.run());
    EXPECT_EQ(r.files.files.at(r.tape), tapeImageWithLoader(r.e.document.font, "rastrel", 50000, emulatorSampleText));
}

TEST(EmulatorRun, WithoutAnEmulatorSaysWhichPackageToInstall)
{
    EmulatorFixture r;
    EXPECT_FALSE(r.command.run());
    ASSERT_EQ(r.dialogs.boxes.size(), 1u);
    EXPECT_EQ(r.dialogs.boxes[0].text, noEmulatorMessage);
    EXPECT_NE(r.dialogs.boxes[0].text.find("fuse-emulator-sdl"), std::string::npos);
    EXPECT_TRUE(r.launcher.started.empty());
    // The emulator is looked for before the tape is written, so a failed search leaves no file
    // behind.
    EXPECT_FALSE(r.files.files.count(r.tape));
}

TEST(EmulatorRun, ThePathInTheSettingsIsTheOnlyOneTried)
{
    EmulatorFixture r;
    r.launcher.installed = {"/usr/bin/fuse-sdl", "/opt/fuse/fuse"};
    r.settings.lists[emulatorPathKey] = {"/opt/fuse/fuse"};
    ASSERT_TRUE(r.command.run());
    EXPECT_EQ(r.launcher.started.at(0).program, "/opt/fuse/fuse");

    // fuse-sdl is still installed, yet the run fails: a path in the settings rules out falling
    // back to the usual places.
    r.settings.lists[emulatorPathKey] = {"/opt/gone/fuse"};
    EXPECT_FALSE(r.command.run());
    ASSERT_EQ(r.dialogs.boxes.size(), 1u);
    EXPECT_EQ(r.dialogs.boxes[0].text, "Эмулятор «/opt/gone/fuse», указанный в настройках, не найден.");
    EXPECT_EQ(r.launcher.started.size(), 1u);
}

TEST(EmulatorRun, FaultsAreToldAndNothingStarts)
{
    EmulatorFixture r;
    r.launcher.installed = {"/usr/bin/fuse-sdl"};
    r.launcher.folder.reset();
    EXPECT_FALSE(r.command.run());
    r.launcher.folder = "/tmp/rastrel-run";
    r.launcher.starts = false;
    EXPECT_FALSE(r.command.run());
    ASSERT_EQ(r.dialogs.boxes.size(), 2u);
    EXPECT_EQ(r.dialogs.boxes[0].text, "Не удалось создать временную папку для ленты. Эмулятор не запущен.");
    EXPECT_EQ(r.dialogs.boxes[1].text, "Эмулятор «/usr/bin/fuse-sdl» не запустился.");
    EXPECT_EQ(r.dialogs.boxes[1].title, "Запуск в эмуляторе");
}
