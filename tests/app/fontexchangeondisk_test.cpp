#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "fakes.h"
#include "files/qtfiles.h"
#include "formats/spectrumset.h"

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
    ASSERT_EQ(editor.e.font.setCount(), 1);
    const std::vector<SpectrumSet> original = packSets(editor.e.font);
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
    EXPECT_EQ(packSets(again.e.font), original);
}
