#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes.h"
#include "formats/spectrumset.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// n raw sets, set s with the byte s + 1 as the top row of character "A".
Bytes rawSets(int n)
{
    Bytes bytes(768u * static_cast<std::size_t>(n), 0);
    for (int s = 0; s < n; ++s)
        bytes[768u * static_cast<std::size_t>(s) + 8 * 33] = static_cast<std::uint8_t>(s + 1);
    return bytes;
}

// A modified font of two sets with a mark, belonging to a file.
void dirty(Fixture& f)
{
    f.e.font.resize(2);
    f.e.font.glyph(1, 9)[4][4] = 1;
    f.e.session.redrawAll();
    f.e.document.filePath = "/fonts/mine.gly";
    f.e.document.modified = true;
}

void expectKept(const Fixture& f)
{
    EXPECT_EQ(f.e.font.setCount(), 2);
    EXPECT_EQ(f.e.font.glyph(1, 9)[4][4], 1);
    EXPECT_EQ(f.e.document.filePath, "/fonts/mine.gly");
    EXPECT_TRUE(f.e.document.modified);
}

}  // namespace

TEST(Import, AsksToSaveThenOpensTheFileAsANewFontWithoutAName)
{
    Fixture f;
    dirty(f);
    f.e.session.invert();  // something to undo
    f.files.files["/in/game.ch8"] = rawSets(3);
    f.dialogs.answers = {Answer::no};
    f.dialogs.choices = {chosen("/in", {"game.ch8"})};
    f.e.commands.importFont();

    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Сохранить изменения?");
    EXPECT_EQ(f.dialogs.boxes[0].title, "Импорт шрифта");
    ASSERT_EQ(f.dialogs.fileDialogCalls.size(), 1u);
    const DialogCall& call = f.dialogs.fileDialogCalls[0];
    EXPECT_EQ(call.mode, FileDialogMode::open);
    EXPECT_EQ(call.title, "Импортировать файл");
    ASSERT_EQ(call.filters.size(), 6u);
    EXPECT_EQ(call.filters.front().description, "Все шрифты Spectrum");
    EXPECT_EQ(call.filters.back().description, "Все файлы");

    EXPECT_EQ(f.e.font.setCount(), 3);
    for (int s = 0; s < 3; ++s)  // 0x01, 0x02, 0x03: the rightmost pixels of "A"'s top row
        EXPECT_EQ(f.e.font.glyph(s, 33)[7][0], (s + 1) & 1) << s;
    EXPECT_EQ(f.e.font.glyph(1, 33)[6][0], 1);
    EXPECT_FALSE(f.e.document.filePath);  // Save asks for a .gly name: the source is never overwritten
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.e.session.currentSet, 0);
    EXPECT_FALSE(f.e.session.history.canUndo());
}

