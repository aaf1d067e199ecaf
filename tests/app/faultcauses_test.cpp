// Each way the real system refuses a read or a write, and the message the program then
// shows: the file's name, why, and what was not done.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <sched.h>
#endif

#include "fakes.h"
#include "files/qtfiles.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Contents of each file that a save here must fail to replace. The tests read the file back
// against these bytes, so a refused save that truncated or partly wrote it is caught as well as a
// wrong message.
const Bytes oldFont(6145, 0);

// Saves an unsaved font to path, or opens the file at path; the one message shown.
std::string messageOf(bool save, const std::string& path)
{
    // A fresh program for each call, so the boxes counted below come from this one operation.
    EditorOn<QtFiles> program;
    if (save) {
        program.e.document.filePath = path;
        makeUnsaved(program.e);
        EXPECT_FALSE(program.e.commands.save());
    } else {
        EXPECT_FALSE(program.e.commands.openFile(path));
    }
    // EXPECT rather than ASSERT, because ASSERT cannot return from a function with a result. The
    // test goes on after a failure, hence the check for empty before the first box is read.
    EXPECT_EQ(program.dialogs.boxes.size(), 1u);
    return program.dialogs.boxes.empty() ? "" : program.dialogs.boxes[0].text;
}

const std::string notSaved = " Файл не сохранён.";
const std::string notOpened = " Шрифт не открыт.";

}  // namespace

