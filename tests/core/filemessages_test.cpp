/*
 * Provokes a file fault in each command that reads or writes a file and checks that the single
 * error box names that file. Each table row pairs a path and a kind of fault with a command and
 * the expected beginning of the message. The loop plants the fault in the fake file system first
 * and then runs the command, which meets it at that path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The first two are refusals by the file system; with notAFont the file reads well but its
// contents make no sense as a font or tape.
enum class Fault { fails, notRegular, notAFont };

// Follows the quoted file name directly, which is why it begins with a space and a dash.
const std::string notRegularText =
    " — это не обычный файл, а устройство, канал, сокет или папка: программа не читает и не записывает такие.";

}  // namespace

// "Не удалось прочитать файл." did not say which: every message about a file that could not
// be read or written names it, the rest of the message as it was.
TEST(FileMessages, NameTheFileThatCouldNotBeReadOrWritten)
{
    const struct {
        const char* what;
        std::string path;
        Fault fault;
        std::function<void(Fixture&)> command;
        std::string message;  // the start of it, where another sentence may follow
    } cases[] = {
        {"save", "/fonts/Мой шрифт.gly", Fault::fails, [](Fixture& f) { f.e.commands.save(); },
         "Ошибка при работе с файлом «Мой шрифт.gly». Файл не сохранён."},
        {"save", "/fonts/Мой шрифт.gly", Fault::notRegular, [](Fixture& f) { f.e.commands.save(); },
         "«Мой шрифт.gly»" + notRegularText + " Файл не сохранён."},
        {"save as", "/fonts/new.gly", Fault::fails, [](Fixture& f) {
             // The chosen name has no extension, while the fault waits at /fonts/new.gly: the row
             // passes only if the command adds ".gly" before writing and names the completed file.
             f.dialogs.choices = {chosen("/fonts", {"new"})};
             f.e.commands.saveAs();
         }, "Ошибка при работе с файлом «new.gly». Файл не сохранён."},
        {"tape", "/t/game.tap", Fault::fails, [](Fixture& f) {
             // The tape parameters have to be accepted as well as a file chosen, or the export
             // would end before it touches the file.
             f.dialogs.acceptTapeDialog();
             f.dialogs.choices = {chosen("/t", {"game.tap"})};
             f.e.commands.exportTape();
         }, "Ошибка при работе с файлом «game.tap». Файл TAP не сохранён."},
        {"export", "/out/font.asm", Fault::notRegular, [](Fixture& f) {
             f.dialogs.choices = {chosen("/out", {"font.asm"})};
             f.e.commands.exportFont();
         }, "«font.asm»" + notRegularText + " Шрифт не экспортирован."},
        {"export", "/out/font.asm", Fault::fails, [](Fixture& f) {
             f.dialogs.choices = {chosen("/out", {"font.asm"})};
             f.e.commands.exportFont();
         }, "Ошибка при работе с файлом «font.asm». Шрифт не экспортирован."},
        {"open", "/fonts/a.gly", Fault::fails, [](Fixture& f) {
             f.dialogs.choices = {chosen("/fonts", {"a.gly"})};
             f.e.commands.openFont();
         }, "Не удалось прочитать файл «a.gly». Шрифт не открыт."},
        {"open", "/fonts/a.gly", Fault::notRegular, [](Fixture& f) {
             f.dialogs.choices = {chosen("/fonts", {"a.gly"})};
             f.e.commands.openFont();
         }, "«a.gly»" + notRegularText + " Шрифт не открыт."},
        {"open", "/fonts/a.gly", Fault::notAFont, [](Fixture& f) { f.e.commands.openFile("/fonts/a.gly"); },
         "Файл «a.gly» не является файлом шрифта Rastrel. Шрифт не открыт."},
        {"import", "/in/game.tap", Fault::fails, [](Fixture& f) { f.e.commands.openFile("/in/game.tap"); },
         "Не удалось прочитать файл «game.tap». Шрифт не импортирован."},
        {"import", "/in/game.tap", Fault::notAFont, [](Fixture& f) { f.e.commands.openFile("/in/game.tap"); },
         "«game.tap»: Не удалось прочитать ленту"},
        {"add sets", "/in/more.ch8", Fault::notRegular, [](Fixture& f) {
             f.dialogs.choices = {chosen("/in", {"more.ch8"})};
             f.e.commands.addSetsFromFile();
         }, "«more.ch8»" + notRegularText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.path);
        Fixture f;
        // Only save takes its path from here; the other commands get theirs from a dialog or an
        // argument.
        f.e.document.filePath = "/fonts/Мой шрифт.gly";
        switch (c.fault) {
        case Fault::fails: f.files.failing.insert(c.path); break;
        case Fault::notRegular: f.files.special.insert(c.path); break;
        // The same three bytes serve both formats. The extension decides how they are read, so
        // a.gly is reported as no Rastrel font and game.tap as an unreadable tape.
        case Fault::notAFont: f.files.files[c.path] = {1, 2, 3}; break;
        }
        c.command(f);
        // Has to be an ASSERT, since the next lines index the box. A failure here ends the whole
        // test, leaving the remaining rows unrun.
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        // Compares only as much as the row gives. A text shorter than that yields a shorter
        // substr, so it fails the comparison instead of throwing.
        EXPECT_EQ(f.dialogs.boxes[0].text.substr(0, c.message.size()), c.message);
        EXPECT_EQ(f.dialogs.boxes[0].title, "Ошибка");
    }
}
