/*
 * Moves fonts between the editor and real files on disk, and checks that the pixels survive each
 * trip. The import and export tests queue the answers of the file dialogs in dialogs.choices, run
 * a command of the editor, and then look at the message boxes it left and at the font in the
 * document. Fonts are compared in packed form, through packSets. What one editor exported is
 * imported by a second, fresh one, so the result can only come from the file. Written files go to
 * a temporary folder that vanishes with the test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "fakes.h"
#include "files/qtfiles.h"
#include "formats/consolefonts.h"
#include "formats/spectrumset.h"
#include "formats/tapeblock.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
// return one. If the file does not open, the failure is recorded and the bytes come back empty.
std::vector<std::uint8_t> read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// A real Spectrum font brought in as the user would, exported as a PNG through Qt's own
// encoder, and that picture imported again: the same font, and a picture of 16 x 6 cells per set.
TEST(FontExchangeOnDisk, ARealFontComesInAndGoesOutAsAPictureUnchanged)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string source = RASTREL_TEST_DATA "/fonts";
    EditorOn<QtFiles> editor;
    editor.dialogs.choices = {chosen(source, {"imperator.ch8"})};
    editor.e.commands.importFont();
    // The streamed text is evaluated only when the assertion fails, that is when there is a box,
    // so boxes[0] is not touched on an empty list.
    ASSERT_TRUE(editor.dialogs.boxes.empty()) << editor.dialogs.boxes[0].text;
    ASSERT_EQ(editor.e.document.font.setCount(), 1);
    const std::vector<SpectrumSet> original = packSets(editor.e.document.font);
    // The packed set has to equal the whole file byte for byte, which also shows that the import
    // dropped or added nothing.
    EXPECT_EQ(std::vector<std::uint8_t>(original[0].begin(), original[0].end()),
              read(QString::fromStdString(source + "/imperator.ch8")));

    // The name is given without an extension; the pattern chosen in the dialog selects the format,
    // and the file is then looked for as imperator.png.
    DialogResult target = chosen(folder, {"imperator"});
    target.pattern = "*.png";
    editor.dialogs.choices = {target};
    editor.e.commands.exportFont();
    ASSERT_TRUE(editor.dialogs.boxes.empty());
    const QImage picture(dir.filePath(QStringLiteral("imperator.png")));
    ASSERT_FALSE(picture.isNull());
    // 16 cells of 8 pixels make 128 across, and 6 rows of 8 make 48 down.
    EXPECT_EQ(picture.size(), QSize(128, 48));

    EditorOn<QtFiles> again;
    again.dialogs.choices = {chosen(folder, {"imperator.png"})};
    again.e.commands.importFont();
    ASSERT_TRUE(again.dialogs.boxes.empty());
    EXPECT_EQ(packSets(again.e.document.font), original);
}

// A real font written as BDF and as a console font through the program's own writer, and
// each imported again; then one of the console's own fonts, unpacked, which tells how many
// of its glyphs it left out, and the same font packed, which is refused.
TEST(FontExchangeOnDisk, BdfAndConsoleFontsGoOutAndComeBack)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    EditorOn<QtFiles> editor;
    editor.dialogs.choices = {chosen(RASTREL_TEST_DATA "/fonts", {"killer-knight.ch8"})};
    editor.e.commands.importFont();
    const std::vector<SpectrumSet> original = packSets(editor.e.document.font);
    for (const char* pattern : {"*.bdf", "*.psf"}) {
        SCOPED_TRACE(pattern);
        DialogResult target = chosen(folder, {"killer-knight"});
        target.pattern = pattern;
        editor.dialogs.choices = {target};
        editor.e.commands.exportFont();
        ASSERT_TRUE(editor.dialogs.boxes.empty()) << editor.dialogs.boxes[0].text;
        EditorOn<QtFiles> again;
        // pattern + 1 skips the asterisk: "*.bdf" gives ".bdf", so the name is killer-knight.bdf.
        again.dialogs.choices = {chosen(folder, {std::string("killer-knight") + (pattern + 1)})};
        again.e.commands.importFont();
        ASSERT_TRUE(again.dialogs.boxes.empty()) << again.dialogs.boxes[0].text;
        EXPECT_EQ(packSets(again.e.document.font), original);
    }

    const std::string packed = "/usr/share/consolefonts/Lat2-VGA8.psf.gz";
    const std::vector<std::uint8_t> unpacked = gunzipped(packed);
    ASSERT_FALSE(unpacked.empty()) << "console-setup-linux (scripts/deps.sh) is not installed";
    QFile file(dir.filePath(QStringLiteral("Lat2-VGA8.psf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(unpacked.data()), static_cast<qint64>(unpacked.size()));
    // Closing flushes what QFile still buffers; without it the import below could find a short
    // file.
    file.close();
    EditorOn<QtFiles> console;
    // Two answers in the order they are used: importFont takes the unpacked font, addSetsFromFile
    // further down takes the packed one.
    console.dialogs.choices = {chosen(folder, {"Lat2-VGA8.psf"}), chosen("/usr/share/consolefonts", {"Lat2-VGA8.psf.gz"})};
    console.e.commands.importFont();
    ASSERT_EQ(console.dialogs.boxes.size(), 1u);
    EXPECT_EQ(console.dialogs.boxes[0].text, "«Lat2-VGA8.psf»: Из шрифта взяты только символы с кодами от 32 до 127 "
                                             "размером до 8 × 8 точек; не вошёл 161 символ.");
    // The glyph of "A" is looked up by its code point, so the check does not depend on where the
    // console font keeps it.
    const ConsoleFont font = parseConsoleFont(unpacked);
    const std::array<std::uint8_t, 8>& letterA = font.glyphs.at(font.glyphOfCodePoint.at('A'));
    // A set starts at code 32 and a glyph takes 8 bytes, so "A", code 65, is number 33 and starts
    // at byte 264.
    EXPECT_TRUE(std::equal(letterA.begin(), letterA.end(), packSets(console.e.document.font)[0].begin() + 33 * 8));
    console.e.commands.addSetsFromFile();
    // Boxes accumulate, so the refusal is the second one, at index 1.
    ASSERT_EQ(console.dialogs.boxes.size(), 2u);
    EXPECT_NE(console.dialogs.boxes[1].text.find("Файл сжат"), std::string::npos) << console.dialogs.boxes[1].text;
    EXPECT_EQ(console.e.document.font.setCount(), 1);
}

TEST(FontExchangeOnDisk, QtFilesReadsWindows1251AndMarksTheRestWithQuestionMarks)
{
    QtFiles files;
    EXPECT_EQ(files.fromWindows1251("Font 1"), "Font 1");
    EXPECT_EQ(files.fromWindows1251("\xC0\xDF\xE0\xFF\xA8\xB8\xB9\x88"), "АЯаяЁё№€");
    // The length 5 is explicit because the string holds a zero byte, where a plain literal would
    // end. The "b" is joined separately, since "\x00b" would be read as a single escape. The four
    // bytes between the letters give four question marks.
    EXPECT_EQ(files.fromWindows1251(std::string("a\x01\x98\x7F\x00", 5) + "b"), "a????b");
}

// The names on a tape the program wrote, in Windows-1251, read back in the list of its blocks.
TEST(FontExchangeOnDisk, ATapesBlocksAreOfferedUnderTheirRussianNames)
{
    QTemporaryDir dir;
    QtFiles files;
    std::vector<std::uint8_t> tap;
    // One set: 96 characters of 8 bytes are 768.
    const std::vector<std::uint8_t> set(768, 0x3C);
    for (const char* name : {"Шрифт", "Ещё один"}) {
        // A name adds two blocks, header and data, so the data blocks are numbers 2 and 4, the
        // numbers the list shows.
        appendTapeHeader(tap, TapeFileType::code, files.toWindows1251(name), 768, 60000, 32768);
        appendTapeBlock(tap, 0xFF, set);
    }
    ASSERT_EQ(files.writeFile(dir.filePath(QStringLiteral("fonts.tap")).toStdString(), tap), WriteStatus::written);

    EditorOn<QtFiles> editor;
    editor.dialogs.choices = {chosen(dir.path().toStdString(), {"fonts.tap"})};
    // Answers count from 0, so 2 is the third item, all blocks together, and the document ends up
    // with two sets.
    editor.dialogs.itemAnswers = {2};
    editor.e.commands.importFont();
    ASSERT_TRUE(editor.dialogs.boxes.empty()) << editor.dialogs.boxes[0].text;
    ASSERT_EQ(editor.dialogs.itemQuestions.size(), 1u);
    EXPECT_EQ(editor.dialogs.itemQuestions[0].items,
              (std::vector<std::string>{"Блок 2 «Шрифт»: Code 60000, 768 байт, 1 набор",
                                        "Блок 4 «Ещё один»: Code 60000, 768 байт, 1 набор",
                                        "Все блоки вместе: 2 набора"}));
    EXPECT_EQ(editor.e.document.font.setCount(), 2);
}
