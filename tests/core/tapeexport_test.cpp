/*
 * Runs the tape export command from start to finish against scripted dialogs and files kept in
 * memory. Each test prepares the answers first, since the command asks for them while it runs,
 * then looks at the bytes written, the boxes shown and the state of the editor. The way through is
 * the tape parameters, the file name, a question if the name completed with an extension already
 * exists, and the write. Cancelling either dialog ends it with no file and no message.
 */
#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A Windows-1251 stand-in that knows ASCII and the Russian letters А..я.
struct CyrillicFiles : MemFiles {
    std::vector<std::string> encoded;
    std::string toWindows1251(const std::string& text) override
    {
        encoded.push_back(text);
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
                // Five bits of the first byte and six of the second make the code point, and the
                // index moves past the second byte. Ш is D0 A8, which gives 0x428 and then 0xC0 +
                // 0x18 = 0xD8.
                const unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
                out += cp >= 0x410 && cp <= 0x44F ? static_cast<char>(0xC0 + cp - 0x410) : '?';
            } else {
                // A longer UTF-8 sequence ends up here byte by byte, so a three-byte character
                // gives three question marks.
                out += '?';
            }
        }
        return out;
    }
};

struct Export : EditorOn<CyrillicFiles> {
    // The parameters dialog confirmed with this name and address.
    void confirm(const std::string& name = "", std::uint16_t address = 60000)
    {
        // Captured by value, because the dialog runs during the export, when the arguments of this
        // call are gone.
        dialogs.tapeDialog = [=](const TapeParameters&) { return TapeParameters{address, name, true}; };
    }
    // at() throws when nothing was written to the path, where operator[] would quietly add an
    // empty file.
    const std::vector<std::uint8_t>& written(const std::string& path) { return files.files.at(path); }
};

std::vector<std::uint8_t> defaultImage()
{
    // The header block: length 19, flag 0, type 3. The name of ten blanks follows.
    std::vector<std::uint8_t> b{0x13, 0x00, 0x00, 0x03};
    b.insert(b.end(), 10, 0x20);
    // Data length 0x0300 = 768, address 0xEA60 = 60000, the word 0x8000 and the header checksum
    // 0x0A. Then the data block begins with its length 0x0302 = 770 and flag 0xFF.
    for (std::uint8_t x : {0x00, 0x03, 0x60, 0xEA, 0x00, 0x80, 0x0A, 0x02, 0x03, 0xFF})
        b.push_back(x);
    b.insert(b.end(), 768, 0x00);
    // Zero pixels leave the checksum equal to the flag. The whole image is 24 + 768 + 1 = 793
    // bytes.
    b.push_back(0xFF);
    return b;
}

}  // namespace

TEST(TapeExport, DefaultExportByteForByte)
{
    Export x;
    x.confirm();
    x.dialogs.choices.push_back(chosen("/tapes", {"font.tap"}));
    x.e.commands.exportTape();
    EXPECT_EQ(x.written("/tapes/font.tap"), defaultImage());
    ASSERT_EQ(x.dialogs.fileDialogCalls.size(), 1u);
    const DialogCall& call = x.dialogs.fileDialogCalls[0];
    EXPECT_EQ(call.mode, FileDialogMode::save);
    EXPECT_EQ(call.folder, "/app");
    ASSERT_EQ(call.filters.size(), 2u);
    EXPECT_EQ(call.filters[0].description, "Образ ленты (TAP)");
    EXPECT_EQ(call.filters[0].pattern, "*.tap");
    EXPECT_EQ(call.filters[1].description, "Все файлы");
    EXPECT_EQ(call.filters[1].pattern, "*.*");
    // The dialog is given no extension to add; the command completes the name itself.
    EXPECT_EQ(call.defaultExtension, "");
    EXPECT_TRUE(x.dialogs.boxes.empty());
}

TEST(TapeExport, EveryExportStartsFromAddress60000AndAnEmptyName)
{
    Export x;
    x.confirm("old", 123);
    x.dialogs.choices.push_back(chosen("/tapes", {"first.tap"}));
    x.e.commands.exportTape();
    // Neither starting value is an expected one, so the test fails if the dialog is not called.
    int address = -1;
    std::string name = "?";
    x.dialogs.tapeDialog = [&](const TapeParameters& initial) {
        address = initial.address;
        name = initial.name;
        return initial;
    };
    x.e.commands.exportTape();
    EXPECT_EQ(address, 60000);
    EXPECT_EQ(name, "");
}

