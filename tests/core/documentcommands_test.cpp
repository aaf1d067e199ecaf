/*
 * Drives the New, Open, Save, Save As, Import and closing commands through a fixture with scripted
 * dialogs and an in-memory file system. A case puts the document into a known state, queues the
 * answers and file names the user would give, runs one or more commands, and then inspects the
 * message boxes, the files written, the document's path and its unsaved mark. Helpers supply a
 * font with unsaved work and a matching font file. Queues have to be filled before the command
 * runs, because the dialogs take their replies from them.
 */
#include <gtest/gtest.h>

#include <functional>

#include <optional>

#include "fakes.h"
#include "formats/glyfile.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const FilterTable fontTypes{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};
const std::string oldFile = "/fonts/old.gly";

// A titled document with unsaved changes: one marked pixel in set 0, two sets.
void dirty(Fixture& f, const std::optional<std::string>& file = oldFile)
{
    // Two sets tell this font from a new or opened one by its last set, and from a one-set file by
    // its size: 1 + 2 * 96 * 64 = 12289 bytes.
    f.e.document.font.resize(1 + 1);
    f.e.document.font.glyph(0, 1)[3][3] = 1;
    // The pixel was written straight into the font, so the session has to be brought up to date
    // before a command looks at the document.
    f.e.session.redrawAll();
    f.e.document.filePath = file;
}

// A one-set font file with a mark at the same pixel.
std::vector<std::uint8_t> fontWithMark()
{
    // One leading byte and 96 characters of 64 pixels: 1 + 6144 = 6145.
    std::vector<std::uint8_t> bytes(6145, 0);
    // Character 1, column 3, row 3 of set 0, which is byte 1 + 64 + 24 + 3 = 92.
    bytes[1 + 64 * 1 + 8 * 3 + 3] = 1;
    return bytes;
}

// One command that may ask about unsaved work, with the title its question must carry.
struct Prompted {
    const char* name;
    const char* title;
    std::function<bool(Editor&)> run;  // true when the command went on past the prompt
};

// Each run judges its command by the state left behind. New is recognised by a clean font whose
// last set is 0, which the two-set font of dirty() is not; Open by the new path; closing by its
// own return value.
const Prompted prompted[] = {
    {"New", "Создание нового шрифта", [](Editor& e) { e.commands.newFont(); return !e.document.modified && e.document.font.lastSet() == 0; }},
    {"Open", "Открытие нового файла", [](Editor& e) { e.commands.openFont(); return e.document.filePath == "/app/other.gly"; }},
    {"Close", "Выход", [](Editor& e) { return e.commands.mayClose(); }},
};

}  // namespace

TEST(SavePrompt, ACleanDocumentIsNotAsked)
{
    for (const Prompted& p : prompted) {
        SCOPED_TRACE(p.name);
        Fixture f;
        f.files.files["/app/other.gly"] = fontWithMark();
        // Queued for every command, though only Open shows a file dialog.
        f.dialogs.choices = {chosen("/app", {"other.gly"})};
        EXPECT_TRUE(p.run(f.e));
        EXPECT_TRUE(f.dialogs.boxes.empty());
    }
}

TEST(SavePrompt, CancelStopsTheCommandAndNoGoesOnWithoutSaving)
{
    for (const Prompted& p : prompted) {
        for (const Answer answer : {Answer::cancel, Answer::no}) {
            SCOPED_TRACE(std::string(p.name) + (answer == Answer::no ? " no" : " cancel"));
            Fixture f;
            dirty(f);
            f.files.files["/app/other.gly"] = fontWithMark();
            // The reply the question will get. If a command asked twice, the count of boxes below
            // would show it.
            f.dialogs.answers = {answer};
            f.dialogs.choices = {chosen("/app", {"other.gly"})};
            const bool wenton = p.run(f.e);
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text, "Сохранить изменения?");
            EXPECT_EQ(f.dialogs.boxes[0].title, p.title);
            EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesNoCancel);
            EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::none);
            // Neither answer may write a file: No drops the changes and Cancel drops the command.
            EXPECT_EQ(f.files.writes, 0);
            EXPECT_EQ(wenton, answer == Answer::no);
            // Cancel has to stop Open before its file dialog appears, and leave the path, the mark
            // and both sets as they were.
            if (answer == Answer::cancel) {
                EXPECT_TRUE(f.dialogs.fileDialogCalls.empty());
                EXPECT_TRUE(f.e.document.modified);
                EXPECT_EQ(f.e.document.filePath, oldFile);
                EXPECT_EQ(f.e.document.font.lastSet(), 1);
            }
        }
    }
}

