// What a saved file belongs to, kept on the real file system: its other hard links, its
// extended attributes and access control list; and the temporary files of saves that were
// killed part-way, which must not pile up in the user's folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "fakes.h"
#include "files/checkedfile.h"
#include "files/qtfiles.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Bytes filled(std::size_t size, std::uint8_t value) { return Bytes(size, value); }

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat statOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path << ": " << std::strerror(errno);
    return info;
}

// What a command prints, with its exit status appended as "exit N".
std::string run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        const int status = ::pclose(pipe);
        output += "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return output;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// A file's access control list as getfacl shows it, without the header.
std::string accessList(const std::string& path) { return run("getfacl -cp " + quoted(path)); }

// Why user attributes and access lists cannot be tested in the folder; empty when they can.
std::string withoutAttributes(const std::string& folder)
{
    if (!onPath("setfacl") || !onPath("getfacl") || !onPath("setfattr"))
        return "setfacl, getfacl and setfattr are needed (Debian's acl and attr, installed by scripts/deps.sh)";
    const std::string probe = folder + "/probe";
    writeFile(probe, "x");
    const bool attributes = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    const int error = errno;
    const bool lists = run("setfacl -m u:65534:r " + quoted(probe)) == "exit 0";
    ::unlink(probe.c_str());
    if (!attributes)
        return "the file system of " + folder + " keeps no user attributes: " + std::strerror(error);
    if (!lists)
        return "the file system of " + folder + " keeps no access control lists";
    return "";
}

// A child stopped inside a write and then killed with SIGKILL, as a user's kill -9 or the
// out-of-memory killer ends the program. The child stops itself at the stage given, so
// the kill always comes at that point of the write.
struct KilledWrite {
    WriteStage stage;
    bool unnamed = true;
};

// Runs the write of bytes to path in a child that is killed at the stage; true when the
// child reached the stage.
bool killInside(const KilledWrite& kill, const std::string& path, const Bytes& bytes)
{
    std::fflush(nullptr);
    static WriteStage stopAt;
    stopAt = kill.stage;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        unnamedTemporaryFiles = kill.unnamed;
        writeStageHook = [](WriteStage stage) {
            if (stage == stopAt)
                ::raise(SIGSTOP);
        };
        writeFileReplacing(path, bytes);
        ::_exit(0);  // the stage was never reached
    }
    int status = 0;
    while (::waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
    const bool stopped = WIFSTOPPED(status);
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return stopped;
}

// A process id that no process has: a child's, once it has ended and been reaped.
pid_t deadProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

}  // namespace

// A font file with a second name: a save through either name writes the one file, so both
// see the new font; a save that fails leaves both with the old one and nothing beside them.
TEST(FileBelongings, BothNamesOfAHardLinkedFileSeeTheSavedFont)
{
    const TemporaryFolder dir;
    const std::string first = dir / "font.gly";
    const std::string second = dir / "copy.gly";
    ASSERT_TRUE(writeFile(first, filled(6145, 1)));
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0) << std::strerror(errno);
    const ino_t inode = statOf(first).st_ino;

    EditorOn<QtFiles> program;
    program.e.document.filePath = first;
    makeUnsaved(program.e);
    ASSERT_TRUE(program.e.commands.save());
    const Bytes saved = readFile(first);
    EXPECT_EQ(saved.size(), 6145u);
    EXPECT_NE(saved, filled(6145, 1));
    EXPECT_EQ(readFile(second), saved);
    EXPECT_EQ(statOf(first).st_ino, inode);
    EXPECT_EQ(statOf(first).st_nlink, 2u);

    // Shorter and longer contents through the other name.
    for (const std::size_t size : {100u, 20000u}) {
        EXPECT_EQ(writeFileReplacing(second, filled(size, 7)), WriteStatus::written);
        EXPECT_EQ(readFile(first), filled(size, 7));
        EXPECT_EQ(statOf(first).st_ino, inode);
    }
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"copy.gly", "font.gly"}));
}

// A file of another owner that the user may write, through the group: a new file would be
// the user's own, so the file is written in place and keeps its owner, group and mode.
TEST(FileBelongings, AFileOfAnotherOwnerKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another owner that the tests' user may write";
    const TemporaryFolder dir;
    const std::string path = dir / "shared.gly";
    ASSERT_TRUE(writeFile(path, filled(100, 1)));
    ASSERT_EQ(::chown(path.c_str(), 0, nobodyGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    const ino_t inode = statOf(path).st_ino;
    EXPECT_EQ(asUnprivilegedUser([&] { EXPECT_EQ(writeFileReplacing(path, filled(300, 2)), WriteStatus::written); },
                                 {dir.path()}),
              0);
    const struct stat after = statOf(path);
    EXPECT_EQ(readFile(path), filled(300, 2));
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, nobodyGroup);
    EXPECT_EQ(after.st_mode & 0777, 0664u);
    EXPECT_EQ(after.st_ino, inode);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"shared.gly"});
}