TEST(TapeExport, DialogIsToldHowManySetsTheFontHas)
{
    Export x;
    std::vector<int> sets;
    x.dialogs.tapeDialog = [&](const TapeParameters& initial) {
        sets.push_back(initial.sets);
        return initial;
    };
    x.e.commands.exportTape();
    for (int i = 0; i < 8; ++i)
        x.e.session.addSet();
    x.e.commands.exportTape();
    // The second count is the first set and the eight added: 9 * 768 = 6912 bytes.
    EXPECT_EQ(sets, (std::vector<int>{1, 9}));  // 9 sets at 60000 would run past 65535
}

TEST(TapeExport, CancelledDialogsEndSilentlyWithoutAFile)
{
    Export cancelledParameters;  // the fake dialog cancels by default
    cancelledParameters.e.commands.exportTape();
    // Cancelling the parameters must end the command before a file is asked for.
    EXPECT_TRUE(cancelledParameters.dialogs.fileDialogCalls.empty());

    Export cancelledFile;
    cancelledFile.confirm();
    cancelledFile.e.commands.exportTape();
    // No choice was queued, so the file dialog does open but comes back cancelled.
    EXPECT_EQ(cancelledFile.dialogs.fileDialogCalls.size(), 1u);

    for (Export* x : {&cancelledParameters, &cancelledFile}) {
        EXPECT_TRUE(x->files.files.empty());
        EXPECT_TRUE(x->dialogs.boxes.empty());
    }
}

TEST(TapeExport, NameIsTenCharactersInWindows1251)
{
    struct Case {
        std::string nm;
        std::string field;
        std::uint8_t checksum;  // 0 when not checked
    };
    // The ten blanks of an empty name cancel out in the checksum 0x0A. The letters of "Font" XOR
    // to 0x33 and its six blanks to 0, which gives 0x0A ^ 0x33 = 0x39.
    const Case cases[] = {
        {"Font", "Font      ", 0x39},
        {"ABCDEFGHIJKL", "ABCDEFGHIJ", 0},
        {"Шрифт", "\xD8\xF0\xE8\xF4\xF2     ", 0},
        {"АБВГДЕЖЗИЙКЛ", "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9", 0},  // 10 letters, not 10 bytes
    };
    for (const Case& c : cases) {
        Export x;
        x.confirm(c.nm);
        x.dialogs.choices.push_back(chosen("/t", {"a.tap"}));
        x.e.commands.exportTape();
        const auto& b = x.written("/t/a.tap");
        // The name field has a fixed width, so the size does not depend on the name.
        ASSERT_EQ(b.size(), 793u);
        EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 14), c.field) << c.nm;
        if (c.checksum) {
            EXPECT_EQ(b[20], c.checksum);
        }
    }
}

TEST(TapeExport, ExtensionIsAddedOnlyToANameWithoutADot)
{
    // Any dot in the name counts, even one at its very end, and the extension's case is kept as
    // typed.
    const std::pair<std::string, std::string> cases[] = {
        {"myfont", "/t/myfont.tap"}, {"my.font", "/t/my.font"}, {"font.", "/t/font."}, {"font.TAP", "/t/font.TAP"}};
    for (const auto& [name, path] : cases) {
        Export x;
        x.confirm();
        x.dialogs.choices.push_back(chosen("/t", {name}));
        x.e.commands.exportTape();
        EXPECT_EQ(x.files.files.count(path), 1u) << name;
        EXPECT_EQ(x.files.files.size(), 1u) << name;
    }
    // Only the file name is searched for a dot, not the folder. The folder's closing slash must
    // not be doubled either.
    Export dotInFolder;
    dotInFolder.confirm();
    dotInFolder.dialogs.choices.push_back(chosen("/my.tapes/", {"font"}));
    dotInFolder.e.commands.exportTape();
    EXPECT_EQ(dotInFolder.files.files.count("/my.tapes/font.tap"), 1u);
}