TEST(SavePrompt, YesSavesToTheDocumentsFileFirst)
{
    for (const Prompted& p : prompted) {
        SCOPED_TRACE(p.name);
        Fixture f;
        dirty(f);
        f.files.files["/app/other.gly"] = fontWithMark();
        f.dialogs.answers = {Answer::yes};
        f.dialogs.choices = {chosen("/app", {"other.gly"})};
        EXPECT_TRUE(p.run(f.e));
        // Checked before the lookup by operator[], which would add an empty file under that name.
        ASSERT_TRUE(f.files.files.count(oldFile));
        // Both sets were written, so the file holds the old document and not the one-set font
        // opened after it.
        EXPECT_EQ(f.files.files[oldFile].size(), 12289u);
        EXPECT_FALSE(f.e.document.modified);
    }
}

// A glyph painted but not stored was lost without a question on Exit, New and Open.
TEST(SavePrompt, AnUnstoredEditIsAskedAboutAndYesStoresItBeforeSaving)
{
    for (const Prompted& p : prompted) {
        for (const Answer answer : {Answer::yes, Answer::no}) {
            SCOPED_TRACE(std::string(p.name) + (answer == Answer::yes ? " yes" : " no"));
            Fixture f;
            f.e.document.filePath = oldFile;
            // With automatic storing off, the painted cell stays in the edited glyph and the font
            // itself is unchanged.
            f.view.autoStore = false;
            f.e.session.pressOnGrid(1, 100, 70);  // cell (3, 2), not stored
            f.e.session.releaseOnGrid();
            ASSERT_TRUE(f.e.document.modified);  // the title shows the unstored glyph as unsaved
            f.files.files["/app/other.gly"] = fontWithMark();
            f.dialogs.answers = {answer};
            f.dialogs.choices = {chosen("/app", {"other.gly"})};
            EXPECT_TRUE(p.run(f.e));
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text, "Сохранить изменения?");
            if (answer == Answer::yes) {
                ASSERT_TRUE(f.files.files.count(oldFile));
                // Byte 1 + 64 + 24 + 2 = 91 can be 1 only if the glyph was stored in the font
                // before the file was encoded.
                EXPECT_EQ(f.files.files[oldFile][1 + 64 * 1 + 8 * 3 + 2], 1);  // character 33, x 3, y 2
            } else {
                EXPECT_FALSE(f.files.files.count(oldFile));
            }
        }
    }
}

// Yes is a promise to save, so when saving fails or is called off the command must stop too. Both
// ways end with the document still modified and its pixel in place.
TEST(SavePrompt, YesWithoutASaveNeverThrowsTheWorkAway)
{
    for (const Prompted& p : prompted) {
        for (const bool writeFails : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (writeFails ? " write fails" : " save as cancelled"));
            Fixture f;
            f.files.files["/app/other.gly"] = fontWithMark();
            if (writeFails) {
                dirty(f);
                f.files.failing.insert(oldFile);
            } else {
                dirty(f, std::nullopt);  // the Save As dialog comes first and is cancelled
                // A result without a file name stands for a cancelled dialog.
                f.dialogs.choices = {DialogResult{}};
            }
            f.dialogs.answers = {Answer::yes};
            EXPECT_FALSE(p.run(f.e));
            EXPECT_TRUE(f.e.document.modified);
            EXPECT_EQ(f.e.document.font.lastSet(), 1);
            EXPECT_EQ(f.e.document.font.glyph(0, 1)[3][3], 1);
            // A failed write adds an error box to the question. A cancelled Save As adds none, but
            // it has opened one file dialog.
            EXPECT_EQ(f.dialogs.boxes.size(), writeFails ? 2u : 1u);
            EXPECT_EQ(f.dialogs.fileDialogCalls.size(), writeFails ? 0u : 1u);  // no open dialog after
        }
    }
}

