#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "fakes.h"
#include "files/qtfiles.h"
#include "formats/spectrumset.h"
#include "formats/tapeblock.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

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
    ASSERT_TRUE(editor.dialogs.boxes.empty()) << editor.dialogs.boxes[0].text;
    ASSERT_EQ(editor.e.document.font.setCount(), 1);
    const std::vector<SpectrumSet> original = packSets(editor.e.document.font);
    EXPECT_EQ(std::vector<std::uint8_t>(original[0].begin(), original[0].end()),
              read(QString::fromStdString(source + "/imperator.ch8")));

    DialogResult target = chosen(folder, {"imperator"});
    target.pattern = "*.png";
    editor.dialogs.choices = {target};
    editor.e.commands.exportFont();
    ASSERT_TRUE(editor.dialogs.boxes.empty());
    const QImage picture(dir.filePath(QStringLiteral("imperator.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(128, 48));

    EditorOn<QtFiles> again;
    again.dialogs.choices = {chosen(folder, {"imperator.png"})};
    again.e.commands.importFont();
    ASSERT_TRUE(again.dialogs.boxes.empty());
    EXPECT_EQ(packSets(again.e.document.font), original);
}

TEST(FontExchangeOnDisk, QtFilesReadsWindows1251AndMarksTheRestWithQuestionMarks)
{
    QtFiles files;
    EXPECT_EQ(files.fromWindows1251("Font 1"), "Font 1");
    EXPECT_EQ(files.fromWindows1251("\xC0\xDF\xE0\xFF\xA8\xB8\xB9\x88"), "АЯаяЁё№€");
    EXPECT_EQ(files.fromWindows1251(std::string("a\x01\x98\x7F\x00", 5) + "b"), "a????b");
}

// The names on a tape the program wrote, in Windows-1251, read back in the list of its blocks.
TEST(FontExchangeOnDisk, ATapesBlocksAreOfferedUnderTheirRussianNames)
{
    QTemporaryDir dir;
    QtFiles files;
    std::vector<std::uint8_t> tap;
    const std::vector<std::uint8_t> set(768, 0x3C);
    for (const char* name : {"Шрифт", "Ещё один"}) {
        appendTapeHeader(tap, TapeFileType::code, files.toWindows1251(name), 768, 60000, 32768);
        appendTapeBlock(tap, 0xFF, set);
    }
    ASSERT_EQ(files.writeFile(dir.filePath(QStringLiteral("fonts.tap")).toStdString(), tap), WriteStatus::written);

    EditorOn<QtFiles> editor;
    editor.dialogs.choices = {chosen(dir.path().toStdString(), {"fonts.tap"})};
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
