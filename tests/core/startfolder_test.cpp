#include <gtest/gtest.h>

#include <functional>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A one-set font file.
std::vector<std::uint8_t> font() { return std::vector<std::uint8_t>(6145, 0); }

// Each command that shows a file dialog, answered as the test scripted it.
const std::pair<const char*, std::function<void(Fixture&)>> dialogCommands[] = {
    {"open", [](Fixture& f) { f.e.commands.openFont(); }},
    {"save as", [](Fixture& f) { f.e.commands.saveAs(); }},
    {"save without a file", [](Fixture& f) { f.e.document.filePath.reset(); f.e.commands.save(); }},
    {"export", [](Fixture& f) {
         f.dialogs.tapeDialog = [](const TapeParameters&) { return TapeParameters{60000, "", true}; };
         f.e.commands.exportTape();
     }},
};

// The folder the next file dialog of the command starts in.
std::string startOf(Fixture& f, const std::function<void(Fixture&)>& command)
{
    const std::size_t before = f.dialogs.fileDialogCalls.size();
    command(f);
    EXPECT_EQ(f.dialogs.fileDialogCalls.size(), before + 1);
    return f.dialogs.fileDialogCalls.empty() ? "" : f.dialogs.fileDialogCalls.back().folder;
}

}  // namespace

TEST(StartFolder, BeforeAnyFileTheWorkingFolderOrHomeWhenItCannotBeWritten)
{
    for (const auto& [name, command] : dialogCommands) {
        SCOPED_TRACE(name);
        Fixture writable;
        EXPECT_EQ(startOf(writable, command), "/app");

        Fixture readOnly;
        readOnly.files.readOnlyFolders.insert("/app");
        EXPECT_EQ(startOf(readOnly, command), "/home/user");

        Fixture unknown;  // a working folder that is gone
        unknown.files.folder.clear();
        EXPECT_EQ(startOf(unknown, command), "/home/user");
    }
}

TEST(StartFolder, WithoutAFontFileTheFolderLastChosenInAnyDialog)
{
    for (const auto& [name, command] : dialogCommands) {
        SCOPED_TRACE(name);
        Fixture f;
        f.files.readOnlyFolders.insert("/app");
        // A tape written to /tapes leaves the font without a file.
        f.dialogs.tapeDialog = [](const TapeParameters&) { return TapeParameters{60000, "", true}; };
        f.dialogs.choices = {chosen("/tapes", {"a.tap"})};
        f.e.commands.exportTape();
        ASSERT_FALSE(f.e.document.filePath);
        EXPECT_EQ(startOf(f, command), "/tapes");
        // A cancelled dialog changes nothing.
        EXPECT_EQ(startOf(f, command), "/tapes");
        // A file chosen that could not be opened still counts.
        f.dialogs.choices = {chosen("/broken", {"none.gly"})};
        f.e.commands.openFont();
        ASSERT_FALSE(f.e.document.filePath);
        EXPECT_EQ(startOf(f, command), "/broken");
    }
}

TEST(StartFolder, TheFolderOfTheOpenFontComesFirst)
{
    for (const auto& [name, command] : dialogCommands) {
        if (std::string(name) == "save without a file")
            continue;
        SCOPED_TRACE(name);
        Fixture f;
        f.files.files["/fonts/a.gly"] = font();
        f.dialogs.choices = {chosen("/fonts", {"a.gly"})};
        f.e.commands.openFont();
        f.dialogs.tapeDialog = [](const TapeParameters&) { return TapeParameters{60000, "", true}; };
        f.dialogs.choices = {chosen("/tapes", {"a.tap"})};
        f.e.commands.exportTape();  // chosen last, but the font has its file
        EXPECT_EQ(startOf(f, command), "/fonts");

        f.e.commands.openFile("/top.gly");  // not there: the font keeps its file
        EXPECT_EQ(startOf(f, command), "/fonts");
        f.files.files["/top.gly"] = font();
        f.e.commands.openFile("/top.gly");  // a font from outside, at the top of the tree
        EXPECT_EQ(startOf(f, command), "/");

        f.dialogs.answers = {Answer::no};
        f.e.commands.newFont();  // without a file again: the folder of the font named last
        EXPECT_EQ(startOf(f, command), "/");
    }
}

