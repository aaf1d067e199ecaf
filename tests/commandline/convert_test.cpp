// rastrel-convert run as a program where there is no display: its outputs against the
// window's own export of the same font, its exit codes, its lines on standard error, the
// progress line on a terminal, and the checked write on a full disk.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.h"
#include "files/qtfiles.h"
#include "fontsamples.h"
#include "formats/export/basicexport.h"
#include "formats/export/fzxexport.h"
#include "formats/export/eightbitexport.h"
#include "formats/formattable.h"
#include "formats/glyfile.h"
#include "formats/import/importer.h"
#include "realsystem.h"
#include "tape/tapereader.h"

extern char** environ;

using namespace rastrel;
using namespace rastrel::testing;

namespace {

struct Ran {
    int code = -1;
    std::string out, err;
};

// The environment without anything that names a display.
std::vector<char*> headlessEnvironment()
{
    std::vector<char*> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        bool display = false;
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_SESSION_TYPE="})
            display = display || text.substr(0, std::strlen(name)) == name;
        if (!display)
            variables.push_back(*variable);
    }
    variables.push_back(nullptr);
    return variables;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs rastrel-convert with the arguments; stdout and stderr go to files in the scratch
// folder, or stderr to the terminal given.
Ran convert(const std::vector<std::string>& arguments, int terminal = -1)
{
    const TemporaryFolder streams;  // of whoever runs it, an unprivileged user too
    std::vector<std::string> line{RASTREL_CONVERT};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : line)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (streams / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (terminal >= 0)
        posix_spawn_file_actions_adddup2(&actions, terminal, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, (streams / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> environment = headlessEnvironment();
    pid_t pid = 0;
    Ran ran;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment.data()) == 0)
        ran.code = waitFor(pid);
    posix_spawn_file_actions_destroy(&actions);
    const auto text = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    ran.out = text(readFile(streams / "out"));
    ran.err = terminal >= 0 ? std::string() : text(readFile(streams / "err"));
    return ran;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A font of four sets that all differ, as .ch8 and as .gly, and the window's editor on the
// real file system to export it as the window does.
struct Converter : ::testing::Test {
    TemporaryFolder folder;
    std::string ch8 = folder / "font.ch8";
    std::string gly = folder / "font.gly";
    EditorOn<QtFiles> window;

    void SetUp() override
    {
        ASSERT_FALSE(folder.path().empty());
        ASSERT_TRUE(writeFile(ch8, concatenated(patternSets(4))));
        window.e.commands.replaceDocument(unpackSets(patternSets(4)));
        ASSERT_TRUE(writeFile(gly, encodeFontFile(window.e.document.font)));
        ::mkdir((folder / "window").c_str(), 0755);
        ::mkdir((folder / "cli").c_str(), 0755);
    }
    // The window's export of its font in a format under the file name given.
    std::vector<std::uint8_t> windowExport(const std::string& name)
    {
        window.dialogs.choices.push_back(chosen(folder / "window", {name}));
        window.e.commands.exportFont();
        return readFile(folder / "window/" + name);
    }
    std::vector<std::uint8_t> windowTape(const std::string& name, const TapeParameters& parameters)
    {
        window.dialogs.tapeDialog = [=](const TapeParameters&) { return parameters; };
        window.dialogs.choices.push_back(chosen(folder / "window", {name}));
        window.e.commands.exportTape();
        return readFile(folder / "window/" + name);
    }
};

// Every format of the Export dialog, told by the output's extension, from either input.
TEST_F(Converter, WritesTheBytesOfTheWindowsExportInEveryFormat)
{
    for (const ExportFormat& format : exportFormats()) {
        if (!format.inExportDialog)
            continue;
        const std::string name = "font" + format.extension;
        const std::vector<std::uint8_t> expected = windowExport(name);
        ASSERT_FALSE(expected.empty()) << name;
        for (const std::string& input : {ch8, gly}) {
            const std::string output = folder / "cli/" + name;
            std::filesystem::remove(output);
            const Ran ran = convert({input, output});
            EXPECT_EQ(ran.code, 0) << input << " → " << name << ": " << ran.err;
            EXPECT_EQ(ran.err, "");
            EXPECT_EQ(ran.out, "");
            EXPECT_TRUE(readFile(output) == expected) << input << " → " << name;
        }
    }
}

// What it writes in a format that is also read comes back as the same sets, the pictures
// decoded by QImage without a display; a BMP made from the PNG as well.
TEST_F(Converter, ReadsBackWhatItWrites)
{
    for (const char* extension : {".png", ".tap", ".gly", ".bin", ".bmp"}) {
        const std::string written = folder / "cli/font" + extension;
        if (std::string(extension) == ".bmp") {
            ASSERT_TRUE(QImage(QString::fromStdString(folder / "cli/font.png")).save(QString::fromStdString(written)));
        } else {
            const Ran ran = convert({ch8, written});
            ASSERT_EQ(ran.code, 0) << extension << ": " << ran.err;
        }
        const Ran back = convert({written, folder / "back.ch8"});
        EXPECT_EQ(back.code, 0) << extension << ": " << back.err;
        EXPECT_TRUE(readFile(folder / "back.ch8") == concatenated(patternSets(4))) << extension;
    }
}

// --to decides over the extension; the source's labels still come from the file name.
TEST_F(Converter, TakesTheFormatFromToOverTheExtension)
{
    const std::vector<std::uint8_t> expected = windowExport("out.asm");
    for (const char* to : {"asm", "ASM", ".asm"}) {
        const Ran ran = convert({"--to", to, ch8, folder / "out.txt"});
        EXPECT_EQ(ran.code, 0) << ran.err;
        EXPECT_TRUE(readFile(folder / "out.txt") == expected) << to;
    }
}

// A typed .fzx is the fixed font; --proportional, or its own name for --to, the proportional
// one as the window writes it when its type is chosen, and --tracking sets its tracking.
TEST_F(Converter, WritesTheFzxFontFixedOrProportionalWithItsTracking)
{
    const ExportFormat& proportional = *exportFormatNamed("fzx-proportional");
    window.dialogs.choices.push_back(
        {true, folder / "window", {"font.fzx"}, proportional.filter.pattern, proportional.filter.description});
    window.e.commands.exportFont();
    const std::vector<std::uint8_t> windowProportional = readFile(folder / "window/font.fzx");
    ASSERT_EQ(windowProportional, writeFzxSet(patternSet(0), FzxSpacing::proportional, fzxDefaultTracking));
    struct Case {
        std::vector<std::string> options;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {{}, writeFzxSet(patternSet(0), FzxSpacing::fixed)},
        {{"--proportional"}, windowProportional},
        {{"--to", "fzx-proportional"}, windowProportional},
        {{"--proportional", "--tracking", "3"}, writeFzxSet(patternSet(0), FzxSpacing::proportional, 3)},
        {{"--to", "FZX", "--proportional", "--tracking", "0"}, writeFzxSet(patternSet(0), FzxSpacing::proportional, 0)},
        {{"--tracking", "8", "--to", "fzx-proportional"}, writeFzxSet(patternSet(0), FzxSpacing::proportional, 8)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {gly, folder / "out.fzx"});
        const Ran ran = convert(arguments);
        EXPECT_EQ(ran.code, 0) << ran.err;
        EXPECT_TRUE(readFile(folder / "out.fzx") == c.bytes) << arguments.size();
    }
}

// The charsets of the Commodore 64, Atari and MSX by their names, the C64's raw one by
// "c64bin" where .bin alone means the Spectrum's sets: the first set, read back as it was.
TEST_F(Converter, WritesTheCharsetsOfTheNeighboursByName)
{
    const struct {
        const char* to;
        const char* name;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"64c", "font.64c", writeEightBitSet(patternSet(0), EightBitMachine::commodore64, true)},
        {"c64bin", "charset.bin", writeEightBitSet(patternSet(0), EightBitMachine::commodore64)},
        {"fnt", "font.fnt", writeEightBitSet(patternSet(0), EightBitMachine::atari)},
        {"alf", "font.alf", writeEightBitSet(patternSet(0), EightBitMachine::msx)},
    };
    for (const auto& c : cases) {
        const std::string output = folder / "cli/" + c.name;
        const Ran ran = convert({"--to", c.to, gly, output});
        EXPECT_EQ(ran.code, 0) << c.to << ": " << ran.err;
        EXPECT_TRUE(readFile(output) == c.expected) << c.to;
        const Ran back = convert({output, folder / "back.ch8"});
        EXPECT_EQ(back.code, 0) << c.to << ": " << back.err;
        EXPECT_TRUE(readFile(folder / "back.ch8") == concatenated({patternSet(0)})) << c.to;
    }
}

TEST_F(Converter, TakesTheSetsAskedFor)
{
    const Ran ran = convert({"--sets", "3,1", gly, folder / "two.ch8"});
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_TRUE(readFile(folder / "two.ch8") == concatenated({patternSet(1), patternSet(3)}));
}

// The tape as "Преобразовать в TAP" writes it with the same parameters, read back by libspectrum.
TEST_F(Converter, WritesTheTapeWithItsAddressNameAndLoader)
{
    struct Case {
        std::vector<std::string> options;
        TapeParameters parameters;
        std::size_t blocks;
    };
    const Case cases[] = {
        {{"--address", "50000", "--name", "Рыцарь"}, {50000, "Рыцарь", true, false, 4}, 2},
        {{"--address", "0xC000", "--name", "knight rider 2", "--loader"}, {0xC000, "knight rider 2", true, true, 4}, 4},
        {{}, {60000, "font", true, false, 4}, 2},  // named after the output file
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        arguments.push_back(ch8);
        arguments.push_back(folder / "font.tap");
        const Ran ran = convert(arguments);
        EXPECT_EQ(ran.code, 0) << ran.err;
        const std::vector<std::uint8_t> image = readFile(folder / "font.tap");
        EXPECT_TRUE(image == windowTape("font.tap", c.parameters)) << c.parameters.name;
        const std::vector<Block> blocks = readTape(image);
        ASSERT_EQ(blocks.size(), c.blocks);
        // The Code header: flag 0, type 3, the name, the length, the address.
        const std::vector<std::uint8_t>& header = blocks[c.blocks - 2].data;
        ASSERT_EQ(header.size(), 19u);
        EXPECT_EQ(header[1], 3);
        EXPECT_EQ(header[14] | header[15] << 8, c.parameters.address);
        EXPECT_EQ(blocks.back().data.size(), 2 + 4 * spectrumSetBytes);
    }
    const std::vector<Block> named = readTape(readFile(folder / "font.tap"));
    EXPECT_EQ(std::string(named[0].data.begin() + 2, named[0].data.begin() + 12), "font      ");
}

// Both BASIC listings are .bas: the name alone gives the Spectrum's, --to cpc-bas the CPC's,
// each as the window writes it with its type chosen; the set is the first one asked for.
TEST_F(Converter, WritesEitherBasicListingByItsName)
{
    for (const char* name : {"bas", "cpc-bas"}) {
        SCOPED_TRACE(name);
        const ExportFormat& listing = *exportFormatNamed(name);
        DialogResult choice = chosen(folder / "window", {std::string(name) + ".bas"});
        choice.pattern = listing.filter.pattern;
        choice.description = listing.filter.description;
        window.dialogs.choices.push_back(choice);
        window.e.commands.exportFont();
        const std::vector<std::uint8_t> expected = readFile(folder / "window/" + name + ".bas");
        ASSERT_FALSE(expected.empty());
        const Ran ran = convert({"--to", name, ch8, folder / "cli/font.bas"});
        EXPECT_EQ(ran.code, 0) << ran.err;
        EXPECT_TRUE(readFile(folder / "cli/font.bas") == expected);

        const Ran ofTheThird = convert({"--to", name, "--sets", "2", gly, folder / "cli/third.bas"});
        EXPECT_EQ(ofTheThird.code, 0) << ofTheThird.err;
        const std::string third = std::string(name) == "bas" ? writeSpectrumBasicSet(patternSet(2))
                                                             : writeCpcBasicSet(patternSet(2));
        EXPECT_TRUE(readFile(folder / "cli/third.bas") == std::vector<std::uint8_t>(third.begin(), third.end()));
    }
    const Ran typed = convert({ch8, folder / "cli/typed.bas"});
    EXPECT_EQ(typed.code, 0) << typed.err;
    EXPECT_TRUE(readFile(folder / "cli/typed.bas") == readFile(folder / "window/bas.bas"));
}

TEST_F(Converter, ConvertsEachInputIntoTheFolder)
{
    ASSERT_TRUE(writeFile(folder / "other.bin", concatenated(patternSets(2))));
    const Ran ran = convert({"-o", folder / "out/new", "--to", "ch8", gly, folder / "other.bin"});
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_TRUE(readFile(folder / "out/new/font.ch8") == concatenated(patternSets(4)));
    EXPECT_TRUE(readFile(folder / "out/new/other.ch8") == concatenated(patternSets(2)));
}

// The others are converted; each failure is one line naming the file, with the reason the
// window gives.
TEST_F(Converter, ReportsEachFailedFileOnOneLine)
{
    ASSERT_TRUE(writeFile(folder / "short.ch8", std::vector<std::uint8_t>(100)));
    const std::string importRefusal =
        importSets(std::vector<std::uint8_t>(100), folder / "short.ch8", {}).error;
    const Ran ran = convert({"--to", "asm", "-o", folder / "out", ch8, folder / "short.ch8", folder / "gone.ch8"});
    EXPECT_EQ(ran.code, 1);
    EXPECT_EQ(ran.out, "");
    const std::vector<std::string> expected{
        "rastrel-convert: " + folder / "short.ch8" + ": " + importRefusal,
        "rastrel-convert: " + folder / "gone.ch8" + ": Файл «gone.ch8» не найден.",
    };
    EXPECT_EQ(linesOf(ran.err), expected);
    EXPECT_FALSE(readFile(folder / "out/font.asm").empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "out/short.asm"));
}