TEST(Import, ARefusedFileLeavesTheDocumentAsItWas)
{
    Bytes tooLong = rawSets(65);
    Bytes wrongPicture{'P', 'I', 'X', 16, 16};
    wrongPicture.resize(5 + 4 * 16 * 16, 0xFF);
    const struct {
        const char* what;
        std::function<void(MemFiles&)> make;
    } cases[] = {
        {"767 bytes", [](MemFiles& m) { m.files["/in/f.ch8"] = Bytes(767, 0); }},
        {"769 bytes", [](MemFiles& m) { m.files["/in/f.ch8"] = Bytes(769, 0); }},
        {"65 sets", [&](MemFiles& m) { m.files["/in/f.ch8"] = tooLong; }},
        {"a picture of the wrong size", [&](MemFiles& m) { m.files["/in/f.ch8"] = wrongPicture; }},
        {"an empty file", [](MemFiles& m) { m.files["/in/f.ch8"] = {}; }},
        {"an unreadable file", [](MemFiles& m) { m.failing.insert("/in/f.ch8"); }},
        {"a FIFO", [](MemFiles& m) { m.special.insert("/in/f.ch8"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        dirty(f);
        c.make(f.files);
        f.dialogs.answers = {Answer::no};
        f.dialogs.choices = {chosen("/in", {"f.ch8"})};
        f.e.commands.importFont();
        ASSERT_EQ(f.dialogs.boxes.size(), 2u);
        const ShownBox& refusal = f.dialogs.boxes[1];
        EXPECT_EQ(refusal.title, "Ошибка");
        EXPECT_EQ(refusal.icon, Icon::error);
        EXPECT_NE(refusal.text.find("Шрифт не импортирован."), std::string::npos) << refusal.text;
        expectKept(f);

        Fixture adding;  // the same file refused by "Добавить наборы из файла"
        dirty(adding);
        c.make(adding.files);
        adding.dialogs.choices = {chosen("/in", {"f.ch8"})};
        adding.e.commands.addSetsFromFile();
        ASSERT_EQ(adding.dialogs.boxes.size(), 1u);
        EXPECT_EQ(adding.dialogs.boxes[0].icon, Icon::error);
        expectKept(adding);
    }
}

TEST(AddSetsFromFile, AppendsAfterTheLastSetAsOneStepThatUndoTakesBack)
{
    Fixture f;
    dirty(f);
    f.e.document.modified = false;
    f.files.files["/in/more.ch8"] = rawSets(3);
    f.dialogs.choices = {chosen("/in", {"more.ch8"})};
    f.e.commands.addSetsFromFile();
    ASSERT_EQ(f.dialogs.fileDialogCalls.size(), 1u);
    EXPECT_EQ(f.dialogs.fileDialogCalls[0].title, "Добавить наборы из файла");
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(f.e.font.setCount(), 5);
    EXPECT_EQ(f.e.font.glyph(1, 9)[4][4], 1);
    EXPECT_EQ(f.e.font.glyph(2, 33)[7][0], 1);  // the file's first set comes after the last
    EXPECT_EQ(f.e.font.glyph(4, 33)[6][0], 1);
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_EQ(f.e.document.filePath, "/fonts/mine.gly");

    f.e.session.undo();
    EXPECT_EQ(f.e.font.setCount(), 2);
    EXPECT_FALSE(f.e.document.modified);
}

TEST(AddSetsFromFile, RefusesWhenTheFontWouldPassSixtyFourSets)
{
    Fixture f;
    dirty(f);
    f.e.font.resize(62);
    f.files.files["/in/more.ch8"] = rawSets(3);
    f.dialogs.choices = {chosen("/in", {"more.ch8"})};
    f.e.commands.addSetsFromFile();
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].title, "Ошибка");
    EXPECT_NE(f.dialogs.boxes[0].text.find("64"), std::string::npos);
    EXPECT_EQ(f.e.font.setCount(), 62);

    f.dialogs.boxes.clear();
    f.files.files["/in/two.ch8"] = rawSets(2);  // exactly 64 fit
    f.dialogs.choices = {chosen("/in", {"two.ch8"})};
    f.e.commands.addSetsFromFile();
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(f.e.font.setCount(), 64);
}

namespace {

// A font of two sets with different marks, exported through the dialog's choice.
struct Exported : Fixture {
    Exported()
    {
        e.font.resize(2);
        e.font.glyph(0, 33)[0][0] = 1;
        e.font.glyph(1, 95)[7][7] = 1;
        e.font.glyph(1, 94)[3][3] = 2;  // a stray value is paper
    }
    void exportAs(const std::string& name, const std::string& pattern)
    {
        DialogResult choice = chosen("/out", {name});
        choice.pattern = pattern;
        dialogs.choices = {choice};
        e.commands.exportFont();
    }
    std::string text(const std::string& path) const
    {
        const Bytes& b = files.files.at(path);
        return {b.begin(), b.end()};
    }
};

}  // namespace

TEST(Export, TheFormatFollowsTheChosenTypeAndANameWithoutExtensionGetsIts)
{
    Exported x;
    const Bytes raw = [&] {
        Bytes b;
        for (const SpectrumSet& s : packSets(x.e.font))
            b.insert(b.end(), s.begin(), s.end());
        return b;
    }();
    x.exportAs("font", "*.ch8");
    EXPECT_EQ(x.files.files.at("/out/font.ch8"), raw);
    x.exportAs("font", "*.bin");
    EXPECT_EQ(x.files.files.at("/out/font.bin"), raw);
    x.exportAs("font", "*.asm");
    EXPECT_NE(x.text("/out/font.asm").find("defb"), std::string::npos);
    x.exportAs("font", "*.h");
    EXPECT_NE(x.text("/out/font.h").find("const unsigned char"), std::string::npos);
    x.exportAs("font.asm", "*.ch8");  // a known extension of its own decides
    EXPECT_NE(x.text("/out/font.asm").find("defb"), std::string::npos);

    ASSERT_FALSE(x.dialogs.fileDialogCalls.empty());
    const DialogCall& call = x.dialogs.fileDialogCalls[0];
    EXPECT_EQ(call.mode, FileDialogMode::save);
    EXPECT_EQ(call.title, "Экспортировать шрифт");
    EXPECT_TRUE(x.dialogs.boxes.empty());
    EXPECT_FALSE(x.e.document.modified);  // only the file changes
}

TEST(Export, APictureAndRawBytesImportedAgainGiveTheSameFont)
{
    for (const char* pattern : {"*.png", "*.ch8"}) {
        SCOPED_TRACE(pattern);
        Exported x;
        x.exportAs("round", pattern);
        const std::string path = std::string("/out/round") + (std::string(pattern) == "*.png" ? ".png" : ".ch8");
        ASSERT_EQ(x.files.files.count(path), 1u);
        Fixture back;
        back.files.files[path] = x.files.files.at(path);
        back.dialogs.choices = {chosen("/out", {path.substr(5)})};
        back.e.commands.importFont();
        EXPECT_TRUE(back.dialogs.boxes.empty());
        ASSERT_EQ(back.e.font.setCount(), 2);
        EXPECT_EQ(packSets(back.e.font), packSets(x.e.font));
    }
}

TEST(Export, AnExistingFileIsAskedAboutAndAFailedWriteIsReported)
{
    Exported x;
    x.files.files["/out/font.ch8"] = {1, 2, 3};
    x.dialogs.answers = {Answer::no};
    x.exportAs("font", "*.ch8");
    ASSERT_EQ(x.dialogs.boxes.size(), 1u);
    EXPECT_EQ(x.dialogs.boxes[0].text, "Файл font.ch8 уже существует. Заменить его?");
    EXPECT_EQ(x.files.files.at("/out/font.ch8"), (Bytes{1, 2, 3}));

    x.dialogs.boxes.clear();
    x.files.failing.insert("/out/font.bin");
    x.exportAs("font.bin", "*.bin");
    ASSERT_EQ(x.dialogs.boxes.size(), 1u);
    EXPECT_EQ(x.dialogs.boxes[0].text, "Ошибка при работе с файлом «font.bin». Шрифт не экспортирован.");
}

// A font file of another kind named on the command line or dropped on the window is imported.
TEST(Import, AFileOfAnotherKindFromOutsideIsImportedAndAGlyOpened)
{
    Fixture f;
    f.files.files["/in/game.CH8"] = rawSets(2);
    EXPECT_TRUE(f.e.commands.openFile("/in/game.CH8"));
    EXPECT_EQ(f.e.font.setCount(), 2);
    EXPECT_FALSE(f.e.document.filePath);  // imported: Save asks for a .gly name

    f.files.files["/in/bad.ch8"] = Bytes(767, 0);
    EXPECT_FALSE(f.e.commands.openFile("/in/bad.ch8"));
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_NE(f.dialogs.boxes[0].text.find("Шрифт не импортирован."), std::string::npos);
    EXPECT_EQ(f.e.font.setCount(), 2);

    f.files.files["/in/raw.gly"] = rawSets(1);  // a .gly is read as one, whatever it holds
    f.dialogs.boxes.clear();
    EXPECT_FALSE(f.e.commands.openFile("/in/raw.gly"));
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Файл «raw.gly» не является файлом шрифта Rastrel. Шрифт не открыт.");
}
