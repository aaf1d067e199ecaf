#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/recentfiles.h"
#include "fakes.h"
#include "formats/glyfile.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Paths = std::vector<std::string>;

std::string path(int n) { return "/fonts/f" + std::to_string(n) + ".gly"; }

// The paths 1..n, the last added first.
Paths added(RecentFiles& recent, int n)
{
    for (int i = 1; i <= n; ++i)
        recent.add(path(i));
    return recent.paths();
}

const std::vector<std::uint8_t> oneSetFont = encodeFontFile(Font{});

}  // namespace

TEST(RecentFiles, TheLastAddedComesFirstEachPathOnceAndTenAtMost)
{
    MemSettings settings;
    RecentFiles recent(settings);
    EXPECT_TRUE(recent.paths().empty());

    recent.add(path(1));
    recent.add(path(2));
    recent.add(path(3));
    EXPECT_EQ(recent.paths(), (Paths{path(3), path(2), path(1)}));
    // Again: it moves to the front and leaves its old place.
    recent.add(path(1));
    EXPECT_EQ(recent.paths(), (Paths{path(1), path(3), path(2)}));
    recent.add(path(1));
    EXPECT_EQ(recent.paths(), (Paths{path(1), path(3), path(2)}));

    MemSettings full;
    RecentFiles ten(full);
    const Paths first = added(ten, 10);
    ASSERT_EQ(first.size(), 10u);
    ten.add(path(11));
    ASSERT_EQ(ten.paths().size(), 10u);
    EXPECT_EQ(ten.paths().front(), path(11));
    EXPECT_EQ(ten.paths().back(), path(2));  // the oldest went
    // A path already there does not push another out.
    ten.add(path(5));
    EXPECT_EQ(ten.paths().size(), 10u);
    EXPECT_EQ(ten.paths().back(), path(2));
    EXPECT_EQ(full.lists[RecentFiles::settingsKey], ten.paths());
}

TEST(RecentFiles, RemoveDropsThePathAndKeepsTheOrder)
{
    MemSettings settings;
    RecentFiles recent(settings);
    added(recent, 3);
    recent.remove(path(2));
    EXPECT_EQ(recent.paths(), (Paths{path(3), path(1)}));
    recent.remove("/fonts/never.gly");
    EXPECT_EQ(recent.paths(), (Paths{path(3), path(1)}));
    recent.remove(path(3));
    recent.remove(path(1));
    EXPECT_TRUE(recent.paths().empty());
    EXPECT_EQ(settings.lists[RecentFiles::settingsKey], Paths{});
}

// What a person or another version left in the settings is read by the same rules.
TEST(RecentFiles, AStoredListIsReadWithoutEmptyEntriesRepeatsOrMoreThanTen)
{
    MemSettings settings;
    Paths stored{"", path(1), path(2), path(1), ""};
    for (int i = 3; i <= 12; ++i)
        stored.push_back(path(i));
    settings.lists[RecentFiles::settingsKey] = stored;
    RecentFiles recent(settings);
    Paths expected;
    for (int i = 1; i <= 10; ++i)
        expected.push_back(path(i));
    EXPECT_EQ(recent.paths(), expected);
}

// Another window of the program adds to the same stored list: a change keeps its entries,
// and reloading shows them.
TEST(RecentFiles, AChangeKeepsWhatAnotherWindowStoredMeanwhile)
{
    MemSettings settings;
    RecentFiles here(settings);
    RecentFiles there(settings);
    here.add(path(1));
    there.add(path(2));
    EXPECT_EQ(here.paths(), Paths{path(1)});
    here.add(path(3));
    EXPECT_EQ(here.paths(), (Paths{path(3), path(2), path(1)}));
    there.reload();
    EXPECT_EQ(there.paths(), (Paths{path(3), path(2), path(1)}));
}