// The in-place write of a linked file against a full disk and a file-size limit that stops
// it part-way: the old contents are put back from the copy, under both names.
TEST(FileBelongings, AFailedWriteOfAHardLinkedFileLeavesTheOldContentsUnderBothNames)
{
    SmallFileSystem disk(1 << 20);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    const std::string first = disk.folder() + "/font.gly";
    const std::string second = disk.folder() + "/copy.gly";
    const Bytes old = filled(10000, 3);
    const Bytes bigger = filled(100000, 4);
    ASSERT_TRUE(writeFile(first, old));
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0) << std::strerror(errno);

    ASSERT_TRUE(disk.leaveRoom(0));
    EXPECT_EQ(writeFileReplacing(first, bigger), WriteStatus::noSpace);
    EXPECT_EQ(readFile(second), old);
    ASSERT_TRUE(disk.leaveRoom(20000));  // room for the copy, not for the new contents
    EXPECT_EQ(writeFileReplacing(first, bigger), WriteStatus::noSpace);
    EXPECT_EQ(readFile(second), old);
    disk.removeFiller();

    // The limit lets the copy be made and the write begin: 60000 of the bytes go in, then the old come back.
    EXPECT_EQ(inChild([&] {
                  rlimit limit{};
                  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
                  limit.rlim_cur = 60000;
                  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
                  EXPECT_EQ(writeFileReplacing(first, bigger), WriteStatus::tooLarge);
              }),
              0);
    EXPECT_EQ(readFile(first), old);
    EXPECT_EQ(readFile(second), old);
    EXPECT_EQ(statOf(first).st_nlink, 2u);
    EXPECT_EQ(entries(disk.folder()), (std::vector<std::string>{"copy.gly", "font.gly"}));
}

// A user attribute and an access list whose mask holds a named user's rights down to r--:
// all of it is on the saved file, and the group bits of the mode stay r--. In a folder with
// a default access list, a file that had no list of its own gets none from the folder.
TEST(FileBelongings, ExtendedAttributesAndTheAccessListSurviveASave)
{
    const TemporaryFolder dir;
    if (const std::string why = withoutAttributes(dir.path()); !why.empty())
        GTEST_SKIP() << why;
    const std::string listed = dir / "listed.gly";
    const std::string plain = dir / "plain.gly";
    for (const std::string& path : {listed, plain}) {
        ASSERT_TRUE(writeFile(path, filled(100, 1)));
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    }
    ASSERT_EQ(run("setfattr -n user.origin -v 'drawn by hand' " + quoted(listed)), "exit 0");
    ASSERT_EQ(run("setfacl -m u:65534:rw-,g:65534:r--,m::r-- " + quoted(listed)), "exit 0");
    ASSERT_EQ(run("setfacl -d -m u:65534:rwx " + quoted(dir.path())), "exit 0");
    const std::string listedBefore = accessList(listed);
    const std::string plainBefore = accessList(plain);
    ASSERT_NE(listedBefore.find("mask::r--"), std::string::npos) << listedBefore;
    ASSERT_EQ(statOf(listed).st_mode & 0777, 0640u);

    for (const std::string& path : {listed, plain})
        EXPECT_EQ(writeFileReplacing(path, filled(200, 2)), WriteStatus::written);
    EXPECT_EQ(readFile(listed), filled(200, 2));
    EXPECT_EQ(accessList(listed), listedBefore);
    EXPECT_EQ(accessList(plain), plainBefore);
    EXPECT_EQ(statOf(listed).st_mode & 0777, 0640u);  // group r--, not widened by the mask
    EXPECT_EQ(statOf(plain).st_mode & 0777, 0640u);
    char value[64] = {};
    EXPECT_EQ(::getxattr(listed.c_str(), "user.origin", value, sizeof value), 13);
    EXPECT_STREQ(value, "drawn by hand");
    EXPECT_EQ(::getxattr(plain.c_str(), "user.origin", value, sizeof value), -1);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"listed.gly", "plain.gly"}));
}