// Each in a child, as nobody where the permission bits must count, with the file-size limit
// of its own.
TEST(FaultCauses, EachRefusalOfTheSystemIsNamedInTheMessage)
{
    struct Case {
        const char* what;
        std::function<std::string(const TemporaryFolder&)> prepare;  // the path, made as root
        bool save;
        std::string expected;
        // Rows that leave out the last two fields run with the tests' own rights and file-size
        // limit.
        bool unprivileged = false;
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };
    // Gives back a function for the prepare field. It holds name and mode by value, since it is
    // called from the loop long after this call has returned.
    const auto existing = [](const std::string& name, mode_t mode) {
        return [name, mode](const TemporaryFolder& dir) {
            EXPECT_TRUE(writeFile(dir / name, oldFont));
            EXPECT_EQ(::chmod((dir / name).c_str(), mode), 0);
            return dir / name;
        };
    };
    // 256 + 4 = 260 bytes, past the 255 that common Linux file systems allow in one name.
    const std::string longName = std::string(256, 'n') + ".gly";
    const Case cases[] = {
        {"a folder the user may not write",
         [](const TemporaryFolder& dir) {
             // Reading and entering stay allowed and only writing is refused. Root would pass
             // these bits, so the row sets unprivileged.
             EXPECT_EQ(::chmod(dir.path().c_str(), 0555), 0);
             return dir / "font.gly";
         },
         true, "Нет прав на запись файла «font.gly» в его папку." + notSaved, true},
        {"a file without write permission", existing("font.gly", 0444), true,
         "Файл «font.gly» защищён от записи." + notSaved, true},
        {"a file-size limit", existing("font.gly", 0644), true,
         "Файл «font.gly» больше, чем система разрешает программе записать в один файл." + notSaved, false, 4096},
        {"a missing folder", [](const TemporaryFolder& dir) { return dir / "gone/font.gly"; }, true,
         "Папки, в которой должен лежать файл «font.gly», нет." + notSaved},
        {"a name of 260 bytes to save", [&](const TemporaryFolder& dir) { return dir / longName; }, true,
         "Имя файла «" + longName + "» слишком длинное." + notSaved},
        {"a missing file", [](const TemporaryFolder& dir) { return dir / "none.gly"; }, false,
         "Файл «none.gly» не найден." + notOpened},
        {"a file the user may not read", existing("secret.gly", 0), false,
         "Нет прав на чтение файла «secret.gly»." + notOpened, true},
        {"a name of 260 bytes to open", [&](const TemporaryFolder& dir) { return dir / longName; }, false,
         "Имя файла «" + longName + "» слишком длинное." + notOpened},
        {"a sparse file of 40 MiB",
         [](const TemporaryFolder& dir) {
             EXPECT_TRUE(writeFile(dir / "big.gly", ""));
             // Extending an empty file makes a hole, so the 40 << 20 = 41943040 bytes take almost
             // no disk space.
             EXPECT_EQ(::truncate((dir / "big.gly").c_str(), 40 << 20), 0);
             return dir / "big.gly";
         },
         false, "Файл «big.gly» занимает 40 МиБ (41943040 байт), а программа читает файлы не больше 32 МиБ." + notOpened},
        {"a tape of 32 MiB and a byte, imported",
         [](const TemporaryFolder& dir) {
             EXPECT_TRUE(writeFile(dir / "big.tap", ""));
             // 33554432 + 1 bytes, the smallest size over the limit. Rounded to MiB it equals the
             // limit, so only the byte count in the message shows the excess.
             EXPECT_EQ(::truncate((dir / "big.tap").c_str(), (32 << 20) + 1), 0);
             return dir / "big.tap";
         },
         false,
         "Файл «big.tap» занимает 32 МиБ (33554433 байта), а программа читает файлы не больше 32 МиБ. "
         "Шрифт не импортирован."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so modes and files of one row cannot affect the next.
        const TemporaryFolder dir;
        const std::string path = c.prepare(dir);
        const auto body = [&] {
            if (c.fileSizeLimit != RLIM_INFINITY) {
                rlimit limit{};
                ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
                // Only the soft limit is lowered, and only in the child, so later cases keep
                // theirs. At 4096 it is below the 6145 bytes already in the file.
                limit.rlim_cur = c.fileSizeLimit;
                ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            }
            EXPECT_EQ(messageOf(c.save, path), c.expected);
            // Rows that save a new file, or into a missing folder, have no old contents to
            // compare.
            if (c.save && ::access(path.c_str(), F_OK) == 0) {
                EXPECT_EQ(readFile(path), oldFont);
            }
        };
        if (c.unprivileged) {
            // The folder goes to the user too, so that a read-only file in it is refused for its
            // own mode and not for the folder's.
            std::vector<std::string> handedOver = {dir.path()};
            if (c.save && ::access(path.c_str(), F_OK) == 0)
                handedOver.push_back(path);  // the user's own file, made read-only
            EXPECT_EQ(asUnprivilegedUser(body, handedOver), 0);
        } else {
            EXPECT_EQ(inChild(body), 0);
        }
    }
}

// A save onto a full disk says so, for a new file and for one it would replace.
TEST(FaultCauses, AFullDiskIsNamed)
{
    SmallFileSystem disk(256 << 10);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    const std::string old = disk.folder() + "/old.gly";
    ASSERT_TRUE(writeFile(old, oldFont));
    // The disk is filled only after the old file is on it, as that file needs room itself.
    ASSERT_TRUE(disk.leaveRoom(0));
    EXPECT_EQ(messageOf(true, old), "На диске не хватает места для файла «old.gly»." + notSaved);
    EXPECT_EQ(readFile(old), oldFont);
    EXPECT_EQ(messageOf(true, disk.folder() + "/new.gly"), "На диске не хватает места для файла «new.gly»." + notSaved);
}

// A folder mounted read-only over itself, in a mount namespace of a child's own (a user
// namespace's where the tests do not run as root): saving a file there, new or old, names
// the read-only disk.
TEST(FaultCauses, AReadOnlyMountIsNamed)
{
#ifdef __linux__
    const TemporaryFolder dir;
    ASSERT_TRUE(writeFile(dir / "old.gly", oldFont));
    // An exit status of its own, so that a system that forbids the mounts gives a skip and not a
    // failure.
    constexpr int cannotMount = 77;
    const int result = inChild([&] {
        // Both ids are read before unshare, because in a new user namespace they show as the
        // overflow id until the maps are written.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        bool isolated = ::unshare(CLONE_NEWNS) == 0;
        if (!isolated && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            // The kernel refuses an unprivileged gid_map until setgroups is denied, so this order
            // matters. Each map covers one id, itself to itself: user 1000 writes "1000 1000 1".
            isolated = writeFile("/proc/self/setgroups", "deny") &&
                       writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
                       writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
        }
        // Mounts are made private first, so that the ones below do not spread to the parent's
        // namespace. Read-only takes a second call, because the kernel ignores MS_RDONLY when a
        // bind mount is first made.
        if (!isolated || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(dir.path().c_str(), dir.path().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, dir.path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            std::fprintf(stderr, "cannot mount: %s\n", std::strerror(errno));
            // _exit does not flush stdio buffers, so output still waiting in them would be lost.
            std::fflush(nullptr);
            ::_exit(cannotMount);
        }
        EXPECT_EQ(messageOf(true, dir / "old.gly"),
                  "Файл «old.gly» находится на диске, открытом только для чтения." + notSaved);
        EXPECT_EQ(messageOf(true, dir / "new.gly"),
                  "Файл «new.gly» находится на диске, открытом только для чтения." + notSaved);
    });
    if (result == cannotMount)
        GTEST_SKIP() << "neither root nor a user namespace may bind-mount a folder read-only here";
    EXPECT_EQ(result, 0);
    // Read in the parent, whose namespace never had the read-only mount.
    EXPECT_EQ(readFile(dir / "old.gly"), oldFont);
#else
    GTEST_SKIP() << "needs Linux mounts";
#endif
}
