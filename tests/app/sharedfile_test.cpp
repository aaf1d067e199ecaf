#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fakes.h"
#include "files/qtfiles.h"
#include "formats/glyfile.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string changedQuestion = "Файл изменён другой программой. Перезаписать его?";

Bytes fontBytes(int sets, std::uint8_t fill)
{
    Bytes bytes(fontFileBytes(sets), fill);
    bytes[0] = static_cast<std::uint8_t>(sets - 1);
    return bytes;
}

// An editor of its own on the real file system, as a second window or a second program is.
struct Rastrel : EditorOn<QtFiles> {
    void open(const std::string& path)
    {
        const auto slash = path.rfind('/');
        dialogs.choices = {chosen(path.substr(0, slash), {path.substr(slash + 1)})};
        e.commands.openFont();
        ASSERT_EQ(e.document.filePath, path);
        dialogs.boxes.clear();
    }
    // A mark of its own in the font, in a pixel no other editor here uses.
    void draw(int character)
    {
        e.document.font.glyph(0, character)[1][1] ^= 1;
        e.session.redrawAll();
    }
    Bytes font() const { return encodeFontFile(e.document.font); }
};

}  // namespace

// Two windows on one file: each saved, and the later save silently dropped what the other
// had saved.
TEST(SharedFile, TwoEditorsOnOneFileDoNotOverwriteEachOthersSavesUnasked)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder / "font.gly";
    ASSERT_TRUE(writeFile(path, fontBytes(2, 0)));

    for (const Answer answer : {Answer::no, Answer::yes}) {
        SCOPED_TRACE(answer == Answer::yes ? "yes" : "no");
        Rastrel first, second;
        first.open(path);
        second.open(path);

        second.draw(10);
        EXPECT_TRUE(second.e.commands.save());
        EXPECT_TRUE(second.dialogs.boxes.empty());
        const Bytes secondsWork = second.font();

        first.draw(20);
        first.dialogs.answers = {answer};
        EXPECT_EQ(first.e.commands.save(), answer == Answer::yes);
        ASSERT_EQ(first.dialogs.boxes.size(), 1u);
        EXPECT_EQ(first.dialogs.boxes[0].text, changedQuestion);
        EXPECT_EQ(readFile(path), answer == Answer::yes ? first.font() : secondsWork);
        EXPECT_EQ(first.e.document.modified, answer == Answer::no);

        // The second now finds the file written by the first, or by none since its own save.
        second.draw(30);
        second.dialogs.answers = {Answer::no};
        EXPECT_EQ(second.e.commands.save(), answer == Answer::no);
        EXPECT_EQ(second.dialogs.boxes.size(), answer == Answer::yes ? 1u : 0u);
    }
}