// Killed while the bytes go in, a save leaves nothing: the temporary file has no name yet,
// and a linked file is not yet touched. Killed once the temporary file has its name, or
// on a file system without unnamed files, it leaves that file, and the next save in the
// folder removes it. The old file is whole every time.
TEST(FileBelongings, ASaveKilledPartWayLeavesNoTemporaryFileForLong)
{
    struct Case {
        const char* what;
        KilledWrite kill;
        bool linked;
        bool leftBehind;
    };
    const Case cases[] = {
        {"while writing", {WriteStage::writing}, false, false},
        {"while writing in place a linked file", {WriteStage::writing}, true, false},
        {"once the temporary file is named", {WriteStage::named}, false, true},
        {"while writing without unnamed files", {WriteStage::writing, false}, false, true},
        {"while writing in place without unnamed files", {WriteStage::writing, false}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TemporaryFolder dir;
        const std::string path = dir / "font.gly";
        const Bytes old = filled(6145, 1);
        ASSERT_TRUE(writeFile(path, old));
        std::vector<std::string> before = {"font.gly"};
        if (c.linked) {
            ASSERT_EQ(::link(path.c_str(), (dir / "other.gly").c_str()), 0);
            before.push_back("other.gly");
        }
        ASSERT_TRUE(killInside(c.kill, path, filled(393217, 2)));
        EXPECT_EQ(readFile(path), old);
        const std::vector<std::string> after = entries(dir.path());
        EXPECT_EQ(after.size(), before.size() + (c.leftBehind ? 1 : 0));
        for (const std::string& name : after) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                EXPECT_EQ(name.rfind(".rastrel-", 0), 0u) << name;
            }
        }

        EXPECT_EQ(writeFileReplacing(path, filled(300, 3)), WriteStatus::written);
        EXPECT_EQ(readFile(path), filled(300, 3));
        EXPECT_EQ(entries(dir.path()), before);
    }
}

// Which temporary files a save removes: those of processes that are gone, and those of
// earlier versions, which named no process, once they are an hour old; never one of a
// running process, nor one whose lock is held (a process in another pid namespace, or on
// another machine sharing the folder), nor a file of another name.
TEST(FileBelongings, ASaveRemovesOnlyTheStaleTemporaryFilesOfTheProgram)
{
    const TemporaryFolder dir;
    const std::string dead = std::to_string(deadProcess());
    const std::string running = std::to_string(::getpid());  // the writer is a child of this process
    const std::string staleOfDead = ".rastrel-" + dead + "-0000abcd";
    const std::string lockedOfDead = ".rastrel-" + dead + "-0000beef";
    const std::string ofRunning = ".rastrel-" + running + "-0000abcd";
    const std::string oldVersionStale = ".rastrel-12345678";
    const std::string oldVersionFresh = ".rastrel-9abcdef0";
    const std::string others[] = {".rastrel-notmine", ".rastrel-" + dead + "-xyz", "rastrel-" + dead + "-0000abcd"};
    for (const std::string& name : {staleOfDead, lockedOfDead, ofRunning, oldVersionStale, oldVersionFresh})
        ASSERT_TRUE(writeFile(dir / name, "partial"));
    for (const std::string& name : others)
        ASSERT_TRUE(writeFile(dir / name, "kept"));
    const timeval twoHoursAgo[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimes((dir / oldVersionStale).c_str(), twoHoursAgo), 0);
    // Another namespace's writer, seen from here as a dead process, holds its lock.
    const int holder = ::open((dir / lockedOfDead).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(inChild([&] { EXPECT_EQ(writeFileReplacing(dir / "font.gly", filled(10, 1)), WriteStatus::written); }),
              0);
    ::close(holder);

    std::vector<std::string> expected = {lockedOfDead, ofRunning, oldVersionFresh, "font.gly"};
    expected.insert(expected.end(), std::begin(others), std::end(others));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir.path()), expected);
}

// rastrel-convert looks for stale temporary files once per folder: a second write in a
// folder already looked at leaves one that appeared since, which the editor's next write removes.
TEST(FileBelongings, TheConverterLooksForStaleTemporaryFilesOncePerFolder)
{
    const TemporaryFolder dir;
    const std::string stale = ".rastrel-" + std::to_string(deadProcess()) + "-0000abcd";
    const auto writeTwice = [&](StaleTemporaryScan scan) {
        return inChild([&] {
            staleTemporaryScan = scan;
            EXPECT_EQ(writeFileReplacing(dir / "a.ch8", filled(768, 1)), WriteStatus::written);
            ASSERT_TRUE(writeFile(dir / stale, "partial"));
            EXPECT_EQ(writeFileReplacing(dir / "b.ch8", filled(768, 2)), WriteStatus::written);
        });
    };
    ASSERT_EQ(writeTwice(StaleTemporaryScan::firstWriteInFolder), 0);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{stale, "a.ch8", "b.ch8"}));
    ASSERT_EQ(writeTwice(StaleTemporaryScan::everyWrite), 0);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"a.ch8", "b.ch8"}));
}