TEST(DocumentCommands, NewGivesOneEmptySetWithoutAFileOrUnsavedWorkAndKeepsTheClipboard)
{
    Fixture f;
    dirty(f);
    Glyph clip{};
    clip[1][2] = 1;
    putOnClipboard(f.e, clip);
    // Lets New go on without saving the two-set font.
    f.dialogs.answers = {Answer::no};
    f.e.commands.newFont();
    EXPECT_FALSE(f.e.document.filePath);
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.e.document.font.lastSet(), 0);
    EXPECT_EQ(f.e.document.font.glyph(0, 1)[3][3], 0);
    // Read with at(), which throws on an empty clipboard instead of reading past its end.
    EXPECT_EQ(f.e.session.clipboard().at(0)[1][2], 1);
}

// New, Open, Import, a file named on the command line and a dropped file all make their
// document the one way: whatever the session was at, it begins again on set 0 at "!", black
// on white, with an empty history and nothing unsaved, everything shown; the clipboard stays.
TEST(DocumentCommands, EveryWayToANewDocumentBeginsTheSessionAlike)
{
    // A way of getting a new document, with the path and the number of sets expected after it.
    // Imported fonts have no path, since they did not come from a font file.
    struct Case {
        const char* way;
        std::function<void(Fixture&)> run;
        std::optional<std::string> file;  // afterwards
        int sets;
    };
    const Case cases[] = {
        {"new", [](Fixture& f) { f.e.commands.newFont(); }, std::nullopt, 1},
        {"open",
         [](Fixture& f) {
             f.dialogs.choices = {chosen("/app", {"x.gly"})};
             f.e.commands.openFont();
         },
         "/app/x.gly", 1},
        {"import",
         [](Fixture& f) {
             f.dialogs.choices = {chosen("/in", {"x.ch8"})};
             f.e.commands.importFont();
         },
         std::nullopt, 3},
        {"command line", [](Fixture& f) { f.e.commands.openFile("/in/x.ch8"); }, std::nullopt, 3},
        {"dropped", [](Fixture& f) { f.e.commands.openDroppedFile("/app/x.gly"); }, "/app/x.gly", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Fixture f;
        f.files.files["/app/x.gly"] = fontWithMark();
        // Three sets of 768 bytes, all blank, so an imported font differs from the opened one both
        // in its number of sets and in character 1.
        f.files.files["/in/x.ch8"] = std::vector<std::uint8_t>(3 * 768, 0);
        dirty(f);
        // From here to the copy, the session is moved away from its starting state in set,
        // character, palette, history and edited glyph. Anything a command forgot to reset would
        // then show in the checks below. Moving to another set needs the second set that dirty()
        // adds.
        f.e.session.nextSet();
        f.e.session.nextCharacter();
        f.e.session.choosePalette(PaletteChoice::whiteOnBlack);
        setOnGrid(f.e, 1, 1);
        f.e.session.storeGlyph();  // a step to undo
        setOnGrid(f.e, 2, 2);  // and an edit not stored
        f.e.session.copy();
        // Without a step to undo beforehand, the empty history expected afterwards would prove
        // nothing.
        ASSERT_TRUE(f.e.session.history().canUndo());
        f.dialogs.answers = {Answer::no};  // the unsaved work is not kept

        c.run(f);

        EXPECT_EQ(f.e.document.filePath, c.file);
        EXPECT_EQ(f.e.document.font.setCount(), c.sets);
        EXPECT_EQ(f.e.session.currentSet(), 0);
        EXPECT_EQ(f.e.session.currentCharacter(), 1);
        EXPECT_EQ(f.e.session.colours().paper, 15);
        EXPECT_EQ(f.e.session.colours().ink, 0);
        EXPECT_EQ(f.view.shownPalette, PaletteChoice::blackOnWhite);  // the Palette menu marks it
        // The edited glyph must come from the new font: the marked one after an opened font file,
        // a blank one after an import.
        EXPECT_EQ(f.e.session.editedGlyph(), f.e.document.font.glyph(0, 1));
        EXPECT_FALSE(f.e.session.history().canUndo());
        EXPECT_FALSE(f.e.session.hasUnsavedWork());
        EXPECT_FALSE(f.view.canUndo);
        EXPECT_TRUE(f.view.canPaste);
        EXPECT_EQ(f.view.setNumber, "0");
        // Character 1 is shown as "!", code 33, because the sets begin at the space, code 32.
        EXPECT_EQ(f.view.character, "!");
        EXPECT_EQ(f.view.shownFile, c.file);
        EXPECT_FALSE(f.view.shownModified);
    }
}

TEST(DocumentCommands, OpenReadsTheFirstNameAndTheNextDialogStartsInItsFolder)
{
    Fixture f;
    f.files.files["/elsewhere/a.gly"] = fontWithMark();
    // The first reply holds two names, of which only the first is opened. The second names a file
    // that does not exist, so that opening it fails.
    f.dialogs.choices = {chosen("/elsewhere", {"a.gly", "b.gly"}), chosen("/", {"none.gly"})};
    f.e.commands.openFont();
    EXPECT_EQ(f.e.document.filePath, "/elsewhere/a.gly");
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.e.document.font.glyph(0, 1)[3][3], 1);
    f.e.commands.openFont();  // a rejected file keeps the document and its name
    EXPECT_EQ(f.e.document.filePath, "/elsewhere/a.gly");
    ASSERT_EQ(f.dialogs.fileDialogCalls.size(), 2u);
    EXPECT_EQ(f.dialogs.fileDialogCalls[0].folder, "/app");  // the working folder
    // The folder of the last choice is remembered, and it replaces the working folder the first
    // dialog began in.
    EXPECT_EQ(f.dialogs.fileDialogCalls[1].folder, "/elsewhere");
    for (const DialogCall& call : f.dialogs.fileDialogCalls) {
        EXPECT_EQ(call.mode, FileDialogMode::open);
        EXPECT_EQ(call.defaultExtension, "");
        // The size is asserted first because the lines below index both entries.
        ASSERT_EQ(call.filters.size(), 2u);
        EXPECT_EQ(call.filters[0].description, fontTypes[0].description);
        EXPECT_EQ(call.filters[0].pattern, fontTypes[0].pattern);
        EXPECT_EQ(call.filters[1].description, fontTypes[1].description);
        EXPECT_EQ(call.filters[1].pattern, fontTypes[1].pattern);
    }
}