TEST_F(Converter, RefusesAWrongCommandLineAndConvertsNothing)
{
    const std::string out = folder / "out.ch8";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "не указаны ВХОД и ВЫХОД"},
        {{ch8}, "не указан ВЫХОД"},
        {{ch8, gly, out}, "файлов больше двух: чтобы преобразовать несколько, укажите папку для них: -o ПАПКА"},
        {{"-o", folder.path()}, "не указаны файлы для преобразования"},
        {{"-o", folder.path(), ch8}, "с -o ПАПКА укажите формат: --to ФОРМАТ"},
        {{ch8, folder / "out.xyz"}, "по имени «" + folder / "out.xyz" + "» формат не узнать: укажите его, --to ФОРМАТ"},
        {{"--to", "doc", ch8, out}, "неизвестный формат «doc»; форматы: rastrel-convert --list-formats"},
        {{"--sets", "2-1", ch8, out},
         "неверный список наборов «2-1»: нужны номера от 0 до 63 и их диапазоны через запятую, например 0,2,5-7"},
        {{"--sets", "64", ch8, out},
         "неверный список наборов «64»: нужны номера от 0 до 63 и их диапазоны через запятую, например 0,2,5-7"},
        {{"--address", "50000", ch8, out}, "--address, --name и --loader — параметры ленты, а формат не tap"},
        {{"--loader", ch8, out}, "--address, --name и --loader — параметры ленты, а формат не tap"},
        {{"--address", "65536", ch8, folder / "out.tap"}, "неверный адрес «65536»: нужно целое число от 0 до 65535"},
        {{"--address", "6e4", ch8, folder / "out.tap"}, "неверный адрес «6e4»: нужно целое число от 0 до 65535"},
        {{"--to", "ch8", "--to", "asm", ch8, out}, "параметр «--to» указан больше одного раза"},
        {{"--proportional", ch8, out}, "--proportional — параметр шрифта FZX, а формат не fzx"},
        {{"--proportional", "--to", "asm", ch8, folder / "out.fzx"}, "--proportional — параметр шрифта FZX, а формат не fzx"},
        {{"--tracking", "2", ch8, folder / "out.fzx"},
         "--tracking — параметр пропорционального шрифта FZX: укажите и --proportional"},
        {{"--proportional", "--tracking", "9", ch8, folder / "out.fzx"},
         "неверный интервал «9»: нужно целое число точек от 0 до 8"},
        {{"--proportional", "--tracking", "1.5", ch8, folder / "out.fzx"},
         "неверный интервал «1.5»: нужно целое число точек от 0 до 8"},
        {{"--proportional", "--tracking", "1", "--tracking", "2", ch8, folder / "out.fzx"},
         "параметр «--tracking» указан больше одного раза"},
        {{"--bogus", ch8, out}, "неизвестный параметр «--bogus»"},
        {{ch8, out, "--to"}, "у параметра «--to» нет значения"},
        {{"--loader=yes", ch8, folder / "out.tap"}, "параметр «--loader» пишется без значения"},
        {{"-o", folder.path(), "--to", "ch8", ch8, folder / "font.bin"},
         "«" + ch8 + "» и «" + folder / "font.bin" + "» записались бы в один файл «" + folder / "font.ch8" + "»"},
    };
    for (const auto& [arguments, message] : cases) {
        const Ran ran = convert(arguments);
        std::string shown;
        for (const std::string& argument : arguments)
            shown += argument + " ";
        EXPECT_EQ(ran.code, 2) << shown;
        EXPECT_EQ(ran.err, "rastrel-convert: " + message + "\nСправка: rastrel-convert --help\n") << shown;
        EXPECT_EQ(ran.out, "") << shown;
        EXPECT_FALSE(std::filesystem::exists(out)) << shown;
    }
}

