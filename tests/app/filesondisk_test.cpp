/*
 * Runs the editor's save, open and tape export commands against real files and checks both the
 * bytes on disk and the document in memory. Disk joins an editor on QtFiles with a temporary
 * folder of its own. A test queues file choices and answers in dialogs before a command, then
 * reads the message boxes collected there. After a refusal or a failed write, the old bytes, the
 * folder's entries and the open document must be as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#ifdef __unix__
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "fakes.h"
#include "realsystem.h"
#include "files/qtfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The messages about the file of that name.
std::string noFolder(const std::string& name)
{
    return "Папки, в которой должен лежать файл «" + name + "», нет. Файл не сохранён.";
}
std::string missing(const std::string& name) { return "Файл «" + name + "» не найден. Шрифт не открыт."; }
std::string notAFont(const std::string& name)
{
    return "Файл «" + name + "» не является файлом шрифта Rastrel. Шрифт не открыт.";
}
// The folder in the path is arbitrary: the message is expected to depend on the file name alone,
// as the FIFO test compares it with one for a real path.
std::string notRegular(const std::string& name) { return notRegularFileMessage("/any/" + name) + " Шрифт не открыт."; }

// An editor on the real file system in a temporary folder.
struct Disk : EditorOn<QtFiles> {
    QTemporaryDir dir;

    // Gives the full path the editor works with; the other helpers take the bare name.
    std::string path(const QString& name) const { return (dir.path() + "/" + name).toStdString(); }
    QByteArray contents(const QString& name) const
    {
        QFile file(dir.path() + "/" + name);
        // A file that can't be opened reads as empty, so a missing file and an empty one look
        // alike here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.path() + "/" + name);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Hidden brings in dot files, such as a leftover temporary one, and System brings in FIFOs,
    // which QDir otherwise leaves out.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); }

    // A modified document of three sets, with a mark in set 2.
    void document(const std::string& file)
    {
        // resize takes the number of sets, while lastSet() counts from 0: three sets give 2.
        e.document.font.resize(2 + 1);
        e.document.font.glyph(2, 9)[4][4] = 1;
        showStored(e, 1, e.session.currentCharacter());
        e.document.filePath = file;
    }
    // Holds only after document() with the same path, since it compares against the values set
    // there.
    void expectDocumentKept(const std::string& file)
    {
        EXPECT_EQ(e.document.font.lastSet(), 2);
        EXPECT_EQ(e.session.currentSet(), 1);
        EXPECT_EQ(e.document.font.glyph(2, 9)[4][4], 1);
        EXPECT_EQ(e.document.filePath, file);
        EXPECT_TRUE(e.document.modified);
    }
    void expectOneBox(const std::string& text)
    {
        // Boxes pile up over a test, so earlier ones must be removed before this call. The ASSERT
        // also keeps boxes[0] from being read when there is none.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, text);
        EXPECT_EQ(dialogs.boxes[0].title, "Ошибка");
        EXPECT_EQ(dialogs.boxes[0].buttons, Buttons::ok);
        EXPECT_EQ(dialogs.boxes[0].icon, Icon::error);
    }
};

// Builds a font file: one byte with the number of the last set, then 6144 bytes for each set.
// font(0, 1) has 6145 bytes, font(63, 1) has 1 + 6144 * 64 = 393217.
QByteArray font(int lastSet, char fill)
{
    QByteArray bytes(static_cast<qsizetype>(1 + 6144 * (lastSet + 1)), fill);
    bytes[0] = static_cast<char>(lastSet);
    return bytes;
}

}  // namespace

TEST(FilesOnDisk, SavingReplacesTheWholeFile)
{
    Disk d;
    // The old file is far longer than the new one and full of ones, so anything left of it would
    // show in the size or in the count below.
    d.put("demo.gly", font(63, 1));
    d.e.document.filePath = d.path("demo.gly");
    d.e.document.font.glyph(0, 1)[0][7] = 1;
    d.e.session.redrawAll();
    ASSERT_TRUE(d.e.commands.save());
    const QByteArray bytes = d.contents("demo.gly");
    ASSERT_EQ(bytes.size(), 6145);
    EXPECT_EQ(bytes[0], 0);
    // A glyph takes 64 bytes, eight per row: 1 for the header + 64 for glyph 0 + 7 for the column
    // = 72.
    EXPECT_EQ(bytes[72], 1);
    EXPECT_EQ(bytes.count('\1'), 1);
    EXPECT_EQ(d.entries(), QStringList{"demo.gly"});  // no temporary file left
}

TEST(FilesOnDisk, ALongerFileOpensAndTheBytesAfterTheFontGoAtTheNextSave)
{
    Disk d;
    d.put("long.gly", font(1, 2) + QByteArray(500, 9));
    d.dialogs.choices = {chosen(d.dir.path().toStdString(), {"long.gly"})};
    d.e.commands.openFont();
    EXPECT_EQ(d.e.document.filePath, d.path("long.gly"));
    EXPECT_EQ(d.e.document.font.lastSet(), 1);
    // The last byte of the font proper: 1 + 6144 + 95 * 64 + 63 = 12288, right before the 500
    // extra bytes.
    EXPECT_EQ(d.e.document.font.glyph(1, 95)[7][7], 2);
    d.dialogs.answers = {Answer::yes};  // to dropping the tail
    EXPECT_TRUE(d.e.commands.save());
    EXPECT_EQ(d.contents("long.gly"), font(1, 2));
    ASSERT_EQ(d.dialogs.boxes.size(), 2u);  // the tail told of when opened, and asked about
}

// Each failure shows the message once and keeps the old file, the name and the modified mark.
TEST(FilesOnDisk, AFailedSaveNeverDestroysTheOldFile)
{
    struct Case {
        const char* what;
        // A function, because the path depends on the temporary folder, and a case may first have
        // to create something in it.
        std::function<std::string(Disk&)> target;
        std::string message;
    };
    const Case cases[] = {
        {"missing folder", [](Disk& d) { return d.path("none/demo.gly"); }, noFolder("demo.gly")},
        {"parent is a file", [](Disk& d) { return d.path("demo.gly/x.gly"); }, noFolder("x.gly")},
        {"target is a folder", [](Disk& d) {
             QDir(d.dir.path()).mkdir("sub.gly");
             return d.path("sub.gly");
         }, notRegularFileMessage("sub.gly") + " Файл не сохранён."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Disk d;
        d.put("demo.gly", font(0, 1));
        const std::string target = c.target(d);
        // Taken after target() has run, so that the folder it may create counts as already there.
        const QStringList before = d.entries();
        d.document(target);
        EXPECT_FALSE(d.e.commands.save());
        d.expectOneBox(c.message);
        d.expectDocumentKept(target);
        EXPECT_EQ(d.contents("demo.gly"), font(0, 1));
        EXPECT_EQ(d.entries(), before);
    }
}

TEST(FilesOnDisk, AWriteThatFailsPartWayKeepsTheOldFile)
{
#ifdef __unix__
    Disk d;
    d.put("demo.gly", font(63, 1));
    d.document(d.path("demo.gly"));
    // Makes the font 393217 bytes long, well over the limit of 4096 set below, so the write can't
    // complete.
    d.e.document.font.resize(63 + 1);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error that the editor can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit goes down; the hard one stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = d.e.commands.save();
    // The limit applies to the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    d.expectOneBox("Файл «demo.gly» больше, чем система разрешает программе записать в один файл. Файл не сохранён.");
    EXPECT_TRUE(d.e.document.modified);
    EXPECT_EQ(d.contents("demo.gly"), font(63, 1));
    EXPECT_EQ(d.entries(), QStringList{"demo.gly"});
#else
    GTEST_SKIP() << "needs a file size limit";
#endif
}

TEST(FilesOnDisk, SavingIntoAReadOnlyFolderKeepsTheOldFile)
{
    Disk d;
    d.put("demo.gly", font(0, 1));
    const std::string folder = d.dir.path().toStdString();
    const auto check = [&] {
        // Without write permission on the folder no entry can be created, renamed or removed in
        // it. The mode of demo.gly is left alone.
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        d.document(d.path("demo.gly"));
        const bool saved = d.e.commands.save();
        // Restored before the checks, so the temporary folder can be emptied whatever they find.
        chmod(folder.c_str(), 0755);
        EXPECT_FALSE(saved);
        d.expectOneBox("Нет прав на запись файла «demo.gly» в его папку. Файл не сохранён.");
        EXPECT_TRUE(d.e.document.modified);
        EXPECT_EQ(d.contents("demo.gly"), font(0, 1));
        EXPECT_EQ(d.entries(), QStringList{"demo.gly"});
    };
    // Permission bits don't stop root, so the check has to run as an ordinary user to mean
    // anything.
    EXPECT_EQ(asUnprivilegedUser(check, {folder, d.path("demo.gly")}), 0);
}

TEST(FilesOnDisk, ARejectedFileLeavesTheOpenDocumentAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(Disk&)> make;
        std::string (*message)(const std::string& name);
    };
    // Each bad file breaks one thing. 0x40 is 64, one past the last set number 63 used in these
    // tests. 0xff read as a signed char would be -1 and ask for just 1 + 6144 * 0 = 1 byte, so the
    // size alone would not give it away. The short file has 12288 bytes where two sets need 12289.
    const Case cases[] = {
        {"empty.gly", [](Disk& d) { d.put("empty.gly", {}); }, notAFont},
        {"first64.gly", [](Disk& d) { d.put("first64.gly", font(63, 0).replace(0, 1, "\x40")); }, notAFont},
        {"first255.gly", [](Disk& d) { d.put("first255.gly", font(63, 0).replace(0, 1, "\xff")); }, notAFont},
        {"short.gly", [](Disk& d) { d.put("short.gly", font(1, 0).chopped(1)); }, notAFont},
        {"folder.gly", [](Disk& d) { QDir(d.dir.path()).mkdir("folder.gly"); }, notRegular},
        {"missing.gly", [](Disk&) {}, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Disk d;
        c.make(d);
        d.document("/elsewhere/old.gly");
        // The document is modified, so opening asks about saving first; the answer no lets it go
        // on to the bad file without writing the old one.
        d.dialogs.answers = {Answer::no};
        d.dialogs.choices = {chosen(d.dir.path().toStdString(), {c.name})};
        d.e.commands.openFont();
        ASSERT_EQ(d.dialogs.boxes.size(), 2u);  // the save prompt, then the error
        // Drops the prompt, so that expectOneBox sees the error alone.
        d.dialogs.boxes.erase(d.dialogs.boxes.begin());
        d.expectOneBox(c.message(c.name));
        d.expectDocumentKept("/elsewhere/old.gly");
    }
}

// A FIFO as the target of Save, of the tape export and of Open: refused at once with its own
// message, nothing written, the document kept. Run in a child with an alarm, so a blocking
// open fails the test instead of hanging it.
TEST(FilesOnDisk, AFifoIsRefusedByEverySaveTheExportAndOpen)
{
    EXPECT_EQ(inChild([] {
                  Disk d;
                  const std::string fifo = d.path("pipe.gly");
                  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
                  const std::string expected = notRegularFileMessage(fifo) + " Файл не сохранён.";

                  d.document(fifo);
                  EXPECT_FALSE(d.e.commands.save());
                  d.expectOneBox(expected);
                  d.expectDocumentKept(fifo);

                  d.dialogs.boxes.clear();
                  // Accepts the tape dialog with the address and name it was offered, so the
                  // export gets as far as the file.
                  d.dialogs.tapeDialog = [](const TapeParameters& p) { return TapeParameters{p.address, p.name, true}; };
                  d.dialogs.choices = {chosen(d.dir.path().toStdString(), {"pipe.gly"})};
                  d.e.commands.exportTape();
                  d.expectOneBox(notRegularFileMessage(fifo) + " Файл TAP не сохранён.");

                  d.dialogs.boxes.clear();
                  // The refused save left the document modified, so opening asks about it again.
                  d.dialogs.answers = {Answer::no};
                  d.dialogs.choices = {chosen(d.dir.path().toStdString(), {"pipe.gly"})};
                  d.e.commands.openFont();
                  ASSERT_EQ(d.dialogs.boxes.size(), 2u);  // the save question, then the refusal
                  EXPECT_EQ(d.dialogs.boxes[1].text, notRegular("pipe.gly"));
                  d.expectDocumentKept(fifo);

                  struct stat info {};
                  // lstat looks at the entry without opening it, so it can't block. The kind must
                  // still be FIFO: a save that renamed a new file over it would leave a regular
                  // file under the same name.
                  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
                  EXPECT_TRUE(S_ISFIFO(info.st_mode));
                  EXPECT_EQ(d.entries(), QStringList{"pipe.gly"});
              }, 10),
              0);
}