TEST(DocumentCommands, CancellingTheOpenDialogKeepsTheDocumentAndItsFile)
{
    Fixture f;
    dirty(f);
    f.dialogs.answers = {Answer::no};
    // No reply is queued for the file dialog, which then counts as cancelled.
    f.e.commands.openFont();
    EXPECT_EQ(f.e.document.filePath, oldFile);
    // Answering No does not clear the mark by itself; that waits until another document has really
    // been opened. The work can therefore still be saved to its old file.
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_TRUE(f.e.commands.save());
    EXPECT_TRUE(f.files.files.count(oldFile));
}

TEST(DocumentCommands, SaveWritesTheDocumentsFileAndAsksForANameWithoutOne)
{
    Fixture f;
    makeUnsaved(f.e);
    // A cancelled dialog is reported as false, and the document stays untitled, modified and
    // unwritten.
    EXPECT_FALSE(f.e.commands.save());  // untitled: the save dialog, cancelled
    ASSERT_EQ(f.dialogs.fileDialogCalls.size(), 1u);
    EXPECT_EQ(f.dialogs.fileDialogCalls[0].mode, FileDialogMode::save);
    EXPECT_EQ(f.dialogs.fileDialogCalls[0].folder, "/app");
    EXPECT_EQ(f.dialogs.fileDialogCalls[0].defaultExtension, "");
    EXPECT_FALSE(f.e.document.filePath);
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_EQ(f.files.writes, 0);

    f.e.document.filePath = oldFile;
    EXPECT_TRUE(f.e.commands.save());
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.files.files[oldFile].size(), 6145u);
    // Still the one dialog from before: with a path set, Save writes without asking for a name.
    EXPECT_EQ(f.dialogs.fileDialogCalls.size(), 1u);
}

