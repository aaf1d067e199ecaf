/*
 * Tests replacing a file and reading one back against real folders, links, special files and a
 * small disk that can be filled up. Files are made with seeded byte patterns, the function under
 * test is called, and its status is checked together with a snapshot of the folder, so a wrong
 * status, a damaged old file and a forgotten temporary file all show. Checks that set a resource
 * limit or a umask, or that need permission bits to count, run in a child process that must return
 * 0. The last test goes through the editor's save command instead and looks at the message shown.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "fakes.h"
#include "files/checkedfile.h"
#include "files/qtfiles.h"
#include "formats/glyfile.h"
#include "formats/tapeimage.h"
#include "realsystem.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Two seeds below 256 give different bytes at every position, so old contents are not mistaken for
// new ones. Mixing in the shifted index stops the pattern from repeating every 256 bytes: with
// seed 7, byte 0 is 7 but byte 256 is 6, so a block written in the wrong place shows.
Bytes pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 31 + seed) ^ (i >> 8));
    return bytes;
}

// A fatal assertion needs a function that returns void, and it leaves this helper alone: the
// caller runs on, with the failure recorded.
void put(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(writeFile(path, bytes)) << path; }

std::string text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// A file's size and FNV-1a hash: short enough to show when two differ.
std::string digest(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Where char is signed, a byte from 0x80 up would be sign-extended and disturb the upper bits
    // of the hash; the cast prevents that.
    for (const char c : bytes)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    return "file of " + std::to_string(bytes.size()) + " bytes, hash " + std::to_string(hash);
}

// What a folder holds, entry by entry, links not followed: a file's digest, a link's
// target, or the kind of a special file. Equal snapshots: nothing was written, nothing left.
std::map<std::string, std::string> snapshot(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The key is the path inside the folder, such as "sub/real.gly". It is worked out from the
        // text of the paths, so links in them are not resolved.
        std::string& what = entries[entry.path().lexically_relative(folder).string()];
        switch (entry.symlink_status().type()) {
        case fs::file_type::symlink: what = "link to " + fs::read_symlink(entry.path()).string(); break;
        // Special files are told by their type and not opened: reading a FIFO would wait for a
        // writer.
        case fs::file_type::regular: what = digest(text(readFile(entry.path()))); break;
        case fs::file_type::directory: what = "folder"; break;
        case fs::file_type::fifo: what = "fifo"; break;
        case fs::file_type::socket: what = "socket"; break;
        default: what = "other"; break;
        }
    }
    return entries;
}

// The documents a save writes, from the program's own encoders: font files of
// 1 + 6144 n bytes; tape images of 768 n + 25 (a 21-byte header block, then the data
// block's length, flag, 768 n bytes and checksum). The sizes straddle Qt's 16 KiB buffer:
// 6145, 12289, 18433, 393217; 793, 16153, 16921, 49177.
struct WrittenFile {
    std::string what;
    Bytes bytes;
};

std::vector<WrittenFile> writtenFiles()
{
    const auto fontOf = [](int sets) {
        auto font = std::make_unique<Font>();
        font->resize(sets);
        // Each glyph gets a single mark, its row taken from the character and its column from the
        // set, so glyphs or sets written in the wrong order change the bytes.
        for (int s = 0; s < sets; ++s)
            for (int c = 0; c < charactersPerSet; ++c)
                font->glyph(s, c)[c % glyphSize][s % glyphSize] = 1;
        return font;
    };
    const auto count = [](int sets) { return std::to_string(sets) + (sets == 1 ? " set" : " sets"); };
    std::vector<WrittenFile> all;
    // The font made by fontOf is a temporary that lives to the end of the full expression, so it
    // is still there while the encoder reads it.
    for (const int sets : {1, 2, 3, 64})
        all.push_back({"font of " + count(sets), encodeFontFile(*fontOf(sets))});
    // 21 and 22 sets lie on either side of 16384 bytes: 768 * 21 + 25 is 16153, and 768 * 22 + 25
    // is 16921.
    for (const int sets : {1, 21, 22, 64})
        all.push_back({"tape of " + count(sets), tapeImage(*fontOf(sets), "font", 60000).value()});
    return all;
}

}  // namespace

// Every document against every way the disk can refuse it: the status is not written, the
// old file is as it was and the folder holds nothing else; with room enough (not a block
// more), the new file is there and reads back exactly.
TEST(CheckedWrite, ReplacesTheFileOnlyWhenEveryByteIsOnTheDisk)
{
    // 2 MiB takes the old file and the largest document, 393217 bytes, side by side.
    SmallFileSystem disk(2 << 20);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    enum class Fault { none, fullFromTheFirstByte, roomForHalf, oneBlockShort, fileSizeLimit };
    const std::pair<Fault, const char*> faults[] = {
        {Fault::none, "room for exactly the new file"},
        {Fault::fullFromTheFirstByte, "disk full from the first byte"},
        {Fault::roomForHalf, "room for half the new file"},
        {Fault::oneBlockShort, "room for all but one block"},
        {Fault::fileSizeLimit, "a file-size limit at half the new file, SIGXFSZ as by default"},
    };
    const std::size_t block = disk.blockSize();
    const std::string target = disk.folder() + "/document";
    // At 10000 bytes the old file is larger than the smaller documents. Writing over it in place
    // could succeed on a full disk, where the test expects noSpace and the old bytes.
    const Bytes old = pattern(10000, 7);
    for (const WrittenFile& document : writtenFiles()) {
        for (const auto& [fault, what] : faults) {
            SCOPED_TRACE(document.what + ", " + what);
            // The filler of the case before may have left no room, so it goes first; the old file
            // is then put back, and only after that is the free space set, with the old file
            // already counted.
            disk.removeFiller();
            put(target, old);
            // Rounds up to whole blocks: with blocks of 4096 bytes, a document of 6145 bytes needs
            // (6145 + 4095) / 4096 = 2.
            const std::size_t needed = (document.bytes.size() + block - 1) / block;
            bool room = true;
            switch (fault) {
            case Fault::none: room = disk.leaveRoom(needed * block); break;
            case Fault::fullFromTheFirstByte: room = disk.leaveRoom(0); break;
            // Integer division: 5 blocks leave room for 2. A document that fits one block gets
            // room for 0 here and in the next case, the same as a full disk.
            case Fault::roomForHalf: room = disk.leaveRoom(needed / 2 * block); break;
            case Fault::oneBlockShort: room = disk.leaveRoom((needed - 1) * block); break;
            case Fault::fileSizeLimit: break;
            }
            ASSERT_TRUE(room);

            if (fault == Fault::fileSizeLimit) {
                // A lowered limit stays with the process and would cut off files written by later
                // tests, so it is set in a child. Just the soft limit changes, which needs no
                // privilege.
                const auto check = [&] {
                    rlimit limit{};
                    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
                    // A document of 6145 bytes may grow to 3072. Writing past that raises SIGXFSZ,
                    // whose default action ends the process, so the function must still return
                    // tooLarge under that default.
                    limit.rlim_cur = document.bytes.size() / 2;
                    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
                    EXPECT_EQ(writeFileReplacing(target, document.bytes), WriteStatus::tooLarge);
                };
                EXPECT_EQ(inChild(check), 0);  // 153: SIGXFSZ ended the program
            } else {
                EXPECT_EQ(writeFileReplacing(target, document.bytes),
                          fault == Fault::none ? WriteStatus::written : WriteStatus::noSpace);
            }

            EXPECT_EQ(snapshot(disk.folder()).size(), 1u);  // no temporary file left
            if (fault == Fault::none) {
                Bytes read;
                // The limit is one byte more than expected, so a file that came out a byte too
                // long is still read and then differs in its digest.
                EXPECT_EQ(readRegularFile(target, document.bytes.size() + 1, read), ReadStatus::ok);
                EXPECT_EQ(digest(text(read)), digest(text(document.bytes)));
            } else {
                EXPECT_EQ(digest(text(readFile(target))), digest(text(old)));
            }
        }
    }
}

namespace {

// The target is stored as given, whether it exists or not. A relative one is resolved from the
// folder that holds the link.
void makeLink(const TemporaryFolder& dir, const std::string& name, const std::string& target)
{
    ASSERT_EQ(symlink(target.c_str(), (dir / name).c_str()), 0) << std::strerror(errno);
}

void makeFifo(const TemporaryFolder& dir, const std::string& name)
{
    ASSERT_EQ(mkfifo((dir / name).c_str(), 0644), 0) << std::strerror(errno);
}

void makeSocket(const TemporaryFolder& dir, const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir / name;
    // The address has a fixed array for the path. The strict comparison keeps a byte for the
    // terminating null, which the copy below includes.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Not a fatal check, so that the descriptor is still closed when bind fails.
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    // Closing the descriptor does not remove the entry bind made in the folder, and that entry is
    // what the case needs.
    close(fd);
}

// Device and inode tell whether a name still leads to the same file, which equal contents could
// not. lstat looks at a link itself, so a link replaced by a file is noticed too. No value means
// that nothing could be found under the name.
std::optional<std::pair<dev_t, ino_t>> identity(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return std::pair(info.st_dev, info.st_ino);
}

}  // namespace

// In a child as an unprivileged user: a bug that opened a FIFO for writing ends in the
// child's alarm, not in a hung suite, and one that replaced /dev/null cannot, as root, break
// the machine.
TEST(CheckedWrite, FollowsLinksToARegularFileAndLeavesEveryOtherKindOfFileAlone)
{
    struct Case {
        const char* what;
        std::function<void(const TemporaryFolder&)> make;
        std::string target;   // in the folder, or absolute
        WriteStatus expected;
        // Empty where the write must be refused; the target and the folder must then stay as they
        // were.
        std::string landsIn;  // the file that then holds the bytes
    };
    // Gives back a maker for the table. The name is captured by value, because the string passed
    // in may be gone by the time the maker runs.
    const auto old = [](const std::string& name) {
        return [name](const TemporaryFolder& dir) { put(dir / name, pattern(100, 3)); };
    };
    // A name already at the limit leaves no room for a suffix: a temporary file named after the
    // target with something added could not be created.
    const std::string longName = std::string(251, 'n') + ".gly";  // NAME_MAX: 255 bytes
    const Case cases[] = {
        {"a new file", [](const TemporaryFolder&) {}, "new.gly", WriteStatus::written, "new.gly"},
        {"a file", old("old.gly"), "old.gly", WriteStatus::written, "old.gly"},
        {"a name of 255 bytes", old(longName), longName, WriteStatus::written, longName},
        {"a link to a file",
         [&](const TemporaryFolder& dir) {
             old("real.gly")(dir);
             makeLink(dir, "link.gly", "real.gly");
         },
         "link.gly", WriteStatus::written, "real.gly"},
        {"a chain of links into a subfolder",
         [&](const TemporaryFolder& dir) {
             // The second link's target, "real.gly", counts from sub. Resolved from the folder of
             // chain.gly instead, the bytes would land in a new file beside it, and the snapshot
             // would differ.
             fs::create_directory(dir / "sub");
             old("sub/real.gly")(dir);
             makeLink(dir, "sub/link.gly", "real.gly");
             makeLink(dir, "chain.gly", "sub/link.gly");
         },
         "chain.gly", WriteStatus::written, "sub/real.gly"},
        {"a dangling link", [](const TemporaryFolder& dir) { makeLink(dir, "link.gly", "made.gly"); }, "link.gly",
         WriteStatus::written, "made.gly"},
        {"a loop of links",
         [](const TemporaryFolder& dir) {
             // A link may name something that does not exist yet, so the loop can be made one link
             // at a time. Following it never reaches a file.
             makeLink(dir, "a.gly", "b.gly");
             makeLink(dir, "b.gly", "a.gly");
         },
         "a.gly", WriteStatus::failed, ""},
        {"a missing folder", [](const TemporaryFolder&) {}, "none/new.gly", WriteStatus::folderMissing, ""},
        {"a file as the folder", old("old.gly"), "old.gly/new.gly", WriteStatus::folderMissing, ""},
        {"a name of 256 bytes", [](const TemporaryFolder&) {}, std::string(252, 'n') + ".gly", WriteStatus::nameTooLong,
         ""},
        {"a folder", [](const TemporaryFolder& dir) { fs::create_directory(dir / "sub.gly"); }, "sub.gly",
         WriteStatus::notRegularFile, ""},
        {"a FIFO", [](const TemporaryFolder& dir) { makeFifo(dir, "pipe.gly"); }, "pipe.gly",
         WriteStatus::notRegularFile, ""},
        {"a link to a FIFO",
         [](const TemporaryFolder& dir) {
             makeFifo(dir, "pipe.gly");
             makeLink(dir, "link.gly", "pipe.gly");
         },
         "link.gly", WriteStatus::notRegularFile, ""},
        {"a socket", [](const TemporaryFolder& dir) { makeSocket(dir, "socket.gly"); }, "socket.gly",
         WriteStatus::notRegularFile, ""},
        {"/dev/null", [](const TemporaryFolder&) {}, "/dev/null", WriteStatus::notRegularFile, ""},
    };
    const auto check = [&] {
        const Bytes bytes = pattern(20000, 5);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const TemporaryFolder dir;
            c.make(dir);
            // A target that starts with a slash, here /dev/null, is used as it stands; the others
            // are taken inside the fresh folder.
            const std::string target = c.target[0] == '/' ? c.target : dir / c.target;
            // The expected snapshot is the one before the write with at most one entry changed.
            // Comparing whole snapshots then shows that links are still links, that the bytes
            // landed in the right file and that nothing was left behind.
            auto expected = snapshot(dir.path());
            const auto before = identity(target);
            EXPECT_EQ(writeFileReplacing(target, bytes), c.expected);
            // For /dev/null, which lies outside the folder, this is the check that it was not
            // replaced. For a target that does not exist both sides are empty, so it must not have
            // been created either.
            if (c.landsIn.empty())
                EXPECT_EQ(identity(target), before);
            else
                expected[c.landsIn] = digest(text(bytes));
            EXPECT_EQ(snapshot(dir.path()), expected);
        }
    };
    EXPECT_EQ(asUnprivilegedUser(check), 0);
}

// In a child as an unprivileged user, for whom permission bits count.
TEST(CheckedWrite, AFolderOrFileTheUserMayNotWriteKeepsTheOldFile)
{
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        WriteStatus expected;
    };
    // In the last case the folder would allow a rename over the file, since renaming asks for
    // rights to the folder and not to the file. The file's own 0444 stops the save only if the
    // writer looks at it.
    const Case cases[] = {
        {"folder and file writable", 0755, 0644, WriteStatus::written},
        {"read-only folder", 0555, 0644, WriteStatus::noPermission},
        {"folder without search permission", 0600, 0644, WriteStatus::noPermission},
        {"read-only file in a writable folder", 0755, 0444, WriteStatus::readOnlyFile},
    };
    const auto check = [&] {
        const Bytes old = pattern(100, 1);
        const Bytes bytes = pattern(20000, 2);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const TemporaryFolder dir;
            put(dir / "font.gly", old);
            // The file's mode is set before the folder's: in a folder without search permission,
            // the file could no longer be reached by its path.
            ASSERT_EQ(chmod((dir / "font.gly").c_str(), c.fileMode), 0);
            ASSERT_EQ(chmod(dir.path().c_str(), c.folderMode), 0);
            EXPECT_EQ(writeFileReplacing(dir / "font.gly", bytes), c.expected);
            // The snapshot has to list the folder and read the file in it, which mode 0600 would
            // prevent, so access is given back first.
            ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
            EXPECT_EQ(snapshot(dir.path()),
                      (std::map<std::string, std::string>{
                          {"font.gly", digest(text(c.expected == WriteStatus::written ? bytes : old))}}));
        }
    };
    EXPECT_EQ(asUnprivilegedUser(check), 0);
}

// In a child, which alone sees the umask it sets.
TEST(CheckedWrite, TheReplacedFileKeepsItsModeLessSetIdAndANewFileFollowsTheUmask)
{
    constexpr int newFile = -1;
    struct Case {
        const char* what;
        // An int, so that newFile, -1, differs from every mode in the table.
        int oldMode;
        mode_t umask;
        mode_t expected;
    };
    // A new file starts from 0666 less the bits of the umask: 022 gives 0644 and 077 gives 0600.
    // For a replaced file the umask must not count, so 0600 stays 0600 even under umask 0.
    const Case cases[] = {
        {"0640 kept", 0640, 022, 0640},
        {"0604, which no umask gives, kept", 0604, 022, 0604},
        {"0600 kept under umask 0", 0600, 0, 0600},
        {"set-uid dropped", 04755, 022, 0755},
        {"set-gid dropped", 02750, 022, 0750},
        {"new file, umask 022", newFile, 022, 0644},
        {"new file, umask 077", newFile, 077, 0600},
        {"new file, umask 0", newFile, 0, 0666},
    };
    const auto check = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const TemporaryFolder dir;
            const std::string path = dir / "font.gly";
            if (c.oldMode != newFile) {
                put(path, pattern(100, 1));
                // chmod takes no notice of the umask, so the old file has just the mode of the
                // table, even though the umask of the case before is still set in this process.
                ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.oldMode)), 0);
            }
            umask(c.umask);
            EXPECT_EQ(writeFileReplacing(path, pattern(200, 2)), WriteStatus::written);
            struct stat info {};
            ASSERT_EQ(stat(path.c_str(), &info), 0);
            // The mask 07777 drops the file type but keeps the set-id bits, so a set-uid bit left
            // on the new file would show.
            EXPECT_EQ(info.st_mode & 07777, c.expected) << std::oct << (info.st_mode & 07777);
        }
    };
    EXPECT_EQ(inChild(check), 0);
}

// A file newly made by root would belong to root, and with mode 0640 its former owner could no
// longer read it. The save must therefore hand the new file to the old owner and group.
TEST(CheckedWrite, RootKeepsTheOwnerAndGroupOfTheReplacedFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const TemporaryFolder dir;
    const std::string path = dir / "font.gly";
    put(path, pattern(100, 1));
    ASSERT_EQ(chown(path.c_str(), nobodyUser, nobodyGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(writeFileReplacing(path, pattern(200, 2)), WriteStatus::written);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobodyUser);
    EXPECT_EQ(info.st_gid, nobodyGroup);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// In a child as an unprivileged user: a FIFO that blocked the reader would end in the
// child's alarm; the unreadable file needs permission bits that count. A file read also gives
// its stamp.
TEST(CheckedRead, ReadsARegularFileWithinTheLimitAndRefusesTheRestAtOnce)
{
    struct Case {
        const char* what;
        std::function<std::string(const TemporaryFolder&)> make;  // the path to read
        std::size_t limit;
        ReadStatus expected;
        std::size_t size;  // of what is read
        // Not 0 only where the file is refused for its size; it is then the real size, such as
        // 1000 against a limit of 100.
        std::uint64_t reportedSize = 0;
    };
    const Bytes contents = pattern(1000, 9);
    const auto file = [&](std::size_t size) {
        return [&contents, size](const TemporaryFolder& dir) {
            // Takes the first bytes of the shared contents, so size may be at most 1000. The final
            // check compares with the same beginning.
            put(dir / "font.gly", Bytes(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(size)));
            return dir / "font.gly";
        };
    };
    // The limit itself is still allowed: 1000 bytes pass a limit of 1000 and are refused at 999.
    const Case cases[] = {
        {"a file shorter than the limit", file(1000), 1001, ReadStatus::ok, 1000},
        {"a file of the limit", file(1000), 1000, ReadStatus::ok, 1000},
        {"a file longer than the limit, refused before it is read", file(1000), 100, ReadStatus::tooLarge, 0, 1000},
        {"a file one byte over the limit", file(1000), 999, ReadStatus::tooLarge, 0, 1000},
        {"an empty file", file(0), 100, ReadStatus::ok, 0},
        {"a link to a file",
         [&](const TemporaryFolder& dir) {
             file(1000)(dir);
             makeLink(dir, "link.gly", "font.gly");
             return dir / "link.gly";
         },
         2000, ReadStatus::ok, 1000},
        {"a FIFO swapped in for the file",
         [&](const TemporaryFolder& dir) {
             file(1000)(dir);
             makeFifo(dir, "pipe");
             // The rename puts the FIFO under the name the regular file had, so the name alone
             // tells the reader nothing. A plain open for reading would block here until a writer
             // came.
             fs::rename(dir / "pipe", dir / "font.gly");
             return dir / "font.gly";
         },
         2000, ReadStatus::notRegularFile, 0},
        {"a folder",
         [](const TemporaryFolder& dir) {
             fs::create_directory(dir / "sub.gly");
             return dir / "sub.gly";
         },
         2000, ReadStatus::notRegularFile, 0},
        {"/dev/null", [](const TemporaryFolder&) { return std::string("/dev/null"); }, 2000,
         ReadStatus::notRegularFile, 0},
        {"a missing file", [](const TemporaryFolder& dir) { return dir / "none.gly"; }, 2000, ReadStatus::missing, 0},
        {"a file in a missing folder", [](const TemporaryFolder& dir) { return dir / "none/font.gly"; }, 2000,
         ReadStatus::missing, 0},
        {"a name of 256 bytes", [](const TemporaryFolder& dir) { return dir / (std::string(252, 'n') + ".gly"); },
         2000, ReadStatus::nameTooLong, 0},
        {"an unreadable file",
         [&](const TemporaryFolder& dir) {
             file(1000)(dir);
             chmod((dir / "font.gly").c_str(), 0);
             return dir / "font.gly";
         },
         2000, ReadStatus::noPermission, 0},
    };
    const auto check = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const TemporaryFolder dir;
            const std::string path = c.make(dir);
            Bytes read = pattern(50, 0);  // emptied on failure
            // The size and the stamp start with values that no case expects, so a result the
            // reader left untouched fails the checks below.
            std::uint64_t size = 7;
            std::optional<FileStamp> stamp = FileStamp{};
            EXPECT_EQ(readRegularFile(path, c.limit, read, &size, &stamp), c.expected);
            EXPECT_EQ(size, c.reportedSize);
            // A file read tells its stamp as a stamp taken by its name does (of the file a
            // link leads to), which a save later compares; one not read tells none.
            EXPECT_EQ(stamp, c.expected == ReadStatus::ok ? QtFiles().stamp(path) : std::nullopt);
            // Where the file is refused, c.size is 0, and the 50 bytes put into the buffer
            // beforehand must be gone.
            EXPECT_TRUE(read == Bytes(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(c.size)));
        }
    };
    EXPECT_EQ(asUnprivilegedUser(check), 0);
}

// The save a full disk used to destroy: a font of one or two sets, less than the 16 KiB
// a buffered writer holds back, saved by the program onto a full 64 KiB tmpfs.
TEST(CheckedWrite, TheProgramReportsASaveOntoAFullDiskAndKeepsTheOldFile)
{
    SmallFileSystem disk(64 << 10);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    const std::string path = disk.folder() + "/demo.gly";
    const Bytes old = pattern(3000, 4);
    // One set makes 6145 bytes and two make 12289, so a buffered writer could accept the whole
    // font and meet the error only when it flushes.
    for (const int lastSet : {0, 1}) {
        SCOPED_TRACE(lastSet);
        disk.removeFiller();
        put(path, old);
        ASSERT_TRUE(disk.leaveRoom(0));
        EditorOn<QtFiles> program;
        program.e.document.font.resize(lastSet + 1);
        program.e.document.filePath = path;
        makeUnsaved(program.e);
        EXPECT_FALSE(program.e.commands.save());
        EXPECT_EQ(snapshot(disk.folder()), (std::map<std::string, std::string>{{"demo.gly", digest(text(old))}}));
        // The changes are not on the disk, so the document must still count as unsaved.
        EXPECT_TRUE(program.e.document.modified);
        // Fatal, because the next line reads the first box and there must be one.
        ASSERT_EQ(program.dialogs.boxes.size(), 1u);
        EXPECT_EQ(program.dialogs.boxes[0].text, "На диске не хватает места для файла «demo.gly». Файл не сохранён.");
    }
}
