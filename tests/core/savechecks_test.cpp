/*
 * Runs the saving commands against files in memory and dialogs with prepared choices and answers,
 * then looks at what was asked, what was written and which file the document belongs to. A typical
 * test opens a font with unsaved work, changes the file as another program would, queues the
 * answers and gives the command. The answers have to be queued first, since the command takes them
 * while it runs. Message boxes add up until they are cleared, so they are cleared before those of
 * the next command are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes.h"
#include "formats/glyfile.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string fontFile = "/fonts/old.gly";
const std::string changedQuestion = "Файл изменён другой программой. Перезаписать его?";

// A font file of the given number of sets, each pixel the fill, and extra bytes after it.
Bytes fontBytes(int sets, std::uint8_t fill, std::size_t extra = 0)
{
    // Byte 0 holds the number of sets less one, so two sets are stored as 1. It is set after the
    // fill, which covers the whole buffer, the extra bytes included.
    Bytes bytes(fontFileBytes(sets) + extra, fill);
    bytes[0] = static_cast<std::uint8_t>(sets - 1);
    return bytes;
}

// The font file opened through Open, with unsaved work in it.
void openWithWork(Fixture& f, const Bytes& bytes = fontBytes(2, 0))
{
    // Stored directly in the map and not through writeFile, so the write counter is still 0 when
    // the test takes over.
    f.files.files[fontFile] = bytes;
    f.dialogs.choices = {chosen("/fonts", {"old.gly"})};
    f.e.commands.openFont();
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(f.e.document.filePath, fontFile);
    makeUnsaved(f.e);
    f.dialogs.boxes.clear();
}

bool holdsTheDocument(Fixture& f, const std::string& path)
{
    // The count comes first because operator[] would add an empty entry for a missing path.
    return f.files.files.count(path) && f.files.files[path] == encodeFontFile(f.e.document.font);
}

}  // namespace

// A failed Save As once renamed the document, so the title and every later Save went to the
// name that could not be written.
TEST(SaveChecks, EveryFailedSaveAsKeepsTheNameAndSaveThenWritesTheOldFile)
{
    struct Case {
        const char* how;
        std::function<void(Fixture&)> prepare;
    };
    // Nothing queued for the file dialog stands for a cancelled one. A .ch8 name leads to a
    // question about exporting instead; even Yes there leaves the document with its old file, so
    // saveAs returns false in that case too.
    const Case cases[] = {
        {"cancelled dialog", [](Fixture&) {}},
        {"replacing refused",
         [](Fixture& f) {
             // The name is given without its ending, and the three bytes put at new.gly make it an
             // existing file, so the program asks before replacing it.
             f.files.files["/fonts/new.gly"] = {1, 2, 3};
             f.dialogs.choices = {chosen("/fonts", {"new"})};
             f.dialogs.answers = {Answer::no};
         }},
        {"failed write",
         [](Fixture& f) {
             f.files.failing.insert("/fonts/new.gly");
             f.dialogs.choices = {chosen("/fonts", {"new.gly"})};
         }},
        {"exported instead",
         [](Fixture& f) {
             f.dialogs.choices = {chosen("/fonts", {"new.ch8"})};
             f.dialogs.answers = {Answer::yes};
         }},
        {"cancelled at the export question",
         [](Fixture& f) {
             f.dialogs.choices = {chosen("/fonts", {"new.ch8"})};
             f.dialogs.answers = {Answer::cancel};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Fixture f;
        openWithWork(f);
        c.prepare(f);
        EXPECT_FALSE(f.e.commands.saveAs());
        EXPECT_EQ(f.e.document.filePath, fontFile);
        EXPECT_EQ(f.view.shownFile, fontFile);
        EXPECT_TRUE(f.e.document.modified);
        // The refused case put three bytes there itself, so only a larger file would show that a
        // font was written.
        EXPECT_FALSE(f.files.files.count("/fonts/new.gly") && f.files.files["/fonts/new.gly"].size() > 3);

        f.dialogs.boxes.clear();
        EXPECT_TRUE(f.e.commands.save());
        EXPECT_TRUE(holdsTheDocument(f, fontFile));
        EXPECT_TRUE(f.dialogs.boxes.empty());
        EXPECT_EQ(f.dialogs.fileDialogCalls.size(), 2u);  // Open's and Save As's: none for Save
        EXPECT_FALSE(f.e.document.modified);
    }
}

// Two windows on one file: the later save silently dropped what the other had saved.
TEST(SaveChecks, AFileAnotherProgramWroteIsOverwrittenOnlyAfterYes)
{
    struct Case {
        const char* change;
        std::function<void(MemFiles&)> run;
    };
    // When the same bytes are written again only the stamp can show it, and when the map entry is
    // assigned only the content can. Together the cases require a save to compare both with what
    // was opened.
    const Case cases[] = {
        {"another font written", [](MemFiles& m) { m.writeFile(fontFile, fontBytes(3, 1)); }},
        {"the same bytes written again", [](MemFiles& m) { m.writeFile(fontFile, fontBytes(2, 0)); }},
        {"rewritten in place, same size and stamp",
         [](MemFiles& m) { m.files[fontFile] = fontBytes(2, 1); }},  // only the bytes tell
        {"bytes appended", [](MemFiles& m) { m.writeFile(fontFile, fontBytes(2, 0, 10)); }},
    };
    for (const Case& c : cases) {
        for (const Answer answer : {Answer::no, Answer::yes}) {
            SCOPED_TRACE(std::string(c.change) + (answer == Answer::yes ? ", yes" : ", no"));
            Fixture f;
            openWithWork(f);
            c.run(f.files);
            const Bytes theirs = f.files.files[fontFile];
            // Taken after the other program's change, so that a difference can only come from the
            // save under test.
            const int writes = f.files.writes;
            f.dialogs.answers = {answer};
            EXPECT_EQ(f.e.commands.save(), answer == Answer::yes);
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text, changedQuestion);
            EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesNo);
            EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::none);
            if (answer == Answer::no) {
                EXPECT_EQ(f.files.writes, writes);
                EXPECT_EQ(f.files.files[fontFile], theirs);
                EXPECT_TRUE(f.e.document.modified);
            } else {
                EXPECT_TRUE(holdsTheDocument(f, fontFile));
                EXPECT_FALSE(f.e.document.modified);
            }
        }
    }
}

TEST(SaveChecks, AFileDeletedMeanwhileIsWrittenWithoutAQuestion)
{
    Fixture f;
    openWithWork(f);
    f.files.files.erase(fontFile);
    EXPECT_TRUE(f.e.commands.save());
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_TRUE(holdsTheDocument(f, fontFile));
}

// No at the question keeps the work: the exit question that saved does not go on.
TEST(SaveChecks, NoAtTheQuestionKeepsTheProgramOpenWithTheWork)
{
    Fixture f;
    openWithWork(f);
    f.files.writeFile(fontFile, fontBytes(1, 1));
    // Yes makes the exit question save, that save meets the changed file and gets No, and its
    // failure is what stops mayClose.
    f.dialogs.answers = {Answer::yes, Answer::no};  // save the changes; do not overwrite
    EXPECT_FALSE(f.e.commands.mayClose());
    ASSERT_EQ(f.dialogs.boxes.size(), 2u);
    EXPECT_EQ(f.dialogs.boxes[1].text, changedQuestion);
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_EQ(f.files.files[fontFile], fontBytes(1, 1));
}

// What this program wrote itself is never taken for another program's: the stamp is taken
// again after every save, and after an export over the document's own file.
TEST(SaveChecks, TheProgramsOwnWritesAreNotAskedAbout)
{
    struct Case {
        const char* write;
        std::function<void(Fixture&)> run;
        // The file the document belongs to after the command: Save As moves it to the new name,
        // while an export leaves it where it was even when it writes over that file.
        std::string fileAfter;
    };
    const Case cases[] = {
        {"save", [](Fixture& f) { EXPECT_TRUE(f.e.commands.save()); }, fontFile},
        {"save after yes",
         [](Fixture& f) {
             f.files.writeFile(fontFile, fontBytes(1, 1));
             f.dialogs.answers = {Answer::yes};
             EXPECT_TRUE(f.e.commands.save());
         },
         fontFile},
        {"save as to another name",
         [](Fixture& f) {
             f.dialogs.choices = {chosen("/fonts", {"copy.gly"})};
             EXPECT_TRUE(f.e.commands.saveAs());
         },
         "/fonts/copy.gly"},
        {"export of a .gly over the document's file",
         [](Fixture& f) {
             f.dialogs.choices = {chosen("/fonts", {"old.gly"})};
             f.e.commands.exportFont();
         },
         fontFile},
        {"tape export over the document's file",
         [](Fixture& f) {
             // Accepts the tape dialog with the address it offered and a name. What lands in
             // old.gly then is a tape export and not the font, yet it still counts as the
             // program's own write.
             f.dialogs.tapeDialog = [](const TapeParameters& t) { return TapeParameters{t.address, "font", true}; };
             f.dialogs.choices = {chosen("/fonts", {"old.gly"})};
             f.e.commands.exportTape();
         },
         fontFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        Fixture f;
        openWithWork(f);
        c.run(f);
        // The case that saves after Yes has shown its question by now; from here on, boxes count
        // for the second save only.
        f.dialogs.boxes.clear();
        makeUnsaved(f.e);
        EXPECT_TRUE(f.e.commands.save());
        EXPECT_TRUE(f.dialogs.boxes.empty());
        EXPECT_EQ(f.e.document.filePath, c.fileAfter);
        EXPECT_TRUE(holdsTheDocument(f, c.fileAfter));

        // and another program's write after them is.
        f.files.writeFile(c.fileAfter, fontBytes(1, 1));
        // The same document must now notice a foreign write, which shows that the stamp was
        // renewed and not that the checking had stopped.
        makeUnsaved(f.e);
        f.dialogs.answers = {Answer::no};
        EXPECT_FALSE(f.e.commands.save());
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text, changedQuestion);
    }
}

// Save As onto the document's own file is a save over it; onto another existing file it is not.
TEST(SaveChecks, SaveAsAsksOnlyWhenTheNameIsTheDocumentsOwnFile)
{
    for (const std::string name : {"old.gly", "other.gly"}) {
        SCOPED_TRACE(name);
        Fixture f;
        f.files.files["/fonts/other.gly"] = fontBytes(1, 1);
        openWithWork(f);
        f.files.writeFile(fontFile, fontBytes(1, 1));  // another program
        const int writes = f.files.writes;
        f.dialogs.choices = {chosen("/fonts", {name})};
        // Queued for both names but only used for old.gly. A full name picked in the dialog is not
        // asked about again by the program, so other.gly is replaced at once.
        f.dialogs.answers = {Answer::no};
        const bool own = name == "old.gly";
        EXPECT_EQ(f.e.commands.saveAs(), !own);
        if (own) {
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text, changedQuestion);
            EXPECT_EQ(f.files.writes, writes);
            EXPECT_TRUE(f.e.document.modified);
        } else {
            EXPECT_TRUE(f.dialogs.boxes.empty());
            EXPECT_TRUE(holdsTheDocument(f, "/fonts/other.gly"));
        }
        EXPECT_EQ(f.e.document.filePath, "/fonts/" + (own ? std::string("old.gly") : name));
    }
}

// A file with data after the font opened without a word, and the next save cut it off.
TEST(SaveChecks, BytesAfterTheFontAreToldOfWhenOpenedWithTheirRealCount)
{
    struct Case {
        int sets;
        std::size_t extra;
        const char* count;  // none: no message
    };
    // The counts cover the Russian plural: here a last digit of 2 or 4 takes "байта", as in 22 and
    // 6144, and the others take "байт", as in 5, 11, 21 and 6145.
    const Case cases[] = {
        {1, 0, nullptr},          {1, 1, "1 байт"},     {1, 2, "2 байта"},   {1, 4, "4 байта"},
        {1, 5, "5 байт"},         {2, 11, "11 байт"},   {2, 21, "21 байт"},  {2, 22, "22 байта"},
        {1, 6144, "6144 байта"},  {63, 6145, "6145 байт"},
        {64, 0, nullptr},
        {64, 1001, "1001 байт"},  // beyond what is read: the count comes from the file's size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sets) + " sets, " + std::to_string(c.extra) + " more");
        // The message must not depend on the way in, whether a path is handed to openFile or
        // picked in the dialog.
        for (const bool fromOutside : {false, true}) {
            Fixture f;
            f.files.files[fontFile] = fontBytes(c.sets, 0, c.extra);
            if (fromOutside) {
                EXPECT_TRUE(f.e.commands.openFile(fontFile));
            } else {
                f.dialogs.choices = {chosen("/fonts", {"old.gly"})};
                f.e.commands.openFont();
            }
            EXPECT_EQ(f.e.document.filePath, fontFile);
            EXPECT_EQ(f.e.document.font.setCount(), c.sets);
            if (!c.count) {
                EXPECT_TRUE(f.dialogs.boxes.empty());
                continue;
            }
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text,
                      "В файле после шрифта ещё " + std::string(c.count) + "; при сохранении они будут потеряны.");
            EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::ok);
            EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::none);
            EXPECT_FALSE(f.dialogs.boxes[0].title.empty());
        }
    }
}

TEST(SaveChecks, TheFirstSaveOverAFileWithBytesAfterTheFontAsksAndLaterSavesDoNot)
{
    Fixture f;
    openWithWork(f, fontBytes(2, 0, 500));
    const Bytes original = f.files.files[fontFile];
    const std::string question =
        "В файле «old.gly» после шрифта ещё 500 байт; при сохранении они будут потеряны. Сохранить шрифт?";

    for (int attempt = 0; attempt < 2; ++attempt) {  // No writes nothing, and asks again next time
        // Only a save that went through may end the question, so the second round must look
        // exactly like the first.
        f.dialogs.answers = {Answer::no};
        EXPECT_FALSE(f.e.commands.save());
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text, question);
        EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesNo);
        EXPECT_EQ(f.files.writes, 0);
        EXPECT_EQ(f.files.files[fontFile], original);
        EXPECT_TRUE(f.e.document.modified);
        f.dialogs.boxes.clear();
    }

    f.dialogs.answers = {Answer::yes};
    EXPECT_TRUE(f.e.commands.save());
    EXPECT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(holdsTheDocument(f, fontFile));

    // The save wrote the font alone, so the file has no bytes after it any more and nothing is
    // left to ask about.
    f.dialogs.boxes.clear();
    makeUnsaved(f.e);
    EXPECT_TRUE(f.e.commands.save());
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_TRUE(holdsTheDocument(f, fontFile));
}

// Yes to overwriting another program's file already gives up all it holds.
TEST(SaveChecks, AChangedFileWithBytesAfterTheFontIsAskedAboutOnce)
{
    Fixture f;
    // The file has 7 bytes after the font when opened and 9 after the foreign write, so both
    // questions would fit. One answer is queued, and the question about the change takes it.
    openWithWork(f, fontBytes(1, 0, 7));
    f.files.writeFile(fontFile, fontBytes(1, 1, 9));
    f.dialogs.answers = {Answer::yes};
    EXPECT_TRUE(f.e.commands.save());
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, changedQuestion);
    EXPECT_TRUE(holdsTheDocument(f, fontFile));
}