TEST(DocumentCommands, SaveAsAppendsGlyOnlyToANameWithoutADot)
{
    struct Case {
        std::string folder, name, file;
    };
    // Any dot in the name keeps it as typed, even at its start or end. A dot in the folder does
    // not count, and the root folder gives "/demo.gly" without a second slash.
    const Case cases[] = {
        {"/fonts", "demo", "/fonts/demo.gly"},   {"/fonts", "demo.font", "/fonts/demo.font"},
        {"/fonts", ".demo", "/fonts/.demo"},     {"/fonts", "demo.", "/fonts/demo."},
        {"/my.fonts", "demo", "/my.fonts/demo.gly"}, {"/", "demo", "/demo.gly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fixture f;
        makeUnsaved(f.e);
        f.dialogs.choices = {chosen(c.folder, {c.name})};
        EXPECT_TRUE(f.e.commands.saveAs());
        EXPECT_EQ(f.e.document.filePath, c.file);
        EXPECT_FALSE(f.e.document.modified);
        EXPECT_TRUE(f.files.files.count(c.file));
        EXPECT_TRUE(f.dialogs.boxes.empty());
    }
}

// A failed Save As once renamed the document: the title and every later Save went to the
// name that could not be written.
TEST(DocumentCommands, AFailedSaveAsKeepsTheOldFileAndTheUnsavedWork)
{
    Fixture f;
    dirty(f);
    // The fault is set on the extended name, because the "new" chosen in the dialog is written as
    // new.gly.
    f.files.failing.insert("/fonts/new.gly");
    f.dialogs.choices = {chosen("/fonts", {"new"})};
    EXPECT_FALSE(f.e.commands.saveAs());
    EXPECT_EQ(f.e.document.filePath, oldFile);
    // The path shown by the view is checked as well as the document's own, so that the title
    // cannot run ahead of a save that failed.
    EXPECT_EQ(f.view.shownFile, oldFile);
    EXPECT_TRUE(f.e.document.modified);
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    // The message names the file that could not be written, not the one the document keeps.
    EXPECT_EQ(f.dialogs.boxes[0].text, "Ошибка при работе с файлом «new.gly». Файл не сохранён.");
    EXPECT_EQ(f.dialogs.boxes[0].title, "Ошибка");
    EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::ok);
    EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::error);

    f.files.failing.clear();
    EXPECT_TRUE(f.e.commands.save());  // the old name, without a dialog
    EXPECT_EQ(f.files.files[oldFile].size(), 12289u);
    EXPECT_FALSE(f.files.files.count("/fonts/new.gly"));
    // Only the dialog of the failed Save As; the later Save went straight to the old name.
    EXPECT_EQ(f.dialogs.fileDialogCalls.size(), 1u);
}