// Another program in a process of its own: another Rastrel that saves through a rename (a
// new inode), a program that rewrites the file in place to the same size (the stamp may
// not change within one tick of the clock; the bytes do), or one that deletes it.
TEST(SharedFile, AFileAnotherProcessChangedIsAskedAboutAndOneItDeletedIsWritten)
{
    struct Case {
        const char* other;
        std::function<void(const std::string& path)> run;  // in the child
        bool asks;
    };
    const Case cases[] = {
        {"another Rastrel saves",
         [](const std::string& path) {
             Rastrel other;
             other.open(path);
             other.draw(40);
             ASSERT_TRUE(other.e.commands.save());
         },
         true},
        {"rewritten in place to the same size",
         [](const std::string& path) {
             const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
             ASSERT_GE(fd, 0) << std::strerror(errno);
             const Bytes bytes = fontBytes(2, 1);
             ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
             ::close(fd);
         },
         true},
        {"deleted", [](const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        TemporaryFolder folder;
        const std::string path = folder / "font.gly";
        ASSERT_TRUE(writeFile(path, fontBytes(2, 0)));
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        Rastrel editor;
        editor.open(path);
        ASSERT_EQ(inChild([&] { c.run(path); }), 0);
        const Bytes theirs = readFile(path);
        editor.draw(20);
        editor.dialogs.answers = {Answer::no};
        EXPECT_EQ(editor.e.commands.save(), !c.asks);
        if (c.asks) {
            ASSERT_EQ(editor.dialogs.boxes.size(), 1u);
            EXPECT_EQ(editor.dialogs.boxes[0].text, changedQuestion);
            EXPECT_EQ(readFile(path), theirs);
            EXPECT_TRUE(editor.e.document.modified);
        } else {
            EXPECT_TRUE(editor.dialogs.boxes.empty());
            EXPECT_EQ(readFile(path), editor.font());
        }
    }
}

// Save As onto a link to the document's own file is a save over that file.
TEST(SharedFile, SaveAsThroughALinkToTheDocumentsFileAsksAsSaveDoes)
{
    TemporaryFolder folder;
    const std::string path = folder / "font.gly";
    ASSERT_TRUE(writeFile(path, fontBytes(1, 0)));
    ASSERT_EQ(::symlink("font.gly", (folder / "link.gly").c_str()), 0) << std::strerror(errno);
    Rastrel editor;
    editor.open(path);
    ASSERT_TRUE(writeFile(path, fontBytes(2, 1)));  // another program
    editor.draw(20);
    editor.dialogs.choices = {chosen(folder.path(), {"link.gly"})};
    editor.dialogs.answers = {Answer::no};
    EXPECT_FALSE(editor.e.commands.saveAs());
    ASSERT_EQ(editor.dialogs.boxes.size(), 1u);
    EXPECT_EQ(editor.dialogs.boxes[0].text, changedQuestion);
    EXPECT_EQ(readFile(path), fontBytes(2, 1));
    EXPECT_EQ(editor.e.document.filePath, path);
}

// A .gly with a font at its start and a hole after it, so it takes no room: at the read
// limit, 32 MiB, it opens with the font and tells the count of the bytes after the font,
// which the first save asks about before it drops them; at 5 GiB it is refused at once,
// with its real size, and never read.
TEST(SharedFile, ASparseFileAtTheReadLimitOpensAndTellsItsTailAndALargerOneIsRefused)
{
    TemporaryFolder folder;
    const std::string path = folder / "huge.gly";
    ASSERT_TRUE(writeFile(path, fontBytes(1, 1)));
    if (::truncate(path.c_str(), (off_t{5} << 30) + 7) != 0)
        GTEST_SKIP() << "no 5 GiB sparse file here: " << std::strerror(errno);
    {
        Rastrel refusing;
        refusing.dialogs.choices = {chosen(folder.path(), {"huge.gly"})};
        refusing.e.commands.openFont();
        EXPECT_FALSE(refusing.e.document.filePath);
        ASSERT_EQ(refusing.dialogs.boxes.size(), 1u);
        EXPECT_NE(refusing.dialogs.boxes[0].text.find("(5368709127 байт)"), std::string::npos)
            << refusing.dialogs.boxes[0].text;
    }
    ASSERT_EQ(::truncate(path.c_str(), off_t{32} << 20), 0);

    Rastrel editor;
    editor.dialogs.choices = {chosen(folder.path(), {"huge.gly"})};
    editor.e.commands.openFont();
    ASSERT_EQ(editor.e.document.filePath, path);
    EXPECT_EQ(editor.e.document.font.setCount(), 1);
    EXPECT_EQ(editor.e.document.font.glyph(0, 95)[7][7], 1);
    const std::string tail = "33548287 байт";  // 32 MiB - 6145
    ASSERT_EQ(editor.dialogs.boxes.size(), 1u);
    EXPECT_EQ(editor.dialogs.boxes[0].text, "В файле после шрифта ещё " + tail + "; при сохранении они будут потеряны.");

    editor.dialogs.answers = {Answer::yes};
    EXPECT_TRUE(editor.e.commands.save());
    ASSERT_EQ(editor.dialogs.boxes.size(), 2u);
    EXPECT_EQ(editor.dialogs.boxes[1].text,
              "В файле «huge.gly» после шрифта ещё " + tail + "; при сохранении они будут потеряны. Сохранить шрифт?");
    EXPECT_EQ(readFile(path), fontBytes(1, 1));
}
