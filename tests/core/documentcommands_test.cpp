#include <gtest/gtest.h>

#include <functional>

#include "fakes.h"
#include "formats/fontfile.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const FilterTable fonttypes{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};
const std::string oldfile = "/fonts/old.gly";

// A titled document with unsaved changes: one marked pixel in set 0, lastset 1.
void dirty(Fixture& f, const std::string& file = oldfile)
{
    f.e.lastset = 1;
    f.e.fontdata[0][1][3][3] = 1;
    f.e.refreshall();
    f.e.fontfile = file;
    f.e.changed = true;
}

// A one-set font file with a mark at the same pixel.
std::vector<std::uint8_t> fontwithmark()
{
    std::vector<std::uint8_t> bytes(6145, 0);
    bytes[1 + 64 * 1 + 8 * 3 + 3] = 1;
    return bytes;
}

struct Prompted {
    const char* name;
    const char* title;
    std::function<bool(Editor&)> run;  // true when the command went on past the prompt
};

const Prompted prompted[] = {
    {"New", "Создание нового шрифта", [](Editor& e) { e.filenew(); return !e.changed && e.lastset == 0; }},
    {"Open", "Открытие нового файла", [](Editor& e) { e.fileopen(); return e.fontfile == "/app/other.gly"; }},
    {"Close", "Выход", [](Editor& e) { return !e.closeguard(); }},
};

}  // namespace

TEST(SavePrompt, ACleanDocumentIsNotAsked)
{
    for (const Prompted& p : prompted) {
        SCOPED_TRACE(p.name);
        Fixture f;
        f.files.files["/app/other.gly"] = fontwithmark();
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
            f.files.files["/app/other.gly"] = fontwithmark();
            f.dialogs.answers = {answer};
            f.dialogs.choices = {chosen("/app", {"other.gly"})};
            const bool wenton = p.run(f.e);
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text, "Сохранить изменения?");
            EXPECT_EQ(f.dialogs.boxes[0].title, p.title);
            EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesnocancel);
            EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::none);
            EXPECT_EQ(f.files.writes, 0);
            EXPECT_EQ(wenton, answer == Answer::no);
            if (answer == Answer::cancel) {
                EXPECT_TRUE(f.dialogs.dialogcalls.empty());
                EXPECT_TRUE(f.e.changed);
                EXPECT_EQ(f.e.fontfile, oldfile);
                EXPECT_EQ(f.e.lastset, 1);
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
        f.files.files["/app/other.gly"] = fontwithmark();
        f.dialogs.answers = {Answer::yes};
        f.dialogs.choices = {chosen("/app", {"other.gly"})};
        EXPECT_TRUE(p.run(f.e));
        ASSERT_TRUE(f.files.files.count(oldfile));
        EXPECT_EQ(f.files.files[oldfile].size(), 12289u);
        EXPECT_FALSE(f.e.changed);
    }
}

TEST(SavePrompt, YesWithoutASaveNeverThrowsTheWorkAway)
{
    for (const Prompted& p : prompted) {
        for (const bool writefails : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (writefails ? " write fails" : " save as cancelled"));
            Fixture f;
            f.files.files["/app/other.gly"] = fontwithmark();
            if (writefails) {
                dirty(f);
                f.files.failing.insert(oldfile);
            } else {
                dirty(f, "*");  // the Save As dialog comes first and is cancelled
                f.dialogs.choices = {DialogResult{}};
            }
            f.dialogs.answers = {Answer::yes};
            EXPECT_FALSE(p.run(f.e));
            EXPECT_TRUE(f.e.changed);
            EXPECT_EQ(f.e.lastset, 1);
            EXPECT_EQ(f.e.fontdata[0][1][3][3], 1);
            EXPECT_EQ(f.dialogs.boxes.size(), writefails ? 2u : 1u);
            EXPECT_EQ(f.dialogs.dialogcalls.size(), writefails ? 0u : 1u);  // no open dialog after
        }
    }
}

TEST(DocumentCommands, NewGivesAnUntitledCleanEmptyFontAndKeepsTheClipboard)
{
    Fixture f;
    dirty(f);
    f.e.clipbuf[1][2] = 1;
    f.dialogs.answers = {Answer::no};
    f.e.filenew();
    EXPECT_EQ(f.e.fontfile, "*");
    EXPECT_FALSE(f.e.changed);
    EXPECT_EQ(f.e.lastset, 0);
    EXPECT_EQ(f.e.fontdata[0][1][3][3], 0);
    EXPECT_EQ(f.e.clipbuf[1][2], 1);
}