TEST(RecentFiles, UnreadableSettingsLeaveTheListInMemory)
{
    MemSettings settings;
    settings.lists[RecentFiles::settingsKey] = {path(9)};
    settings.unreadable.insert(RecentFiles::settingsKey);
    RecentFiles recent(settings);
    EXPECT_TRUE(recent.paths().empty());
    recent.add(path(1));
    recent.add(path(2));
    EXPECT_EQ(recent.paths(), (Paths{path(2), path(1)}));
    recent.reload();
    EXPECT_EQ(recent.paths(), (Paths{path(2), path(1)}));
    recent.remove(path(2));
    EXPECT_EQ(recent.paths(), Paths{path(1)});
}

// A settings file that reads but cannot be written (read-only, say) would give back the list
// without the last change.
TEST(RecentFiles, SettingsThatCannotBeWrittenLeaveTheListInMemory)
{
    MemSettings settings;
    settings.lists[RecentFiles::settingsKey] = {path(9)};
    settings.unwritable.insert(RecentFiles::settingsKey);
    RecentFiles recent(settings);
    EXPECT_EQ(recent.paths(), Paths{path(9)});
    recent.add(path(1));
    recent.add(path(2));
    EXPECT_EQ(recent.paths(), (Paths{path(2), path(1), path(9)}));
    recent.reload();
    recent.remove(path(9));
    EXPECT_EQ(recent.paths(), (Paths{path(2), path(1)}));
    EXPECT_EQ(settings.lists[RecentFiles::settingsKey], Paths{path(9)});
}

TEST(RecentFiles, TheListenerIsToldOfEveryChangeAndOnlyThen)
{
    MemSettings settings;
    RecentFiles recent(settings);
    int told = 0;
    recent.setListener([&] { ++told; });
    recent.add(path(1));
    EXPECT_EQ(told, 1);
    recent.add(path(1));  // first already
    recent.remove(path(7));
    recent.reload();
    EXPECT_EQ(told, 1);
    recent.add(path(2));
    recent.remove(path(1));
    EXPECT_EQ(told, 3);
    settings.lists[RecentFiles::settingsKey] = {path(5)};
    recent.reload();
    EXPECT_EQ(told, 4);
    EXPECT_EQ(recent.paths(), Paths{path(5)});
}

namespace {

struct Listed {
    const char* name;
    std::function<void(Fixture&)> run;
    Paths expected;  // the recent files afterwards, with /fonts/a.gly listed before
};

// The fonts opened or saved: a .gly the document then belongs to. Imported files and exports
// do not belong to it, and what failed or was cancelled changes nothing.
const Listed listings[] = {
    {"Open", [](Fixture& f) { f.dialogs.choices = {chosen("/fonts", {"b.gly"})}; f.e.commands.openFont(); },
     {"/fonts/b.gly", "/fonts/a.gly"}},
    {"OpenOfNoFont", [](Fixture& f) { f.dialogs.choices = {chosen("/fonts", {"raw.ch8"})}; f.e.commands.openFont(); },
     {"/fonts/a.gly"}},
    {"OpenCancelled", [](Fixture& f) { f.e.commands.openFont(); }, {"/fonts/a.gly"}},
    {"NamedAtStart", [](Fixture& f) { f.e.commands.openFile("/fonts/b.gly"); }, {"/fonts/b.gly", "/fonts/a.gly"}},
    {"Dropped", [](Fixture& f) { f.e.commands.openDroppedFile("/fonts/b.gly"); }, {"/fonts/b.gly", "/fonts/a.gly"}},
    {"ImportedAtStart", [](Fixture& f) { f.e.commands.openFile("/fonts/raw.ch8"); }, {"/fonts/a.gly"}},
    {"Imported",
     [](Fixture& f) {
         f.dialogs.choices = {chosen("/fonts", {"raw.ch8"})};
         f.e.commands.importFont();
     },
     {"/fonts/a.gly"}},
    {"SaveAs", [](Fixture& f) { f.dialogs.choices = {chosen("/fonts", {"new.gly"})}; f.e.commands.saveAs(); },
     {"/fonts/new.gly", "/fonts/a.gly"}},
    {"SaveAsCancelled", [](Fixture& f) { f.e.commands.saveAs(); }, {"/fonts/a.gly"}},
    {"SaveAsFailed",
     [](Fixture& f) {
         f.files.failing.insert("/fonts/new.gly");
         f.dialogs.choices = {chosen("/fonts", {"new.gly"})};
         f.e.commands.saveAs();
     },
     {"/fonts/a.gly"}},
    {"SaveOfAFileOpenedEarlier",
     [](Fixture& f) {
         f.e.commands.openFile("/fonts/b.gly");
         f.e.recentFiles.add("/fonts/c.gly");
         f.e.commands.save();
     },
     {"/fonts/b.gly", "/fonts/c.gly", "/fonts/a.gly"}},
    {"ExportedAsAFontFile",
     [](Fixture& f) {
         f.dialogs.choices = {chosen("/fonts", {"copy.gly"})};
         f.e.commands.exportFont();
     },
     {"/fonts/a.gly"}},
};

}  // namespace

