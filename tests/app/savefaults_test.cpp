#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "fakes.h"
#include "files/qtfiles.h"
#include "realsystem.h"
#include "window/mainwindow.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The real main window on the real file system, with scripted answers.
struct Program {
    ScriptedDialogs dialogs;
    QtFiles files;
    MainWindow window{dialogs, files};
    Editor& e = window.editor();

    // A modified font of the given number of sets, each with a mark, belonging to path.
    void document(int sets, const std::string& path)
    {
        e.document.font.resize(sets);
        for (int s = 0; s < sets; ++s)
            e.document.font.glyph(s, 5)[2][3] = 1;
        e.session.redrawAll();
        e.document.filePath = path;
    }
};

// Each way the user's work is written; true when the command went on as if it had saved.
struct WritePath {
    const char* name;
    bool tape;
    std::function<bool(Program&, const std::string& folder)> run;
};

const WritePath writePaths[] = {
    {"Save", false, [](Program& p, const std::string&) { return p.e.commands.save(); }},
    {"Save As", false,
     [](Program& p, const std::string& folder) {
         p.dialogs.choices = {chosen(folder, {"font.gly"})};
         return p.e.commands.saveAs();
     }},
    {"Yes at New", false,
     [](Program& p, const std::string&) {
         p.dialogs.answers = {Answer::yes};
         p.e.commands.newFont();
         return p.e.document.font.setCount() == 1 && !p.e.document.modified;
     }},
    {"Yes at Open", false,
     [](Program& p, const std::string& folder) {
         p.dialogs.answers = {Answer::yes};
         p.dialogs.choices = {chosen(folder, {"other.gly"})};
         p.e.commands.openFont();
         return !p.dialogs.fileDialogCalls.empty();
     }},
    {"Yes at Exit", false,
     [](Program& p, const std::string&) {
         p.window.show();
         p.dialogs.answers = {Answer::yes};
         p.window.close();
         return !p.window.isVisible();
     }},
    {"tape export", true,
     [](Program& p, const std::string& folder) {
         p.dialogs.tapeDialog = [](const TapeParameters& t) { return TapeParameters{t.address, t.name, true}; };
         p.dialogs.choices = {chosen(folder, {"font.tap"})};
         p.e.commands.exportTape();
         return p.dialogs.boxes.empty();
     }},
};

enum class Fault { fullFromTheFirstByte, fullPartWay, fileSizeLimit };

// A file-size limit for the life of the object, put back afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old); }

private:
    rlimit old{};
};

}  // namespace

// Every way the program writes the user's work, at sizes on both sides of the 16 KiB a
// buffered writer holds back, against a disk that is full from the first byte, one that
// fills part-way and a file-size limit: the old file stays byte for byte, the error is
// shown once, the document stays modified and on screen, and the command does not go on.
TEST(SaveFaults, NoWritePathReportsAFailedWriteAsSavedOrLosesTheOldFile)
{
    SmallFileSystem disk(1 << 20);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    const std::pair<Fault, const char*> faults[] = {
        {Fault::fullFromTheFirstByte, "disk full from the first byte"},
        {Fault::fullPartWay, "disk full part-way"},
        {Fault::fileSizeLimit, "a file-size limit"},
    };
    const Bytes old(3000, 0x5A);
    for (const WritePath& path : writePaths) {
        for (const int sets : path.tape ? std::vector<int>{1, 21, 22, 64} : std::vector<int>{1, 2, 3, 64}) {
            const std::size_t size = path.tape ? 25 + 768u * sets : 1 + 6144u * sets;
            for (const auto& [fault, what] : faults) {
                SCOPED_TRACE(std::string(path.name) + ", " + std::to_string(sets) + " sets, " + what);
                disk.removeFiller();
                const std::string target = disk.folder() + (path.tape ? "/font.tap" : "/font.gly");
                writeFile(target, old);
                std::remove((disk.folder() + "/other.gly").c_str());
                Program p;
                p.document(sets, disk.folder() + "/font.gly");
                bool wentOn = false;
                if (fault == Fault::fileSizeLimit) {
                    ASSERT_TRUE(disk.leaveRoom(size + (64 << 10)));
                    const FileSizeLimit limit(size / 2);
                    wentOn = path.run(p, disk.folder());
                } else {
                    ASSERT_TRUE(disk.leaveRoom(fault == Fault::fullPartWay ? size / 2 : 0));
                    wentOn = path.run(p, disk.folder());
                }
                EXPECT_FALSE(wentOn);
                EXPECT_EQ(readFile(target), old);
                int errors = 0;
                for (const ShownBox& box : p.dialogs.boxes)
                    errors += box.icon == Icon::error;
                EXPECT_EQ(errors, 1);
                EXPECT_TRUE(p.e.document.modified);
                EXPECT_EQ(p.e.document.font.setCount(), sets);
                EXPECT_EQ(p.e.document.font.glyph(sets - 1, 5)[2][3], 1);
                if (std::string(path.name) == "Yes at Exit") {
                    EXPECT_TRUE(p.window.isVisible());
                }
            }
        }
    }
}