TEST(DocumentCommands, SaveAsAsksBeforeReplacingAFileOfTheExtendedName)
{
    for (const Answer answer : {Answer::yes, Answer::no}) {
        SCOPED_TRACE(answer == Answer::yes ? "yes" : "no");
        Fixture f;
        dirty(f);
        // The user picks "demo", so the file dialog has no reason to ask about demo.gly. The
        // command has to ask once it has added the extension. Three bytes are enough to see
        // whether the file was replaced.
        f.files.files["/fonts/demo.gly"] = {1, 2, 3};
        f.dialogs.choices = {chosen("/fonts", {"demo"})};
        f.dialogs.answers = {answer};
        EXPECT_EQ(f.e.commands.saveAs(), answer == Answer::yes);
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text, "Файл demo.gly уже существует. Заменить его?");
        EXPECT_EQ(f.dialogs.boxes[0].title, "Сохранение");
        EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesNo);
        if (answer == Answer::yes) {
            EXPECT_EQ(f.e.document.filePath, "/fonts/demo.gly");
            EXPECT_EQ(f.files.files["/fonts/demo.gly"].size(), 12289u);
            EXPECT_FALSE(f.e.document.modified);
        } else {
            EXPECT_EQ(f.e.document.filePath, oldFile);
            EXPECT_EQ(f.files.files["/fonts/demo.gly"], (std::vector<std::uint8_t>{1, 2, 3}));
            EXPECT_TRUE(f.e.document.modified);
            EXPECT_EQ(f.files.writes, 0);
        }
    }
}

TEST(DocumentCommands, ANameTheDialogConfirmedIsNotAskedAgain)
{
    Fixture f;
    f.files.files["/fonts/demo.gly"] = {1, 2, 3};
    // The name comes back with its extension, so the file to be written is the very one the dialog
    // showed.
    f.dialogs.choices = {chosen("/fonts", {"demo.gly"})};
    EXPECT_TRUE(f.e.commands.saveAs());
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(f.files.files["/fonts/demo.gly"].size(), 6145u);
}