TEST(TapeExport, ExistingFileOfTheExtendedNameIsAskedAboutFirst)
{
    for (Answer answer : {Answer::yes, Answer::no}) {
        Export x;
        x.files.files["/t/myfont.tap"] = {1, 2, 3};
        x.confirm();
        // The dialog returned "myfont", so it could not have asked about myfont.tap; the command
        // has to.
        x.dialogs.choices.push_back(chosen("/t", {"myfont"}));
        x.dialogs.answers.push_back(answer);
        x.e.commands.exportTape();
        ASSERT_EQ(x.dialogs.boxes.size(), 1u);
        EXPECT_EQ(x.dialogs.boxes[0].text, "Файл myfont.tap уже существует. Заменить его?");
        EXPECT_EQ(x.dialogs.boxes[0].buttons, Buttons::yesNo);
        const auto expected = answer == Answer::yes ? defaultImage() : std::vector<std::uint8_t>{1, 2, 3};
        EXPECT_EQ(x.written("/t/myfont.tap"), expected);
    }
    // A name as the dialog returned it was confirmed there already.
    Export asked;
    // The old file is longer than the 793 bytes of the new one, so a tail left behind would show
    // in the comparison.
    asked.files.files["/t/font.tap"] = std::vector<std::uint8_t>(5000, 7);  // older and longer
    asked.confirm();
    asked.dialogs.choices.push_back(chosen("/t", {"font.tap"}));
    asked.e.commands.exportTape();
    EXPECT_TRUE(asked.dialogs.boxes.empty());
    EXPECT_EQ(asked.written("/t/font.tap"), defaultImage());
}

TEST(TapeExport, FailedWriteShowsAnErrorAndKeepsTheOldFile)
{
    Export x;
    x.files.files["/t/font.tap"] = {9, 9};
    x.files.failing.insert("/t/font.tap");
    x.confirm();
    x.dialogs.choices.push_back(chosen("/t", {"font.tap"}));
    x.e.commands.exportTape();
    ASSERT_EQ(x.dialogs.boxes.size(), 1u);
    EXPECT_EQ(x.dialogs.boxes[0].text, "Ошибка при работе с файлом «font.tap». Файл TAP не сохранён.");
    EXPECT_EQ(x.dialogs.boxes[0].title, "Ошибка");
    EXPECT_EQ(x.dialogs.boxes[0].buttons, Buttons::ok);
    EXPECT_EQ(x.dialogs.boxes[0].icon, Icon::error);
    // The old bytes must survive a failed write.
    EXPECT_EQ(x.written("/t/font.tap"), (std::vector<std::uint8_t>{9, 9}));

    // The program goes on: the next export writes.
    x.files.failing.clear();
    x.dialogs.choices.push_back(chosen("/t", {"font.tap"}));
    x.e.commands.exportTape();
    EXPECT_EQ(x.written("/t/font.tap"), defaultImage());
}

TEST(TapeExport, WritesTheFontWithTheGlyphOnTheGridStoredFirst)
{
    Export x;
    // 64 sets are 49152 bytes, which fit the 16-bit address range from address 0 but not from
    // 60000.
    x.e.document.font.resize(63 + 1);
    x.e.document.font.glyph(63, 95)[0][7] = 1;
    x.e.document.font.glyph(0, 1)[7][0] = 2;  // a stray value is a clear pixel
    x.e.session.redrawAll();
    setOnGrid(x.e, 0, 0);  // painted on the grid, not stored
    x.e.document.filePath = "/f/a.gly";
    // A copy taken before the export, to show afterwards that the grid was not disturbed.
    const Glyph edited = x.e.session.editedGlyph();
    x.confirm("", 0);
    x.dialogs.choices.push_back(chosen("/t", {"big.tap"}));
    x.e.commands.exportTape();

    // Pixels start at byte 24, after the 21-byte header block, the two length bytes and the flag.
    // Byte 24 + 768 * set + 8 * character + row is then one row of a glyph.
    const auto& b = x.written("/t/big.tap");
    ASSERT_EQ(b.size(), 49177u);
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[17], 0);
    EXPECT_EQ(b[24 + 8 * x.e.session.currentCharacter()], 0x80);  // the glyph on the grid, row 0
    // Row 7 of character 1, which has no pixel set.
    EXPECT_EQ(b[24 + 8 + 7], 0);
    EXPECT_EQ(b[24 + 768 * 63 + 8 * 95 + 7], 0x80);
    // The two rows holding 0x80 cancel each other, which leaves the flag.
    EXPECT_EQ(b.back(), 0xFF ^ 0x80 ^ 0x80);
    EXPECT_EQ(x.e.document.font.glyph(0, 1), edited);  // stored, as one step undo takes back
    EXPECT_TRUE(x.e.document.modified);
    EXPECT_EQ(x.e.document.filePath, "/f/a.gly");
    EXPECT_EQ(x.e.session.editedGlyph(), edited);
    // Undo takes back the stored glyph in the font, while the drawing on the grid stays.
    x.e.session.undo();
    EXPECT_EQ(x.e.document.font.glyph(0, 1)[0][0], 0);
    EXPECT_EQ(x.e.session.editedGlyph(), edited);
}
