/*
 * Checks the file name that save dialogs propose after a font has been created, opened, imported
 * or saved. Each case brings a new fixture into some state, then runs three save commands on it
 * and compares the name recorded by the fake dialogs. Those dialogs are cancelled, so one fixture
 * can serve all three commands in turn. A second test checks that open dialogs propose no name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fontFile() { return Bytes(6145, 0); }
// 768 bytes make one whole set, enough for an import to succeed.
Bytes rawSet() { return Bytes(768, 0); }

// The name the command's save dialog proposed; the dialog is cancelled.
std::string proposedBy(Fixture& f, const std::function<void(Fixture&)>& command)
{
    // Calls are counted from here because building the state may already have opened file dialogs,
    // as openFont does.
    const std::size_t before = f.dialogs.fileDialogCalls.size();
    command(f);
    EXPECT_EQ(f.dialogs.fileDialogCalls.size(), before + 1);
    // EXPECT_EQ records a failure but does not stop the function, so this return keeps back() from
    // reading an empty list or an older call.
    if (f.dialogs.fileDialogCalls.size() != before + 1)
        return "(no dialog)";
    const DialogCall& call = f.dialogs.fileDialogCalls.back();
    EXPECT_EQ(call.mode, FileDialogMode::save);
    return call.proposedName;
}

void saveAs(Fixture& f) { f.e.commands.saveAs(); }
void exportTape(Fixture& f)
{
    // The tape dialog comes before the file dialog, so its acceptance has to be set up before the
    // command runs.
    f.dialogs.acceptTapeDialog();
    f.e.commands.exportTape();
}
void exportFont(Fixture& f) { f.e.commands.exportFont(); }

}  // namespace

// Save As proposed no name at all; every save dialog now proposes the font's name, with the
// extension of what it writes.
TEST(ProposedName, EverySaveDialogProposesTheFontsNameWithItsExtension)
{
    const struct {
        const char* what;
        // Brings a new fixture into the state under test; it must queue its dialog choices before
        // the command that uses them.
        std::function<void(Fixture&)> become;
        const char* saveAs;
        const char* tape;
        const char* exported;  // the dialog starts with the first type, CH8
    } cases[] = {
        {"a new font", [](Fixture&) {}, "", "", ""},
        {"opened", [](Fixture& f) {
             f.files.files["/fonts/Мой шрифт.gly"] = fontFile();
             f.dialogs.choices = {chosen("/fonts", {"Мой шрифт.gly"})};
             f.e.commands.openFont();
         }, "Мой шрифт.gly", "Мой шрифт.tap", "Мой шрифт.ch8"},
        {"opened from the command line, dots in the name", [](Fixture& f) {
             // Only the last extension is replaced: "v1.2.gly" becomes "v1.2.tap", not "v1.tap".
             f.files.files["/fonts/v1.2.gly"] = fontFile();
             f.e.commands.openFile("/fonts/v1.2.gly");
         }, "v1.2.gly", "v1.2.tap", "v1.2.ch8"},
        {"opened under another extension", [](Fixture& f) {
             // Save As keeps the extension the font was opened with, while the exports replace it.
             f.files.files["/fonts/old.fnt"] = fontFile();
             f.dialogs.choices = {chosen("/fonts", {"old.fnt"})};
             f.e.commands.openFont();
         }, "old.fnt", "old.tap", "old.ch8"},
        {"a name that starts with a dot", [](Fixture& f) {
             // A leading dot does not begin an extension, so ".hidden" stays whole and the exports
             // append theirs to it.
             f.files.files["/fonts/.hidden"] = fontFile();
             f.dialogs.choices = {chosen("/fonts", {".hidden"})};
             f.e.commands.openFont();
         }, ".hidden", ".hidden.tap", ".hidden.ch8"},
        {"imported", [](Fixture& f) {
             // An imported file is not itself the font's file, so Save As proposes its base name
             // with .gly instead of .ch8.
             f.files.files["/in/game.ch8"] = rawSet();
             f.dialogs.choices = {chosen("/in", {"game.ch8"})};
             f.e.commands.importFont();
         }, "game.gly", "game.tap", "game.ch8"},
        {"imported from the command line", [](Fixture& f) {
             f.files.files["/in/system.bin"] = rawSet();
             f.e.commands.openFile("/in/system.bin");
         }, "system.gly", "system.tap", "system.ch8"},
        {"an import that failed leaves the name", [](Fixture& f) {
             f.files.files["/in/game.ch8"] = rawSet();
             f.e.commands.openFile("/in/game.ch8");
             // Five bytes are no whole set, so this import fails and the name from game.ch8 has to
             // survive.
             f.files.files["/in/bad.ch8"] = Bytes(5, 0);
             f.e.commands.openFile("/in/bad.ch8");
         }, "game.gly", "game.tap", "game.ch8"},
        {"imported, then a new font", [](Fixture& f) {
             f.files.files["/in/game.ch8"] = rawSet();
             f.e.commands.openFile("/in/game.ch8");
             f.e.commands.newFont();
         }, "", "", ""},
        {"imported, then saved", [](Fixture& f) {
             f.files.files["/in/game.ch8"] = rawSet();
             f.e.commands.openFile("/in/game.ch8");
             // The name is chosen without an extension, yet later proposals show "edited.gly", so
             // saving adds it.
             f.dialogs.choices = {chosen("/fonts", {"edited"})};
             f.e.commands.saveAs();
         }, "edited.gly", "edited.tap", "edited.ch8"},
        {"opened, then imported", [](Fixture& f) {
             f.files.files["/fonts/a.gly"] = fontFile();
             f.e.commands.openFile("/fonts/a.gly");
             f.files.files["/in/game.ch8"] = rawSet();
             f.e.commands.openFile("/in/game.ch8");
         }, "game.gly", "game.tap", "game.ch8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        c.become(f);
        // The setup may have shown messages, such as the failed import's, and left choices unused.
        // Clearing both makes the following dialogs cancel and lets the last check see only boxes
        // shown by the three save commands.
        f.dialogs.boxes.clear();
        f.dialogs.choices.clear();
        EXPECT_EQ(proposedBy(f, saveAs), c.saveAs);
        EXPECT_EQ(proposedBy(f, exportTape), c.tape);
        EXPECT_EQ(proposedBy(f, exportFont), c.exported);
        EXPECT_TRUE(f.dialogs.boxes.empty());
    }
}

// Only the save dialogs propose a name.
TEST(ProposedName, OpenDialogsProposeNone)
{
    Fixture f;
    f.files.files["/fonts/a.gly"] = fontFile();
    f.e.commands.openFile("/fonts/a.gly");
    f.e.commands.openFont();
    f.e.commands.importFont();
    // With no choices queued all three dialogs are cancelled; openFile takes a path and opens
    // none, which is why exactly three calls are expected.
    f.e.commands.addSetsFromFile();
    ASSERT_EQ(f.dialogs.fileDialogCalls.size(), 3u);
    for (const DialogCall& call : f.dialogs.fileDialogCalls) {
        EXPECT_EQ(call.mode, FileDialogMode::open);
        EXPECT_EQ(call.proposedName, "");
    }
}