TEST(DocumentCommands, TheFileAndTheUnsavedMarkAfterEveryCommand)
{
    // One command with the state before it, titled and dirty, and the path and unsaved mark
    // expected after it.
    struct Case {
        const char* event;
        bool titled, dirty;
        std::function<void(Fixture&)> run;
        std::optional<std::string> file;  // afterwards; none for a font without a file
        bool modifiedAfter;
    };
    // Shared by the case that opens a file over unsaved work; the queued No gets it past the
    // question.
    const auto opens = [](Fixture& f) {
        f.files.files["/app/x.gly"] = fontWithMark();
        f.dialogs.answers = {Answer::no};
        f.dialogs.choices = {chosen("/app", {"x.gly"})};
        f.e.commands.openFont();
    };
    // The mark follows the font's contents and not the commands used: storing an unchanged glyph
    // or browsing leaves it off, and a cancelled or failed command leaves it as it was.
    const Case cases[] = {
        {"store", true, false,
         [](Fixture& f) {
             setOnGrid(f.e, 0, 0);
             f.e.session.storeGlyph();
         },
         oldFile, true},
        {"store the same glyph", true, false, [](Fixture& f) { f.e.session.storeGlyph(); }, oldFile, false},
        {"browse", true, false,
         [](Fixture& f) {
             f.e.session.nextCharacter();
             f.e.session.pickCharacterAt(40, 40);
             f.e.session.nextSet();
         },
         oldFile, false},
        {"new", true, true, [](Fixture& f) { f.dialogs.answers = {Answer::no}; f.e.commands.newFont(); }, std::nullopt, false},
        {"open", false, true, opens, "/app/x.gly", false},
        {"open cancelled at the prompt", true, true,
         [](Fixture& f) { f.dialogs.answers = {Answer::cancel}; f.e.commands.openFont(); }, oldFile, true},
        {"open cancelled in the dialog", true, true,
         [](Fixture& f) { f.dialogs.answers = {Answer::no}; f.e.commands.openFont(); }, oldFile, true},
        {"save", true, true, [](Fixture& f) { f.e.commands.save(); }, oldFile, false},
        {"save fails", true, true, [](Fixture& f) { f.files.failing.insert(oldFile); f.e.commands.save(); }, oldFile, true},
        {"save untitled", false, true,
         [](Fixture& f) { f.dialogs.choices = {chosen("/a", {"b"})}; f.e.commands.save(); }, "/a/b.gly", false},
        {"save as", true, true,
         [](Fixture& f) { f.dialogs.choices = {chosen("/a", {"b.gly"})}; f.e.commands.saveAs(); }, "/a/b.gly", false},
        {"save as fails", true, true,
         [](Fixture& f) {
             f.files.failing.insert("/a/b.gly");
             f.dialogs.choices = {chosen("/a", {"b.gly"})};
             f.e.commands.saveAs();
         },
         oldFile, true},
        {"save as cancelled", false, true, [](Fixture& f) { f.e.commands.saveAs(); }, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Fixture f;
        // The untitled cases skip this and keep the empty path of a fresh fixture.
        if (c.titled)
            f.e.document.filePath = oldFile;
        if (c.dirty)
            makeUnsaved(f.e);
        c.run(f);
        EXPECT_EQ(f.e.document.filePath, c.file);
        EXPECT_EQ(f.e.document.modified, c.modifiedAfter);
    }
}

// Save As to trap.ch8 wrote the font file's layout, which Import then refused as raw sets.
TEST(DocumentCommands, SaveAsToANameOfAnExportTypeAsksWhetherToExportOrAddGly)
{
    for (const Answer answer : {Answer::yes, Answer::no, Answer::cancel}) {
        SCOPED_TRACE(answer == Answer::yes ? "yes" : answer == Answer::no ? "no" : "cancel");
        Fixture f;
        dirty(f);
        f.dialogs.choices = {chosen("/fonts", {"trap.ch8"})};
        f.dialogs.answers = {answer};
        // Only No saves the font itself, so only No returns true. An export writes a file but
        // leaves the font's own work unsaved.
        EXPECT_EQ(f.e.commands.saveAs(), answer == Answer::no);
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text,
                  "Имя trap.ch8 — для файлов вида «Наборы символов (CH8)», а не шрифта Rastrel. Экспортировать "
                  "шрифт в этом виде?\n«Да» — экспортировать в trap.ch8, «Нет» — сохранить шрифт в trap.ch8.gly.");
        EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesNoCancel);
        EXPECT_EQ(f.dialogs.boxes[0].title, "Сохранение");
        // Each answer may produce at most one of the two files, so both names are checked every
        // time.
        EXPECT_EQ(f.files.files.count("/fonts/trap.ch8"), answer == Answer::yes ? 1u : 0u);
        EXPECT_EQ(f.files.files.count("/fonts/trap.ch8.gly"), answer == Answer::no ? 1u : 0u);
        if (answer == Answer::yes) {  // an export: the raw sets, the document's file and mark as they were
            // Two raw sets of 768 bytes, 1536 in all, without the leading byte of the font file.
            EXPECT_EQ(f.files.files["/fonts/trap.ch8"].size(), 2 * 768u);
            EXPECT_EQ(f.e.document.filePath, oldFile);
            EXPECT_TRUE(f.e.document.modified);
        } else if (answer == Answer::no) {
            EXPECT_EQ(f.files.files["/fonts/trap.ch8.gly"].size(), 12289u);
            EXPECT_EQ(f.e.document.filePath, "/fonts/trap.ch8.gly");
            EXPECT_FALSE(f.e.document.modified);
        } else {
            EXPECT_EQ(f.files.writes, 0);
            EXPECT_EQ(f.e.document.filePath, oldFile);
        }
    }
}