TEST(DocumentCommands, OpenAsksInTheProgramsFolderAndReadsTheFirstName)
{
    Fixture f;
    f.files.files["/elsewhere/a.gly"] = fontwithmark();
    f.dialogs.choices = {chosen("/elsewhere", {"a.gly", "b.gly"}), chosen("/", {"none.gly"})};
    f.e.fileopen();
    EXPECT_EQ(f.e.fontfile, "/elsewhere/a.gly");
    EXPECT_FALSE(f.e.changed);
    EXPECT_EQ(f.e.fontdata[0][1][3][3], 1);
    f.e.fileopen();  // a rejected file keeps the document and its name
    EXPECT_EQ(f.e.fontfile, "/elsewhere/a.gly");
    ASSERT_EQ(f.dialogs.dialogcalls.size(), 2u);
    for (const DialogCall& call : f.dialogs.dialogcalls) {
        EXPECT_EQ(call.mode, openmode);
        EXPECT_EQ(call.folder, "/app");
        EXPECT_EQ(call.defext, "");
        ASSERT_EQ(call.filters.size(), 2u);
        EXPECT_EQ(call.filters[0].description, fonttypes[0].description);
        EXPECT_EQ(call.filters[0].pattern, fonttypes[0].pattern);
        EXPECT_EQ(call.filters[1].description, fonttypes[1].description);
        EXPECT_EQ(call.filters[1].pattern, fonttypes[1].pattern);
    }
}

TEST(DocumentCommands, CancellingTheOpenDialogKeepsTheDocumentAndItsFile)
{
    Fixture f;
    dirty(f);
    f.dialogs.answers = {Answer::no};
    f.e.fileopen();
    EXPECT_EQ(f.e.fontfile, oldfile);
    EXPECT_TRUE(f.e.changed);
    EXPECT_TRUE(f.e.filesave());
    EXPECT_TRUE(f.files.files.count(oldfile));
}

TEST(DocumentCommands, SaveWritesTheTitledFileAndAsksForANameWhenUntitled)
{
    Fixture f;
    f.e.changed = true;
    EXPECT_FALSE(f.e.filesave());  // untitled: the save dialog, cancelled
    ASSERT_EQ(f.dialogs.dialogcalls.size(), 1u);
    EXPECT_EQ(f.dialogs.dialogcalls[0].mode, savemode);
    EXPECT_EQ(f.dialogs.dialogcalls[0].folder, "/app");
    EXPECT_EQ(f.dialogs.dialogcalls[0].defext, "");
    EXPECT_EQ(f.e.fontfile, "*");
    EXPECT_TRUE(f.e.changed);
    EXPECT_EQ(f.files.writes, 0);

    f.e.fontfile = oldfile;
    EXPECT_TRUE(f.e.filesave());
    EXPECT_FALSE(f.e.changed);
    EXPECT_EQ(f.files.files[oldfile].size(), 6145u);
    EXPECT_EQ(f.dialogs.dialogcalls.size(), 1u);
}

TEST(DocumentCommands, SaveAsAppendsGlyOnlyToANameWithoutADot)
{
    struct Case {
        std::string folder, name, file;
    };
    const Case cases[] = {
        {"/fonts", "demo", "/fonts/demo.gly"},   {"/fonts", "demo.fnt", "/fonts/demo.fnt"},
        {"/fonts", ".demo", "/fonts/.demo"},     {"/fonts", "demo.", "/fonts/demo."},
        {"/my.fonts", "demo", "/my.fonts/demo.gly"}, {"/", "demo", "/demo.gly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fixture f;
        f.e.changed = true;
        f.dialogs.choices = {chosen(c.folder, {c.name})};
        EXPECT_TRUE(f.e.filesaveas());
        EXPECT_EQ(f.e.fontfile, c.file);
        EXPECT_FALSE(f.e.changed);
        EXPECT_TRUE(f.files.files.count(c.file));
        EXPECT_TRUE(f.dialogs.boxes.empty());
    }
}

TEST(DocumentCommands, AFailedSaveAsKeepsTheNewNameAndChanged)
{
    Fixture f;
    dirty(f);
    f.files.failing.insert("/fonts/new.gly");
    f.dialogs.choices = {chosen("/fonts", {"new"})};
    EXPECT_FALSE(f.e.filesaveas());
    EXPECT_EQ(f.e.fontfile, "/fonts/new.gly");
    EXPECT_TRUE(f.e.changed);
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Ошибка при работе с файлом. Файл не сохранён.");
    EXPECT_EQ(f.dialogs.boxes[0].title, "Ошибка");
    EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::ok);
    EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::error);

    f.files.failing.clear();
    EXPECT_TRUE(f.e.filesave());  // the same name once more, without a dialog
    EXPECT_TRUE(f.files.files.count("/fonts/new.gly"));
    EXPECT_EQ(f.dialogs.dialogcalls.size(), 1u);
}