// Every row of the format table, what is read and what is written, with its extensions.
TEST(ConverterFormats, ListsEveryFormatOfTheTable)
{
    const Ran ran = convert({"--list-formats"});
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(ran.err, "");
    const std::vector<std::string> lines = linesOf(ran.out);
    const auto listed = [&lines](const std::vector<std::string>& words) {
        return std::any_of(lines.begin(), lines.end(), [&words](const std::string& line) {
            return std::all_of(words.begin(), words.end(),
                               [&line](const std::string& word) { return line.find(word) != std::string::npos; });
        });
    };
    for (const FileFilter& kind : importFormats()) {
        std::string extensions = kind.pattern;
        extensions.erase(std::remove(extensions.begin(), extensions.end(), '*'), extensions.end());
        EXPECT_TRUE(listed({kind.description, extensions})) << kind.description;
    }
    for (const ExportFormat& format : exportFormats())
        EXPECT_TRUE(listed({" " + format.name() + " ", format.extension, format.filter.description})) << format.name();
    EXPECT_EQ(lines.size(), importFormats().size() + exportFormats().size() + 2);
}

TEST(ConverterFormats, AnswersHelpAndVersion)
{
    const Ran help = convert({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Использование: rastrel-convert [ПАРАМЕТРЫ] ВХОД ВЫХОД\n", 0), 0u) << help.out;
    std::string names;
    for (const ExportFormat& format : exportFormats())
        names += (names.empty() ? "" : ", ") + format.name();
    EXPECT_NE(help.out.find("формат вывода: " + names + "\n"), std::string::npos) << help.out;
    const Ran version = convert({"-v"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(linesOf(version.out).at(0), "rastrel-convert " RASTREL_VERSION);
}

// The checked write on a real full disk: the old file stays as it was, the cause in Russian.
TEST_F(Converter, TellsOfAFullDiskAndKeepsTheOldFile)
{
    SmallFileSystem disk(256 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    const std::string target = disk.folder() + "/font.asm";
    ASSERT_TRUE(writeFile(target, std::string("old")));
    ASSERT_TRUE(disk.leaveRoom(0));
    const Ran ran = convert({ch8, target});
    EXPECT_EQ(ran.code, 1);
    EXPECT_EQ(ran.err, "rastrel-convert: " + ch8 + ": На диске не хватает места для файла «font.asm».\n");
    EXPECT_TRUE(readFile(target) == std::vector<std::uint8_t>({'o', 'l', 'd'}));
}

// A folder the user may not write in: nothing is written there, and the cause is told.
TEST_F(Converter, TellsOfAFolderItMayNotWrite)
{
    const std::string closed = folder / "closed";
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(closed.c_str(), 0555), 0);  // closed to its owner too, when the tests do not run as root
    const int status = asUnprivilegedUser([&] {
        const Ran ran = convert({ch8, closed + "/font.h"});
        EXPECT_EQ(ran.code, 1);
        EXPECT_EQ(ran.err, "rastrel-convert: " + ch8 + ": Нет прав на запись файла «font.h» в его папку.\n");
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(closed + "/font.h"));
}

// On a terminal, more than five files show "n/total" as they go, the line cleared before
// a failure is told and at the end; into a file, nothing of it.
TEST_F(Converter, ShowsProgressOnATerminalOnly)
{
    std::vector<std::string> arguments{"--to", "ch8", "-o", folder / "out"};
    for (int i = 0; i < 6; ++i) {
        const std::string input = folder / ("f" + std::to_string(i) + ".bin");
        ASSERT_TRUE(writeFile(input, concatenated(patternSets(1))));
        arguments.push_back(input);
    }
    arguments.push_back(folder / "gone.ch8");
    const Ran quiet = convert(arguments);
    EXPECT_EQ(quiet.code, 1);
    EXPECT_EQ(quiet.err, "rastrel-convert: " + folder / "gone.ch8" + ": Файл «gone.ch8» не найден.\n");

    int master = -1, terminal = -1;
    ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
    const Ran shown = convert(arguments, terminal);
    ::close(terminal);
    std::string screen;
    char buffer[4096];
    for (ssize_t count; (count = ::read(master, buffer, sizeof buffer)) > 0;)
        screen.append(buffer, static_cast<std::size_t>(count));
    ::close(master);
    EXPECT_EQ(shown.code, 1);
    // The terminal turns each "\n" into "\r\n".
    EXPECT_EQ(screen, "\r1/7\r2/7\r3/7\r4/7\r5/7\r6/7\r\033[Krastrel-convert: " + folder / "gone.ch8" +
                          ": Файл «gone.ch8» не найден.\r\n\r7/7\r\033[K");
}

}  // namespace