TEST(DocumentCommands, SaveAsAsksAboutEveryTypeExportWritesAndNoOther)
{
    struct Case {
        const char* name;
        const char* format;  // none: saved without a question
        // Looks into the written bytes to tell that they are in the exported format, not a font
        // file under another name.
        std::function<bool(const std::vector<std::uint8_t>&)> exported;
    };
    const auto holds = [](std::string text) {
        // The text is captured by value because the returned function is used after holds() has
        // ended. The bytes are searched as a string, zeros included.
        return [text](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()).find(text) != std::string::npos; };
    };
    // Extensions match in either case, as FONT.CH8 shows. The last three names bring no question
    // and are written in the font file's own layout.
    const Case cases[] = {
        {"font.bin", "Наборы символов (BIN)", [](const auto& b) { return b.size() == 2 * 768u; }},
        {"FONT.CH8", "Наборы символов (CH8)", [](const auto& b) { return b.size() == 2 * 768u; }},
        {"font.asm", "Исходный текст на ассемблере (ASM)", holds("defb")},
        {"font.h", "Заголовок на C (H)", holds("const unsigned char")},
        {"font.png", "Картинка PNG", holds("PIX")},
        {"font.ttf", "Шрифт TrueType из редактируемого набора (TTF)", holds("glyf")},
        // Two listings are .bas: the Spectrum's, not the CPC's.
        {"font.bas", "Бейсик Spectrum, строки DATA: только редактируемый набор (BAS)", holds("POKE 23606")},
        {"font.gly", nullptr, {}},
        {"font.tap", nullptr, {}},
        {"font.chr", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        dirty(f);
        f.dialogs.choices = {chosen("/fonts", {c.name})};
        // Queued for every name; where no question is asked, the reply is left unused.
        f.dialogs.answers = {Answer::yes};
        const std::string path = std::string("/fonts/") + c.name;
        EXPECT_EQ(f.e.commands.saveAs(), c.format == nullptr);
        ASSERT_EQ(f.files.files.count(path), 1u);
        if (c.format) {
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_NE(f.dialogs.boxes[0].text.find(std::string("«") + c.format + "»"), std::string::npos);
            EXPECT_TRUE(c.exported(f.files.files[path]));
            // After an export the document still belongs to its old file.
            EXPECT_EQ(f.e.document.filePath, oldFile);
        } else {
            EXPECT_TRUE(f.dialogs.boxes.empty());
            // The size of a two-set font file, even under the name font.tap.
            EXPECT_EQ(f.files.files[path].size(), 12289u);
            EXPECT_EQ(f.e.document.filePath, path);
        }
    }
}

TEST(DocumentCommands, SaveAsWithGlyAddedAsksBeforeReplacingThatFile)
{
    for (const Answer replace : {Answer::yes, Answer::no}) {
        Fixture f;
        dirty(f);
        f.files.files["/fonts/trap.ch8.gly"] = {1, 2, 3};
        f.dialogs.choices = {chosen("/fonts", {"trap.ch8"})};
        // Two questions in a row: No to the export, which adds .gly to the name, then the reply
        // about replacing the file already there.
        f.dialogs.answers = {Answer::no, replace};
        EXPECT_EQ(f.e.commands.saveAs(), replace == Answer::yes);
        ASSERT_EQ(f.dialogs.boxes.size(), 2u);
        EXPECT_EQ(f.dialogs.boxes[1].text, "Файл trap.ch8.gly уже существует. Заменить его?");
        // Three bytes mean that the existing file was left alone.
        EXPECT_EQ(f.files.files["/fonts/trap.ch8.gly"].size(), replace == Answer::yes ? 12289u : 3u);
        EXPECT_EQ(f.e.document.filePath, replace == Answer::yes ? "/fonts/trap.ch8.gly" : oldFile);
    }
}