TEST(DocumentCommands, SaveAsAsksBeforeReplacingAFileOfTheExtendedName)
{
    for (const Answer answer : {Answer::yes, Answer::no}) {
        SCOPED_TRACE(answer == Answer::yes ? "yes" : "no");
        Fixture f;
        dirty(f);
        f.files.files["/fonts/demo.gly"] = {1, 2, 3};
        f.dialogs.choices = {chosen("/fonts", {"demo"})};
        f.dialogs.answers = {answer};
        EXPECT_EQ(f.e.filesaveas(), answer == Answer::yes);
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text, "Файл demo.gly уже существует. Заменить его?");
        EXPECT_EQ(f.dialogs.boxes[0].title, "Сохранение");
        EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesno);
        if (answer == Answer::yes) {
            EXPECT_EQ(f.e.fontfile, "/fonts/demo.gly");
            EXPECT_EQ(f.files.files["/fonts/demo.gly"].size(), 12289u);
            EXPECT_FALSE(f.e.changed);
        } else {
            EXPECT_EQ(f.e.fontfile, oldfile);
            EXPECT_EQ(f.files.files["/fonts/demo.gly"], (std::vector<std::uint8_t>{1, 2, 3}));
            EXPECT_TRUE(f.e.changed);
            EXPECT_EQ(f.files.writes, 0);
        }
    }
}

TEST(DocumentCommands, ANameTheDialogConfirmedIsNotAskedAgain)
{
    Fixture f;
    f.files.files["/fonts/demo.gly"] = {1, 2, 3};
    f.dialogs.choices = {chosen("/fonts", {"demo.gly"})};
    EXPECT_TRUE(f.e.filesaveas());
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(f.files.files["/fonts/demo.gly"].size(), 6145u);
}

TEST(DocumentCommands, StateTable)
{
    struct Case {
        const char* event;
        bool titled, dirty;
        std::function<void(Fixture&)> run;
        std::string file;  // afterwards
        bool changed;
    };
    const auto opens = [](Fixture& f) {
        f.files.files["/app/x.gly"] = fontwithmark();
        f.dialogs.answers = {Answer::no};
        f.dialogs.choices = {chosen("/app", {"x.gly"})};
        f.e.fileopen();
    };
    const Case cases[] = {
        {"store", true, false, [](Fixture& f) { f.e.storechar(); }, oldfile, true},
        {"new", true, true, [](Fixture& f) { f.dialogs.answers = {Answer::no}; f.e.filenew(); }, "*", false},
        {"open", false, true, opens, "/app/x.gly", false},
        {"open cancelled at the prompt", true, true,
         [](Fixture& f) { f.dialogs.answers = {Answer::cancel}; f.e.fileopen(); }, oldfile, true},
        {"open cancelled in the dialog", true, true,
         [](Fixture& f) { f.dialogs.answers = {Answer::no}; f.e.fileopen(); }, oldfile, true},
        {"save", true, true, [](Fixture& f) { f.e.filesave(); }, oldfile, false},
        {"save fails", true, true, [](Fixture& f) { f.files.failing.insert(oldfile); f.e.filesave(); }, oldfile, true},
        {"save untitled", false, true,
         [](Fixture& f) { f.dialogs.choices = {chosen("/a", {"b"})}; f.e.filesave(); }, "/a/b.gly", false},
        {"save as", true, true,
         [](Fixture& f) { f.dialogs.choices = {chosen("/a", {"b.gly"})}; f.e.filesaveas(); }, "/a/b.gly", false},
        {"save as fails", true, true,
         [](Fixture& f) {
             f.files.failing.insert("/a/b.gly");
             f.dialogs.choices = {chosen("/a", {"b.gly"})};
             f.e.filesaveas();
         },
         "/a/b.gly", true},
        {"save as cancelled", false, true, [](Fixture& f) { f.e.filesaveas(); }, "*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Fixture f;
        f.e.fontfile = c.titled ? oldfile : "*";
        f.e.changed = c.dirty;
        c.run(f);
        EXPECT_EQ(f.e.fontfile, c.file);
        EXPECT_EQ(f.e.changed, c.changed);
    }
}