// A font imported from the command line left the dialogs in the working folder.
TEST(StartFolder, AFileNamedOnTheCommandLineOrDroppedCountsAsChosen)
{
    for (const auto& [name, command] : dialogCommands) {
        SCOPED_TRACE(name);
        Fixture f;
        f.files.files["/in/game.ch8"] = std::vector<std::uint8_t>(768, 0);
        ASSERT_TRUE(f.e.commands.openFile("/in/game.ch8"));
        ASSERT_FALSE(f.e.document.filePath);  // imported: no file of its own
        EXPECT_EQ(startOf(f, command), "/in");

        f.files.files["/dropped/b.ch8"] = std::vector<std::uint8_t>(768, 0);
        f.dialogs.answers = {Answer::no};
        f.e.commands.openDroppedFile("/dropped/b.ch8");
        EXPECT_EQ(startOf(f, command), "/dropped");

        // As with a dialog, a file that could not be opened still counts.
        EXPECT_FALSE(f.e.commands.openFile("/gone/none.gly"));
        EXPECT_EQ(startOf(f, command), "/gone");

        // A drop given up at the save question names nothing.
        makeUnsaved(f.e);
        f.dialogs.answers = {Answer::cancel, Answer::no};  // the drop's question, then Open's
        f.e.commands.openDroppedFile("/elsewhere/c.ch8");
        EXPECT_EQ(startOf(f, command), "/gone");
    }
}

TEST(OpenFile, OpensWithoutAskingAndTellsTheView)
{
    Fixture f;
    makeUnsaved(f.e);  // unsaved work is not asked about at start
    std::vector<std::uint8_t> bytes = font();
    bytes[1 + 64 + 8 * 3 + 3] = 1;
    f.files.files["/fonts/a.gly"] = bytes;
    EXPECT_TRUE(f.e.commands.openFile("/fonts/a.gly"));
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_TRUE(f.dialogs.fileDialogCalls.empty());
    EXPECT_EQ(f.e.document.font.glyph(0, 1)[3][3], 1);
    EXPECT_EQ(f.view.shownFile, "/fonts/a.gly");
    EXPECT_FALSE(f.view.shownModified);

    EXPECT_FALSE(f.e.commands.openFile("/fonts/none.gly"));
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Не удалось прочитать файл «none.gly». Шрифт не открыт.");
    EXPECT_EQ(f.e.document.filePath, "/fonts/a.gly");
}

TEST(OpenFile, ADroppedFileAsksAsOpenDoesFirst)
{
    for (const Answer answer : {Answer::no, Answer::cancel}) {
        SCOPED_TRACE(answer == Answer::no ? "no" : "cancel");
        Fixture f;
        makeUnsaved(f.e);
        f.files.files["/fonts/a.gly"] = font();
        f.dialogs.answers = {answer};
        f.e.commands.openDroppedFile("/fonts/a.gly");
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].title, "Открытие нового файла");
        EXPECT_EQ(f.e.document.filePath.get().has_value(), answer == Answer::no);
        EXPECT_EQ(f.e.document.modified, answer == Answer::cancel);
    }
}

// Whatever changes the file or the mark, the view is told the state it changed to.
TEST(DocumentState, TheViewFollowsEveryChange)
{
    Fixture f;
    EXPECT_GT(f.view.stateShows, 0);  // the state of the start
    EXPECT_FALSE(f.view.shownFile);
    EXPECT_FALSE(f.view.shownModified);
    const std::pair<const char*, std::function<void(Fixture&)>> steps[] = {
        {"store", [](Fixture& f) { f.e.session.storeGlyph(); }},
        {"save as", [](Fixture& f) { f.dialogs.choices = {chosen("/a", {"b"})}; f.e.commands.saveAs(); }},
        {"move", [](Fixture& f) { f.e.session.nextCharacter(); }},
        {"save", [](Fixture& f) { f.e.commands.save(); }},
        {"pick", [](Fixture& f) { f.e.session.pickCharacterAt(5, 5); }},
        {"save fails", [](Fixture& f) { f.files.failing.insert("/a/b.gly"); f.e.commands.save(); }},
        {"new", [](Fixture& f) { f.dialogs.answers = {Answer::no}; f.e.commands.newFont(); }},
        {"set by hand", [](Fixture& f) { f.e.document.filePath = "/x/y.gly"; makeUnsaved(f.e); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step(f);
        EXPECT_EQ(f.view.shownFile, f.e.document.filePath.get());
        EXPECT_EQ(f.view.shownModified, f.e.document.modified);
    }
    EXPECT_EQ(f.view.shownFile, "/x/y.gly");
    EXPECT_TRUE(f.view.shownModified);
}
