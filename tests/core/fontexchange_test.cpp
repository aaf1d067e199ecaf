/*
 * Drives font import, the adding of sets and export through the application's commands, with a
 * fake file store and fake dialogs in place of the disk and the screen. A test puts bytes in the
 * store, queues the answers the dialogs will give, runs a command and then checks the font, the
 * document's state and the boxes that were shown. The answers have to be queued before the command
 * runs. Small builders make raw sets and tapes as input, while exports are compared with the
 * format writers, searched for a telling word or read back by a second fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fakes.h"
#include "formats/export/eightbitexport.h"
#include "formats/export/truetypeexport.h"
#include "formats/formattable.h"
#include "formats/glyfile.h"
#include "formats/import/importresult.h"
#include "formats/spectrumset.h"
#include "formats/tapeblock.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// n raw sets, set s with the byte s + 1 as the top row of character "A".
Bytes rawSets(int n)
{
    // A set is 96 characters of 8 rows, one byte a row, so 768 bytes. "A" has the code 65 and the
    // index 65 - 32 = 33, which puts its top row at 8 * 33 = 264 within the set; for set 2 that is
    // byte 1536 + 264 = 1800. The different marks show whether sets keep their order.
    Bytes bytes(768u * static_cast<std::size_t>(n), 0);
    for (int s = 0; s < n; ++s)
        bytes[768u * static_cast<std::size_t>(s) + 8 * 33] = static_cast<std::uint8_t>(s + 1);
    return bytes;
}

// A modified font of two sets with a mark, belonging to a file.
void dirty(Fixture& f)
{
    f.e.document.font.resize(2);
    // Glyphs are indexed by column, then row. The mark is in the second set and not in "A", so it
    // cannot be mistaken for a mark of rawSets.
    f.e.document.font.glyph(1, 9)[4][4] = 1;
    // The pixel above is written past the session, so the redraw has to follow it. The tests count
    // on the document being modified from here on, since import then asks about saving first.
    f.e.session.redrawAll();
    f.e.document.filePath = "/fonts/mine.gly";
}

// The counterpart of dirty(): what it set has to be there still after a refused or cancelled
// command. A lost mark, file name or modified flag would mean that a part of the import was
// applied before it stopped.
void expectKept(const Fixture& f)
{
    EXPECT_EQ(f.e.document.font.setCount(), 2);
    EXPECT_EQ(f.e.document.font.glyph(1, 9)[4][4], 1);
    EXPECT_EQ(f.e.document.filePath, "/fonts/mine.gly");
    EXPECT_TRUE(f.e.document.modified);
}

}  // namespace

TEST(Import, AsksToSaveThenOpensTheFileAsANewDocumentWithoutAFile)
{
    Fixture f;
    dirty(f);
    f.e.session.invert();  // something to undo
    f.files.files["/in/game.ch8"] = rawSets(3);
    // Declining to save still lets the import go on. This question is the one box expected below,
    // so a good import adds no message of its own.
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
    ASSERT_EQ(call.filters.size(), importFormats().size() + 2);  // all the fonts together, each kind, all files
    EXPECT_EQ(call.filters.front().description, "Все шрифты Spectrum");
    // A match at position 0 makes this a starts-with check, and the space after *.gly shows that
    // more patterns follow in the same filter.
    EXPECT_EQ(call.filters.front().pattern.rfind("*.gly ", 0), 0u);
    EXPECT_EQ(call.filters[1].description, "Шрифт Spectrum (GLY)");
    EXPECT_EQ(call.filters[1].pattern, "*.gly");
    EXPECT_EQ(call.filters.back().description, "Все файлы");

    EXPECT_EQ(f.e.document.font.setCount(), 3);
    // Column 7 is bit 0 of the row, so the bytes 1, 2 and 3 give 1, 0 and 1 there. The check after
    // the loop looks at bit 1 of the second set, which is column 6.
    for (int s = 0; s < 3; ++s)  // 0x01, 0x02, 0x03: the rightmost pixels of "A"'s top row
        EXPECT_EQ(f.e.document.font.glyph(s, 33)[7][0], (s + 1) & 1) << s;
    EXPECT_EQ(f.e.document.font.glyph(1, 33)[6][0], 1);
    EXPECT_FALSE(f.e.document.filePath);  // Save asks for a .gly name: the source is never overwritten
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.e.session.currentSet(), 0);
    // The inversion made before the import must not be undoable any more: its step belongs to the
    // font that was replaced.
    EXPECT_FALSE(f.e.session.history().canUndo());
}

TEST(Import, ARefusedFileLeavesTheDocumentAsItWas)
{
    // 65 sets are 49920 bytes, a whole multiple of 768, so the length alone looks right and it is
    // the number of sets, above 64, that has to refuse the file.
    Bytes tooLong = rawSets(65);
    Bytes wrongPicture{'P', 'I', 'X', 16, 16};
    wrongPicture.resize(5 + 4 * 16 * 16, 0xFF);
    // A case is a function and not ready bytes, because some cases mark the path as failing or
    // special instead of storing contents. Each one runs twice, on the stores of two separate
    // fixtures.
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
        // The first box is the question about saving and the second is the refusal. ASSERT stops
        // the test here, so boxes[1] is not read when it does not exist.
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
        // Adding sets keeps the document, so there is no question about saving and the refusal is
        // the first box.
        ASSERT_EQ(adding.dialogs.boxes.size(), 1u);
        EXPECT_EQ(adding.dialogs.boxes[0].icon, Icon::error);
        const std::string& text = adding.dialogs.boxes[0].text;
        EXPECT_EQ(text.substr(text.size() - std::string(" Наборы не добавлены.").size()), " Наборы не добавлены.") << text;
        // The message has to speak of adding sets; the wording of an import must not turn up in
        // it.
        EXPECT_EQ(text.find("импортирован"), std::string::npos) << text;
        expectKept(adding);
    }
}

TEST(AddSetsFromFile, AppendsAfterTheLastSetAsOneStepThatUndoTakesBack)
{
    Fixture f;
    dirty(f);
    // After the undo the document is expected to be unmodified, which can hold only if the state
    // before the command counts as saved.
    f.e.session.markSaved();
    f.files.files["/in/more.ch8"] = rawSets(3);
    f.dialogs.choices = {chosen("/in", {"more.ch8"})};
    f.e.commands.addSetsFromFile();
    ASSERT_EQ(f.dialogs.fileDialogCalls.size(), 1u);
    EXPECT_EQ(f.dialogs.fileDialogCalls[0].title, "Добавить наборы из файла");
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(f.e.document.font.setCount(), 5);
    EXPECT_EQ(f.e.document.font.glyph(1, 9)[4][4], 1);
    // Sets 0 and 1 stay where they are and the file's sets 0, 1, 2 become 2, 3, 4. Set 2 then has
    // the byte 1, which is column 7, and set 4 the byte 3, whose bit 1 is column 6.
    EXPECT_EQ(f.e.document.font.glyph(2, 33)[7][0], 1);  // the file's first set comes after the last
    EXPECT_EQ(f.e.document.font.glyph(4, 33)[6][0], 1);
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_EQ(f.e.document.filePath, "/fonts/mine.gly");

    f.e.session.undo();
    // A single undo has to remove all three added sets, not just the last one.
    EXPECT_EQ(f.e.document.font.setCount(), 2);
    EXPECT_FALSE(f.e.document.modified);
}

TEST(AddSetsFromFile, RefusesWhenTheFontWouldPassSixtyFourSets)
{
    Fixture f;
    dirty(f);
    f.e.document.font.resize(62);
    // 62 + 3 = 65 is one set too many. None of the three may go in: the count has to stay at 62
    // and not be filled up to 64.
    f.files.files["/in/more.ch8"] = rawSets(3);
    f.dialogs.choices = {chosen("/in", {"more.ch8"})};
    f.e.commands.addSetsFromFile();
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].title, "Ошибка");
    EXPECT_NE(f.dialogs.boxes[0].text.find("64"), std::string::npos);
    EXPECT_EQ(f.e.document.font.setCount(), 62);

    // The refusal's box has to go first, or the check for an empty list below would find it again.
    f.dialogs.boxes.clear();
    f.files.files["/in/two.ch8"] = rawSets(2);  // exactly 64 fit
    f.dialogs.choices = {chosen("/in", {"two.ch8"})};
    f.e.commands.addSetsFromFile();
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(f.e.document.font.setCount(), 64);
}

namespace {

// A font of two sets with different marks, exported through the dialog's choice.
struct Exported : Fixture {
    // The marks are in different sets and at opposite corners of their glyphs, so exchanged sets
    // or a mirrored glyph change the output. They are written straight into the font, and the
    // document still counts as unmodified.
    Exported()
    {
        e.document.font.resize(2);
        e.document.font.glyph(0, 33)[0][0] = 1;
        e.document.font.glyph(1, 95)[7][7] = 1;
        // Packed sets have one bit for a pixel, set for the value 1 alone, so this 2 is lost
        // there. A .gly keeps the whole byte, and the test of that format looks for it again.
        e.document.font.glyph(1, 94)[3][3] = 2;  // a stray value is paper
    }
    // Queues one dialog result with this name and filter pattern, then runs the export. The queue
    // is replaced on each call, while the store, the boxes and the recorded dialog calls pile up
    // over several exports of one fixture.
    void exportAs(const std::string& name, const std::string& pattern)
    {
        DialogResult choice = chosen("/out", {name});
        choice.pattern = pattern;
        dialogs.choices = {choice};
        e.commands.exportFont();
    }
    std::string text(const std::string& path) const
    {
        // at() throws when the file was not written, which fails the test at once instead of
        // searching an empty text.
        const Bytes& b = files.files.at(path);
        return {b.begin(), b.end()};
    }
};

}  // namespace

TEST(Export, TheFormatFollowsTheChosenTypeAndANameWithoutExtensionGetsIts)
{
    Exported x;
    // The expected bytes are the packed sets one after another without a header, 2 * 768 = 1536 in
    // all; .ch8 and .bin must both hold exactly these.
    const Bytes raw = [&] {
        Bytes b;
        for (const SpectrumSet& s : packSets(x.e.document.font))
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
    // This name comes with its extension and its file is there from the *.asm export above, yet no
    // box is expected. The question about replacing is tested further down with a name that got
    // its extension added after the dialog.
    x.exportAs("font.asm", "*.ch8");  // a known extension of its own decides
    EXPECT_NE(x.text("/out/font.asm").find("defb"), std::string::npos);

    ASSERT_FALSE(x.dialogs.fileDialogCalls.empty());
    const DialogCall& call = x.dialogs.fileDialogCalls[0];
    EXPECT_EQ(call.mode, FileDialogMode::save);
    EXPECT_EQ(call.title, "Экспортировать шрифт");
    EXPECT_TRUE(x.dialogs.boxes.empty());
    EXPECT_FALSE(x.e.document.modified);  // only the file changes
}

// A TrueType font holds one set, the one being edited, with its glyph on the grid stored
// first, and takes its name from the file.
TEST(Export, ATrueTypeFontHoldsTheSetBeingEditedNamedAfterItsFile)
{
    Exported x;
    // Moves from set 0 to set 1, so that the comparison with set 0 below can tell the set being
    // edited from the first one.
    x.e.session.nextSet();
    x.e.session.invert();  // the glyph on the grid, not stored yet
    x.exportAs("Мой шрифт", "*.ttf");
    EXPECT_TRUE(x.dialogs.boxes.empty());
    EXPECT_FALSE(x.e.session.hasUnstoredEdit());
    ASSERT_EQ(x.files.files.count("/out/Мой шрифт.ttf"), 1u);
    const Bytes& font = x.files.files.at("/out/Мой шрифт.ttf");
    // The set is packed after the export, when the inverted glyph has been stored in the font.
    // Packed earlier, it would lack the inversion and differ from the file.
    EXPECT_EQ(font, writeTrueType(packSet(x.e.document.font.set(1)), "Мой шрифт"));
    EXPECT_NE(font, writeTrueType(packSet(x.e.document.font.set(0)), "Мой шрифт"));

    ASSERT_EQ(x.dialogs.fileDialogCalls.size(), 1u);
    const FilterTable& offered = x.dialogs.fileDialogCalls[0].filters;
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const FileFilter& filter) {
        return filter.description == "Шрифт TrueType из редактируемого набора (TTF)" && filter.pattern == "*.ttf";
    }));
}

// The charsets of the neighbours hold the set being edited; the Commodore's raw charset
// shares .bin with the Spectrum's sets and is chosen by its type, which a typed .bin alone
// never means.
TEST(Export, AnEightBitCharsetHoldsTheSetBeingEditedAndItsBinIsChosenByItsType)
{
    const std::string c64Bin = "Знакогенератор Commodore 64: редактируемый набор, без псевдографики, без адреса (BIN)";
    Exported x;
    x.e.session.nextSet();
    // No edit waits on the grid here, so the set can be packed ahead of the exports and serve all
    // the cases.
    const SpectrumSet edited = packSet(x.e.document.font.set(1));
    // The description decides where the pattern cannot: *.bin with the Commodore's description
    // gives its charset, whether or not .bin was typed. The case font.fnt shows a typed extension
    // winning over the chosen type *.ch8.
    const struct {
        const char* name;
        std::string pattern, description;
        Bytes expected;
    } cases[] = {
        {"font", "*.64c", "", writeEightBitSet(edited, EightBitMachine::commodore64, true)},
        {"font.fnt", "*.ch8", "", writeEightBitSet(edited, EightBitMachine::atari)},
        {"font", "*.alf", "", writeEightBitSet(edited, EightBitMachine::msx)},
        {"charset", "*.bin", c64Bin, writeEightBitSet(edited, EightBitMachine::commodore64)},
        {"charset.bin", "*.bin", c64Bin, writeEightBitSet(edited, EightBitMachine::commodore64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + c.pattern);
        DialogResult choice = chosen("/out", {c.name});
        choice.pattern = c.pattern;
        choice.description = c.description;
        x.dialogs.choices = {choice};
        x.e.commands.exportFont();
        // A name without a dot gets the pattern less its star: "font" and "*.64c" give
        // /out/font.64c. A name with a dot stays as it is, so charset.bin does not become
        // charset.bin.bin.
        const std::string path = "/out/" + std::string(c.name) +
                                 (std::string(c.name).find('.') == std::string::npos ? c.pattern.substr(1) : "");
        ASSERT_EQ(x.files.files.count(path), 1u);
        EXPECT_EQ(x.files.files.at(path), c.expected);
        // Two cases end in /out/charset.bin. With the file removed, the second one neither meets
        // an existing file nor passes on the bytes of the first.
        x.files.files.erase(path);
    }
    // Here .bin is typed while another type is chosen, so it means the Spectrum's raw sets: both
    // of them, 1536 bytes, and not just the one being edited.
    x.exportAs("spectrum.bin", "*.ch8");
    EXPECT_EQ(x.files.files.at("/out/spectrum.bin").size(), 2u * 768);
    EXPECT_TRUE(x.dialogs.boxes.empty());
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
        // The dialog result takes the directory and the name apart, so the five characters of
        // "/out/" are cut off the path.
        back.dialogs.choices = {chosen("/out", {path.substr(5)})};
        back.e.commands.importFont();
        EXPECT_TRUE(back.dialogs.boxes.empty());
        ASSERT_EQ(back.e.document.font.setCount(), 2);
        // Packed sets are compared because the stray 2 leaves as paper in both formats and cannot
        // come back as a 2.
        EXPECT_EQ(packSets(back.e.document.font), packSets(x.e.document.font));
    }
}

TEST(Export, AnExistingFileIsAskedAboutAndAFailedWriteIsReported)
{
    Exported x;
    x.files.files["/out/font.ch8"] = {1, 2, 3};
    x.dialogs.answers = {Answer::no};
    // The question has to name the completed file, font.ch8, although the dialog returned just
    // "font". Answering no must leave the three old bytes in place.
    x.exportAs("font", "*.ch8");
    ASSERT_EQ(x.dialogs.boxes.size(), 1u);
    EXPECT_EQ(x.dialogs.boxes[0].text, "Файл font.ch8 уже существует. Заменить его?");
    EXPECT_EQ(x.files.files.at("/out/font.ch8"), (Bytes{1, 2, 3}));

    x.dialogs.boxes.clear();
    // A path listed here makes the write fail. The file does not exist yet, so the one box
    // expected is the error and not a question about replacing.
    x.files.failing.insert("/out/font.bin");
    x.exportAs("font.bin", "*.bin");
    ASSERT_EQ(x.dialogs.boxes.size(), 1u);
    EXPECT_EQ(x.dialogs.boxes[0].text, "Ошибка при работе с файлом «font.bin». Шрифт не экспортирован.");
}

// A font file of another kind named on the command line or dropped on the window is imported.
TEST(Import, AFileOfAnotherKindFromOutsideIsImportedAndAGlyOpened)
{
    Fixture f;
    // The extension is in capitals, so the kind of file has to be found without regard to case.
    f.files.files["/in/game.CH8"] = rawSets(2);
    EXPECT_TRUE(f.e.commands.openFile("/in/game.CH8"));
    EXPECT_EQ(f.e.document.font.setCount(), 2);
    EXPECT_FALSE(f.e.document.filePath);  // imported: Save asks for a .gly name

    f.files.files["/in/bad.ch8"] = Bytes(767, 0);
    // The imported document is unmodified, so no question about saving comes first and the refusal
    // is the single box. Its two sets have to survive.
    EXPECT_FALSE(f.e.commands.openFile("/in/bad.ch8"));
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_NE(f.dialogs.boxes[0].text.find("Шрифт не импортирован."), std::string::npos);
    EXPECT_EQ(f.e.document.font.setCount(), 2);

    f.files.files["/in/raw.gly"] = rawSets(1);  // a .gly is read as one, whatever it holds
    f.dialogs.boxes.clear();
    // These 768 bytes start with a zero, which in a .gly means one set and calls for 6145 bytes.
    // The file is refused here, though the same bytes named .ch8 would make a good raw set.
    EXPECT_FALSE(f.e.commands.openFile("/in/raw.gly"));
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Файл «raw.gly» не является файлом шрифта Rastrel. Шрифт не открыт.");
}

namespace {

// A set whose character "A" has the byte mark as its top row.
Bytes markedSet(std::uint8_t mark)
{
    Bytes set(768, 0);
    set[8 * 33] = mark;
    return set;
}

Bytes joinedSets(std::initializer_list<std::uint8_t> marks)
{
    Bytes bytes;
    for (const std::uint8_t mark : marks) {
        const Bytes set = markedSet(mark);
        bytes.insert(bytes.end(), set.begin(), set.end());
    }
    return bytes;
}

void appendCode(Bytes& tap, const std::string& name, unsigned address, const Bytes& contents)
{
    // A header is a block of its own, so one call adds two blocks and the contents get the second
    // number. Length and address are cut to 16 bits; the longest contents used here, 64 * 768 =
    // 49152 bytes, still fit.
    appendTapeHeader(tap, TapeFileType::code, name, static_cast<std::uint16_t>(contents.size()),
                     static_cast<std::uint16_t>(address), 32768);
    appendTapeBlock(tap, 0xFF, contents);
}

// A game's tape: its loading screen, a program of 768 bytes and its font.
Bytes gameTape()
{
    Bytes tap;
    // 6912 bytes are exactly 9 * 768 and the program has 768, so by length alone the two would
    // pass for 9 + 1 sets. Something besides the length has to rule them out.
    appendCode(tap, "SCREEN$", 16384, Bytes(6912, 0x55));
    appendTapeHeader(tap, TapeFileType::program, "run", 768, 10, 768);
    appendTapeBlock(tap, 0xFF, Bytes(768, 0xAA));
    appendCode(tap, "font", 60000, markedSet(0x81));
    return tap;
}

// Three blocks of sets: one without a header, then "title" and "game" with theirs.
Bytes severalFontsTape()
{
    Bytes tap;
    // Headers are counted as blocks too. This block is number 1, "title" takes 2 and 3 and "game"
    // takes 4 and 5, hence the numbers 1, 3 and 5 in the list the user sees.
    appendTapeBlock(tap, 0xFF, markedSet(0x01));
    appendCode(tap, "title", 60000, markedSet(0x02));
    appendCode(tap, "game", 50000, joinedSets({0x03, 0x04}));
    return tap;
}

// The top row of "A" in every set of the font.
std::vector<int> marks(const Font& font)
{
    std::vector<int> found;
    for (int s = 0; s < font.setCount(); ++s) {
        int row = 0;
        // Column 0 is the highest bit: ink in columns 0 and 7 gives 0x80 + 0x01 = 0x81. A value
        // other than 1 counts as paper, as it does when a set is packed.
        for (int x = 0; x < 8; ++x)
            row |= font.glyph(s, 33)[x][0] == 1 ? 0x80 >> x : 0;
        found.push_back(row);
    }
    return found;
}

}  // namespace

// The screen and the program were taken as 10 more sets, without a word.
TEST(Import, AGamesTapeGivesOnlyItsFontWithoutAQuestion)
{
    Fixture f;
    f.files.files["/in/game.tap"] = gameTape();
    f.dialogs.choices = {chosen("/in", {"game.tap"})};
    f.e.commands.importFont();
    EXPECT_TRUE(f.dialogs.boxes.empty());
    // With one suitable block on the tape there is nothing to choose, so the list of blocks must
    // not appear.
    EXPECT_TRUE(f.dialogs.itemQuestions.empty());
    EXPECT_EQ(marks(f.e.document.font), std::vector<int>{0x81});
}

TEST(Import, ATapeOfSeveralFontsAsksWhichBlockToTake)
{
    const std::vector<std::string> items = {
        "Блок 1 без заголовка: 768 байт, 1 набор",
        "Блок 3 «title»: Code 60000, 768 байт, 1 набор",
        "Блок 5 «game»: Code 50000, 1536 байт, 2 набора",
        "Все блоки вместе: 4 набора",
    };
    struct Case {
        const char* what;
        std::optional<std::size_t> answer;
        std::vector<int> taken;  // none when cancelled
    };
    // An answer is an index into items: 1 takes "title", 2 takes both sets of "game", and 3 is the
    // last line, which takes the blocks together in the order of the tape.
    const Case cases[] = {
        {"the block chosen at first", 1, {0x02}},
        {"another block", 2, {0x03, 0x04}},
        {"all of them", 3, {0x01, 0x02, 0x03, 0x04}},
        {"cancelled", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture importing;
        dirty(importing);
        importing.files.files["/in/fonts.tap"] = severalFontsTape();
        importing.dialogs.answers = {Answer::no};
        importing.dialogs.choices = {chosen("/in", {"fonts.tap"})};
        importing.dialogs.itemAnswers = {c.answer};
        importing.e.commands.importFont();
        ASSERT_EQ(importing.dialogs.itemQuestions.size(), 1u);
        const ItemQuestion& asked = importing.dialogs.itemQuestions[0];
        EXPECT_EQ(asked.text, "На ленте 3 блока, в которых могут быть наборы символов. Выберите, что импортировать.");
        EXPECT_EQ(asked.items, items);
        EXPECT_EQ(asked.preselected, 1u);  // the first with a header
        EXPECT_EQ(asked.title, "Импорт шрифта");
        EXPECT_EQ(importing.dialogs.boxes.size(), 1u);  // only the save question: cancelling is no error
        // An empty list stands for the cancelled case alone. The save question was already
        // answered by then, yet the font, its file name and the modified flag have to be as they
        // were.
        if (c.taken.empty()) {
            expectKept(importing);
        } else {
            EXPECT_EQ(marks(importing.e.document.font), c.taken);
            EXPECT_FALSE(importing.e.document.filePath);
        }

        Fixture adding;
        dirty(adding);
        adding.files.files["/in/fonts.tap"] = severalFontsTape();
        adding.dialogs.choices = {chosen("/in", {"fonts.tap"})};
        adding.dialogs.itemAnswers = {c.answer};
        adding.e.commands.addSetsFromFile();
        ASSERT_EQ(adding.dialogs.itemQuestions.size(), 1u);
        EXPECT_EQ(adding.dialogs.itemQuestions[0].text,
                  "На ленте 3 блока, в которых могут быть наборы символов. Выберите, что добавить.");
        EXPECT_EQ(adding.dialogs.itemQuestions[0].items, items);
        EXPECT_EQ(adding.dialogs.itemQuestions[0].title, "Добавить наборы из файла");
        EXPECT_TRUE(adding.dialogs.boxes.empty());
        // dirty() leaves two sets with a blank "A", hence the two zeros. When the choice is
        // cancelled nothing is appended and they are the whole expected list.
        std::vector<int> expected = {0, 0};
        expected.insert(expected.end(), c.taken.begin(), c.taken.end());
        EXPECT_EQ(marks(adding.e.document.font), expected);
    }
}

// A file named on the command line or dropped on the window asks the same; the blocks that
// would not fit in a font together are not offered together.
TEST(Import, AFileFromOutsideAsksTooAndTooManySetsTogetherAreNotOffered)
{
    Fixture f;
    Bytes tap;
    // This block alone fills a font with 64 sets, and the next one would make 65. The list
    // therefore ends with the two blocks and has no line for both together.
    appendCode(tap, "big", 32768, Bytes(64 * 768, 0));
    appendTapeBlock(tap, 0xFF, markedSet(0x18));
    f.files.files["/in/big.tap"] = tap;
    // One answer for each opening. The first cancels, which makes openFile return false without a
    // message; the second takes item 1, the block marked 0x18.
    f.dialogs.itemAnswers = {std::nullopt, 1};
    EXPECT_FALSE(f.e.commands.openFile("/in/big.tap"));
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(f.e.document.font.setCount(), 1);
    EXPECT_TRUE(f.e.commands.openFile("/in/big.tap"));
    ASSERT_EQ(f.dialogs.itemQuestions.size(), 2u);
    EXPECT_EQ(f.dialogs.itemQuestions[0].items,
              (std::vector<std::string>{"Блок 2 «big»: Code 32768, 49152 байта, 64 набора",
                                        "Блок 3 без заголовка: 768 байт, 1 набор"}));
    EXPECT_EQ(f.dialogs.itemQuestions[0].title, "Импорт шрифта");
    EXPECT_EQ(marks(f.e.document.font), std::vector<int>{0x18});
}

// A .gly was refused by both: its size is no multiple of 768.
TEST(AddSetsFromFile, AddsTheSetsOfAFontFile)
{
    Fixture source;
    source.e.document.font.resize(2);
    source.e.document.font.glyph(0, 33)[0][0] = 1;
    source.e.document.font.glyph(1, 33)[7][0] = 1;
    Fixture f;
    dirty(f);
    // Two sets encode to 1 + 2 * 6144 = 12289 bytes, one more than 16 * 768, so the file cannot be
    // split into raw sets and has to be read as a .gly.
    f.files.files["/in/other.gly"] = encodeFontFile(source.e.document.font);
    f.dialogs.choices = {chosen("/in", {"other.gly"})};
    f.e.commands.addSetsFromFile();
    // The text after << is evaluated only when the check fails, so boxes[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(f.dialogs.boxes.empty()) << f.dialogs.boxes[0].text;
    EXPECT_EQ(marks(f.e.document.font), (std::vector<int>{0, 0, 0x80, 0x01}));

    Fixture imported;
    imported.files.files["/in/other.gly"] = encodeFontFile(source.e.document.font);
    imported.dialogs.choices = {chosen("/in", {"other.gly"})};
    imported.e.commands.importFont();
    EXPECT_TRUE(imported.dialogs.boxes.empty());
    EXPECT_EQ(marks(imported.e.document.font), (std::vector<int>{0x80, 0x01}));
    // Import leaves the document without a file even when the source is a .gly; Open, in contrast,
    // takes the path over.
    EXPECT_FALSE(imported.e.document.filePath);
}

// Export to a .gly name wrote raw bytes, which Open then refused.
TEST(Export, AGlyNameGetsTheFontFileThatOpenReads)
{
    // Two ways to the same path: a typed .gly against the chosen type *.ch8, and a bare name
    // completed by the type *.gly.
    for (const auto& [name, pattern, path] : {std::tuple{"copy.gly", "*.ch8", "/out/copy.gly"},
                                              std::tuple{"copy", "*.gly", "/out/copy.gly"}}) {
        SCOPED_TRACE(name);
        Exported x;
        x.exportAs(name, pattern);
        EXPECT_TRUE(x.dialogs.boxes.empty());
        ASSERT_EQ(x.files.files.count(path), 1u);
        // An export writes a copy, so the document must not take the new file as its own.
        EXPECT_FALSE(x.e.document.filePath);

        Fixture back;
        back.files.files[path] = x.files.files.at(path);
        back.dialogs.choices = {chosen("/out", {"copy.gly"})};
        back.e.commands.openFont();
        EXPECT_TRUE(back.dialogs.boxes.empty());
        EXPECT_EQ(back.e.document.filePath, path);
        ASSERT_EQ(back.e.document.font.setCount(), 2);
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(back.e.document.font.set(s), x.e.document.font.set(s)) << s;  // the stray value too
    }
}

// A BDF or PSF font holds one set: the export writes the set being edited, the glyph on the
// grid stored first, and Import brings it back as a font of that one set.
TEST(Export, BdfAndPsfWriteTheSetBeingEdited)
{
    for (const auto& [pattern, path] : {std::pair{"*.bdf", "/out/font.bdf"}, std::pair{"*.psf", "/out/font.psf"}}) {
        SCOPED_TRACE(pattern);
        Exported x;
        x.e.session.nextSet();
        x.e.session.invert();  // "!" of set 1 on the grid, unstored: the export stores it first
        x.exportAs("font", pattern);
        EXPECT_TRUE(x.dialogs.boxes.empty());
        ASSERT_EQ(x.files.files.count(path), 1u);
        // The glyph was blank before the inversion, so a 1 in its corner proves that the edit
        // reached the font during the export.
        EXPECT_EQ(x.e.document.font.glyph(1, 1)[0][0], 1);

        Fixture back;
        back.files.files[path] = x.files.files.at(path);
        // path is a plain C string here, so adding 5 steps over "/out/" and leaves the name.
        back.dialogs.choices = {chosen("/out", {path + 5})};
        back.e.commands.importFont();
        EXPECT_TRUE(back.dialogs.boxes.empty());
        ASSERT_EQ(back.e.document.font.setCount(), 1);
        // Set 0 of the font read back is compared with set 1 of the source, the one that was being
        // edited.
        EXPECT_EQ(packSets(back.e.document.font)[0], packSets(x.e.document.font)[1]);
    }
}

// A font of more characters than a set comes in, and a message tells how many were left out.
TEST(Import, TheGlyphsLeftOutOfAConsoleFontAreCounted)
{
    // PSF 1, 256 glyphs of 8 rows, no table; a pixel in glyphs 32..127 and in those given.
    const auto consoleFont = [](const std::vector<int>& others) {
        // The 4 bytes of the header and 256 * 8 bytes of glyphs make 2052. Glyph 32 starts at 4 +
        // 32 * 8 = 260, and 0x80 there is the leftmost pixel of its top row.
        Bytes psf = {0x36, 0x04, 0x00, 0x08};
        psf.resize(4 + 256 * 8, 0);
        for (int glyph = 32; glyph < 128; ++glyph)
            psf[static_cast<std::size_t>(4 + glyph * 8)] = 0x80;
        for (const int glyph : others)
            psf[static_cast<std::size_t>(4 + glyph * 8)] = 0x80;
        return psf;
    };
    // Glyph 255 and the glyphs 0..31 make 33 with ink outside 32..127. The blank ones from 128 to
    // 254 are outside as well, but they do not enter the expected count.
    std::vector<int> others = {255};
    for (int glyph = 0; glyph < 32; ++glyph)
        others.push_back(glyph);
    for (const auto& [file, count] : {std::pair{consoleFont(others), 33}, std::pair{consoleFont({}), 0}}) {
        SCOPED_TRACE(count);
        Fixture f;
        f.files.files["/in/con.psf"] = file;
        f.dialogs.choices = {chosen("/in", {"con.psf"})};
        f.e.commands.importFont();
        Fixture adding;
        adding.files.files["/in/con.psf"] = file;
        adding.dialogs.choices = {chosen("/in", {"con.psf"})};
        adding.e.commands.addSetsFromFile();
        EXPECT_EQ(f.e.document.font.setCount(), 1);
        EXPECT_EQ(f.e.document.font.glyph(0, 0)[0][0], 1);
        // A new document already has one set, so adding one makes two, while the import above
        // replaces it and leaves one.
        EXPECT_EQ(adding.e.document.font.setCount(), 2);
        if (count == 0) {
            EXPECT_TRUE(f.dialogs.boxes.empty());
            EXPECT_TRUE(adding.dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text, "«con.psf»: Из шрифта взяты только символы с кодами от 32 до 127 размером "
                                           "до 8 × 8 точек; не вошли 33 символа.");
        EXPECT_EQ(f.dialogs.boxes[0].title, "Импорт шрифта");
        ASSERT_EQ(adding.dialogs.boxes.size(), 1u);
        EXPECT_EQ(adding.dialogs.boxes[0].text, f.dialogs.boxes[0].text);
        EXPECT_EQ(adding.dialogs.boxes[0].title, "Добавить наборы из файла");
    }
}

TEST(Import, TheMessageOfGlyphsLeftOutAgreesWithItsCount)
{
    // The verb changes along with the noun. 21 takes the form of 1 and 160 that of 5, so the last
    // digits choose the ending and not the size of the number.
    const std::pair<std::size_t, const char*> cases[] = {
        {1, "не вошёл 1 символ."}, {2, "не вошли 2 символа."}, {5, "не вошли 5 символов."},
        {21, "не вошёл 21 символ."}, {160, "не вошли 160 символов."},
    };
    for (const auto& [count, ending] : cases) {
        const std::string text = droppedGlyphsMessage(count);
        EXPECT_EQ(text.substr(text.size() - std::string(ending).size()), ending) << count;
    }
}

// An Atari charset with ink in three of its graphics comes in through Import and Add with
// the count told; the set is its characters 32..127.
TEST(Import, TellsTheGraphicsLeftOutOfAnAtariCharset)
{
    // 128 characters of 8 bytes. The Atari's internal order starts with the space, so byte 0 has
    // to land in glyph 0 of the set, while the graphics at 64..95 have the codes 0..31 and fall
    // outside it.
    std::vector<std::uint8_t> atari(1024, 0);
    atari[0 * 8] = 0x80;  // the space, internal 0
    // The ink is in the bottom row, for graphic 64 at byte 64 * 8 + 7 = 519, so a count that
    // looked at top rows alone would miss it.
    for (const int graphic : {64, 70, 95})
        atari[static_cast<std::size_t>(graphic * 8 + 7)] = 0x01;
    const std::string told = "«font.fnt»: Из шрифта взяты только символы с кодами от 32 до 127 размером до 8 × 8 "
                             "точек; не вошли 3 символа.";
    Fixture f;
    f.files.files["/in/font.fnt"] = atari;
    f.dialogs.choices = {chosen("/in", {"font.fnt"})};
    f.e.commands.importFont();
    ASSERT_EQ(f.e.document.font.setCount(), 1);
    EXPECT_EQ(f.e.document.font.glyph(0, 0)[0][0], 1);
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, told);
    Fixture adding;
    adding.files.files["/in/font.fnt"] = atari;
    adding.dialogs.choices = {chosen("/in", {"font.fnt"})};
    adding.e.commands.addSetsFromFile();
    EXPECT_EQ(adding.e.document.font.setCount(), 2);
    ASSERT_EQ(adding.dialogs.boxes.size(), 1u);
    EXPECT_EQ(adding.dialogs.boxes[0].text, told);
}
