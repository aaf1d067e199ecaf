#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A command that writes the file at path, with the sentence its message ends with.
struct Writer {
    const char* what;
    std::string path;
    std::function<void(Fixture&)> run;
    std::string notDone;
};

const Writer writers[] = {
    {"save", "/fonts/Мой шрифт.gly", [](Fixture& f) { f.e.commands.save(); }, "Файл не сохранён."},
    {"tape export", "/t/game.tap",
     [](Fixture& f) {
         f.dialogs.acceptTapeDialog();
         f.dialogs.choices = {chosen("/t", {"game.tap"})};
         f.e.commands.exportTape();
     },
     "Файл TAP не сохранён."},
    {"export", "/out/font.asm",
     [](Fixture& f) {
         f.dialogs.choices = {chosen("/out", {"font.asm"})};
         f.e.commands.exportFont();
     },
     "Шрифт не экспортирован."},
};

}  // namespace

// Every cause a write can end with, through every command that writes: the file's name,
// the cause, and the sentence of the command, once.
TEST(FileCauses, EveryWriteMessageSaysWhyTheFileWasNotWritten)
{
    const std::pair<WriteStatus, std::string> causes[] = {
        {WriteStatus::failed, "Ошибка при работе с файлом «%»."},
        {WriteStatus::noSpace, "На диске не хватает места для файла «%»."},
        {WriteStatus::noPermission, "Нет прав на запись файла «%» в его папку."},
        {WriteStatus::readOnlyFile, "Файл «%» защищён от записи."},
        {WriteStatus::readOnlyFileSystem, "Файл «%» находится на диске, открытом только для чтения."},
        {WriteStatus::tooLarge, "Файл «%» больше, чем система разрешает программе записать в один файл."},
        {WriteStatus::folderMissing, "Папки, в которой должен лежать файл «%», нет."},
        {WriteStatus::nameTooLong, "Имя файла «%» слишком длинное."},
    };
    for (const Writer& writer : writers) {
        for (const auto& [status, sentence] : causes) {
            SCOPED_TRACE(std::string(writer.what) + ": " + sentence);
            Fixture f;
            f.e.document.filePath = "/fonts/Мой шрифт.gly";
            makeUnsaved(f.e);
            f.files.writeFaults[writer.path] = status;
            writer.run(f);
            std::string expected = sentence;
            expected.replace(expected.find('%'), 1, writer.path.substr(writer.path.rfind('/') + 1));
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text, expected + " " + writer.notDone);
            EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::error);
            EXPECT_TRUE(f.e.session.hasUnsavedWork());
        }
    }
}

// Every cause a read can end with, for opening a font and for importing one; a file over the
// read limit is named with its size in the largest unit, then in bytes.
TEST(FileCauses, EveryReadMessageSaysWhyTheFileWasNotRead)
{
    const std::uint64_t mib = 1 << 20;
    const struct {
        ReadStatus status;
        std::uint64_t size;
        std::string sentence;
    } causes[] = {
        {ReadStatus::cannotRead, 0, "Не удалось прочитать файл «%»."},
        {ReadStatus::missing, 0, "Файл «%» не найден."},
        {ReadStatus::noPermission, 0, "Нет прав на чтение файла «%»."},
        {ReadStatus::nameTooLong, 0, "Имя файла «%» слишком длинное."},
        {ReadStatus::tooLarge, 40 * mib,
         "Файл «%» занимает 40 МиБ (41943040 байт), а программа читает файлы не больше 32 МиБ."},
        {ReadStatus::tooLarge, 32 * mib + 1,
         "Файл «%» занимает 32 МиБ (33554433 байта), а программа читает файлы не больше 32 МиБ."},
        {ReadStatus::tooLarge, 50 * mib + mib / 2,
         "Файл «%» занимает 50,5 МиБ (52953088 байт), а программа читает файлы не больше 32 МиБ."},
        {ReadStatus::tooLarge, 3 * (mib << 10) / 2,
         "Файл «%» занимает 1,5 ГиБ (1610612736 байт), а программа читает файлы не больше 32 МиБ."},
    };
    const std::pair<std::string, std::string> readers[] = {
        {"/fonts/a.gly", "Шрифт не открыт."},
        {"/in/game.tap", "Шрифт не импортирован."},
    };
    for (const auto& [path, notDone] : readers) {
        for (const auto& c : causes) {
            SCOPED_TRACE(path + ": " + c.sentence);
            Fixture f;
            f.files.readFaults[path] = {c.status, c.size};
            f.e.commands.openFile(path);
            std::string expected = c.sentence;
            expected.replace(expected.find('%'), 1, path.substr(path.rfind('/') + 1));
            ASSERT_EQ(f.dialogs.boxes.size(), 1u);
            EXPECT_EQ(f.dialogs.boxes[0].text, expected + " " + notDone);
        }
    }
}

// The font file is read up to the program's limit, not up to the largest font: a font of 64
// sets with bytes after them still opens.
TEST(FileCauses, AFontFileLongerThanItsSetsIsNotRefusedAsTooLarge)
{
    Fixture f;
    std::vector<std::uint8_t> bytes(1 + 6144 * 64 + 1000, 0);
    bytes[0] = 63;
    f.files.files["/fonts/long.gly"] = bytes;
    EXPECT_TRUE(f.e.commands.openFile("/fonts/long.gly"));
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);  // only the word about the bytes after the font
    EXPECT_EQ(f.dialogs.boxes[0].text, "В файле после шрифта ещё 1000 байт; при сохранении они будут потеряны.");
    EXPECT_EQ(f.e.document.font.setCount(), 64);
}