TEST(RecentFiles, TheCommandsListEveryFontOpenedOrSaved)
{
    for (const Listed& c : listings) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.files.files["/fonts/b.gly"] = oneSetFont;
        f.files.files["/fonts/raw.ch8"] = std::vector<std::uint8_t>(768, 0);
        f.e.recentFiles.add("/fonts/a.gly");
        c.run(f);
        EXPECT_EQ(f.e.recentFiles.paths(), c.expected);
        EXPECT_EQ(f.settings.lists[RecentFiles::settingsKey], c.expected);
    }
}

TEST(RecentFiles, ARecentFontOpensAsOpenOpensItAndComesFirst)
{
    Fixture f;
    f.files.files["/fonts/b.gly"] = oneSetFont;
    f.e.recentFiles.add("/fonts/b.gly");
    f.e.recentFiles.add("/fonts/a.gly");
    makeUnsaved(f.e);

    // The save question first: Cancel keeps the font and the list.
    f.e.commands.openRecentFile("/fonts/b.gly");
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Сохранить изменения?");
    EXPECT_EQ(f.dialogs.boxes[0].title, "Открытие нового файла");
    EXPECT_EQ(f.e.document.filePath, std::nullopt);
    EXPECT_EQ(f.e.recentFiles.paths(), (Paths{"/fonts/a.gly", "/fonts/b.gly"}));

    f.dialogs.answers = {Answer::no};
    f.e.commands.openRecentFile("/fonts/b.gly");
    EXPECT_EQ(f.e.document.filePath, "/fonts/b.gly");
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.e.recentFiles.paths(), (Paths{"/fonts/b.gly", "/fonts/a.gly"}));
    // Its folder is where the next dialog starts once the font has no file.
    f.e.commands.newFont();
    f.e.commands.importFont();
    EXPECT_EQ(f.dialogs.fileDialogCalls.back().folder, "/fonts");
}

// Before any question: the unsaved work stays, and nothing else of the list changes.
TEST(RecentFiles, AFontNoLongerThereIsDroppedFromTheListWithAMessage)
{
    Fixture f;
    f.e.recentFiles.add("/fonts/gone.gly");
    f.e.recentFiles.add("/fonts/a.gly");
    makeUnsaved(f.e);
    f.e.commands.openRecentFile("/fonts/gone.gly");

    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Файл «gone.gly» не найден. Он убран из списка последних файлов.");
    EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::ok);
    EXPECT_EQ(f.dialogs.boxes[0].title, "Последние файлы");
    EXPECT_EQ(f.e.recentFiles.paths(), Paths{"/fonts/a.gly"});
    EXPECT_EQ(f.settings.lists[RecentFiles::settingsKey], Paths{"/fonts/a.gly"});
    EXPECT_TRUE(f.e.session.hasUnsavedWork());
}

// A font there but not readable as one stays listed: the reason is told, and the file may
// be mended.
TEST(RecentFiles, AFileThereThatDoesNotOpenStaysListed)
{
    Fixture f;
    f.files.files["/fonts/broken.gly"] = {1, 2, 3};
    f.e.recentFiles.add("/fonts/broken.gly");
    f.e.commands.openRecentFile("/fonts/broken.gly");
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Файл «broken.gly» не является файлом шрифта Rastrel. Шрифт не открыт.");
    EXPECT_EQ(f.e.recentFiles.paths(), Paths{"/fonts/broken.gly"});
}
