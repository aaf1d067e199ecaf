#include "files/checkedfile.h"

// Written by hand with POSIX calls rather than with QSaveFile: Qt 6.4's QSaveFile keeps
// writes under 16 KiB in its buffer, and when the flush in commit() fails (a full disk) it
// still renames the short file over the target and returns true. QSaveFile also cannot
// refuse a FIFO without checking the name first, keep the owner, or make the rename
// durable, and its temporary name is the target's name plus a suffix, too long for a name
// near NAME_MAX. Here the sequence is: stale temporary files of dead processes removed; a
// temporary file without a name in the target's folder (O_TMPFILE), locked; the owner,
// mode and extended attributes of the old file; every byte written, fdatasync; a short
// name holding the process id given with linkat; close; rename over the
// target; fsync of the folder. Where O_TMPFILE is missing the file is created under that
// name with O_EXCL instead. A file whose hard links, owner or attributes a new file would
// lose is written in place after a backup copy, as Vim's backupcopy=auto does.

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace rastrel {

void (*writeStageHook)(WriteStage stage) = nullptr;
bool unnamedTemporaryFiles = true;
StaleTemporaryScan staleTemporaryScan = StaleTemporaryScan::everyWrite;

namespace {

// Linux's own limit on the links followed in one lookup (MAXSYMLINKS).
constexpr int maxLinks = 40;

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            if (fd >= 0)
                ::close(fd);
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // close() is checked: some file systems report a failed write only there. The
    // descriptor is gone either way, so it is never closed twice.
    bool close() { return ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path at the end of a chain of symbolic links. A dangling link ends at the missing
// name it points to, so saving through it creates that file, as writing through a link
// does. A relative link is read from the folder the link is in; the kernel resolves the
// joined path exactly as it would resolve the link.
std::optional<std::string> followLinks(std::string path)
{
    for (int followed = 0; followed <= maxLinks; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1, '\0');
        for (;;) {
            const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
            if (length < 0)
                return std::nullopt;
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                break;
            }
            if (target.size() > PATH_MAX) {
                errno = ENAMETOOLONG;
                return std::nullopt;
            }
            target.resize(target.size() * 2);  // the link was changed to a longer one meanwhile
        }
        if (target.empty()) {
            errno = ENOENT;
            return std::nullopt;
        }
        path = target[0] == '/' ? target : folderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return std::nullopt;  // a loop
}

// The cause of a failed write that errno names.
WriteStatus writeCause(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return WriteStatus::noSpace;
    case EACCES:
    case EPERM: return WriteStatus::noPermission;
    case EROFS: return WriteStatus::readOnlyFileSystem;
    case EFBIG: return WriteStatus::tooLarge;
    case ENAMETOOLONG: return WriteStatus::nameTooLong;
    default: return WriteStatus::failed;
    }
}

void atStage(WriteStage stage)
{
    if (writeStageHook)
        writeStageHook(stage);
}

// Temporary names are ".rastrel-", the writing process's id, "-" and eight hex digits:
// short and of bounded length, so a target name of NAME_MAX bytes still leaves room, and
// telling whose file it is. Versions before used ".rastrel-" and eight hex digits alone.
constexpr char temporaryPrefix[] = ".rastrel-";
constexpr std::size_t prefixLength = sizeof temporaryPrefix - 1;

std::string temporaryName()
{
    static std::atomic<unsigned> counter{0};
    std::uint64_t mixed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    mixed += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    mixed ^= mixed >> 29;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 32;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%ld-%08x", temporaryPrefix, static_cast<long>(::getpid()),
                  static_cast<unsigned>(mixed & 0xFFFFFFFFu));
    return buffer;
}

bool isHex(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The id of the process that made a temporary file of that name; 0 for a name of an
// earlier version without one, -1 for a name that is not the program's.
long ownerOfTemporary(const char* name)
{
    if (std::strncmp(name, temporaryPrefix, prefixLength) != 0)
        return -1;
    const char* rest = name + prefixLength;
    if (std::strlen(rest) == 8 && isHex(rest, 8))
        return 0;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(rest, &end, 10);
    if (errno != 0 || end == rest || pid <= 0 || *end != '-' || std::strlen(end + 1) != 8 || !isHex(end + 1, 8))
        return -1;
    return pid;
}

bool isRunning(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A file of an earlier version, which neither named its process nor locked its file, is
// taken for stale an hour after it was last written: a save takes milliseconds.
constexpr std::time_t unownedTemporaryAge = 3600;

// Removes the temporary files that writes killed part-way left in the folder. A file is
// stale when the process named in it is not running and no one holds its lock: a writer
// locks its file from before the file has a name until it is closed, and between the
// creation of a named one and its lock the writer itself is running. Another machine's
// process, on a shared file system, or one in another pid namespace, holds the lock.
void removeStaleTemporaries(int folder)
{
    if (staleTemporaryScan == StaleTemporaryScan::firstWriteInFolder) {
        static std::mutex guard;
        static std::set<std::pair<dev_t, ino_t>> scanned;
        struct stat info {};
        const std::lock_guard<std::mutex> lock(guard);
        if (::fstat(folder, &info) == 0 && !scanned.insert({info.st_dev, info.st_ino}).second)
            return;
    }
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(entries)) {
        const long owner = ownerOfTemporary(entry->d_name);
        if (owner < 0 || owner == self || (owner > 0 && isRunning(owner)))
            continue;
        const Descriptor file(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info {};
        if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (owner == 0 && std::time(nullptr) - info.st_mtime < unownedTemporaryAge)
            continue;
        ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// A temporary file in the folder, locked, and without a name where the file system allows.
struct Temporary {
    Descriptor file;
    std::string name;  // empty while it has none
    int error = 0;     // why it could not be made

    // Gives the unnamed file its name; false with error set when that fails.
    bool giveName(int folder)
    {
        if (!name.empty())
            return true;
        const std::string self = "/proc/self/fd/" + std::to_string(file.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = temporaryName();
            int failed = ::linkat(AT_FDCWD, self.c_str(), folder, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
            if (failed == ENOENT || failed == EPERM || failed == EACCES)  // /proc hides the descriptor
                failed = ::linkat(file.get(), "", folder, candidate.c_str(), AT_EMPTY_PATH) == 0 ? 0 : failed;
            if (failed == 0) {
                name = candidate;
                return true;
            }
            if (failed != EEXIST) {
                error = failed;
                return false;
            }
        }
        error = EEXIST;
        return false;
    }
    void remove(int folder)
    {
        if (!name.empty())
            ::unlinkat(folder, name.c_str(), 0);
        name.clear();
    }
};

// /proc lets an unprivileged process give an unnamed file a name; AT_EMPTY_PATH needs
// CAP_DAC_READ_SEARCH. Without either a temporary file is named from the start.
bool canNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

Temporary createTemporary(int folder, mode_t mode, int access)
{
    Temporary made;
    if (unnamedTemporaryFiles && canNameUnnamedFiles()) {
        made.file = Descriptor(::openat(folder, ".", access | O_TMPFILE | O_CLOEXEC, mode));
        if (made.file.valid()) {
            ::flock(made.file.get(), LOCK_EX);
            return made;
        }
        // The file system has no unnamed files (EOPNOTSUPP, or EISDIR from a kernel that
        // does not know the flag); any other failure would come again with a name.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            made.error = errno;
            return made;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = temporaryName();
        made.file = Descriptor(::openat(folder, candidate.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (made.file.valid()) {
            made.name = candidate;
            ::flock(made.file.get(), LOCK_EX);
            return made;
        }
        if (errno != EEXIST && errno != EINTR)
            break;
    }
    made.error = errno;
    return made;
}

// Under a file-size limit (RLIMIT_FSIZE) the kernel answers a write past it with SIGXFSZ,
// which ends the process by default. Blocked in this thread while writing, the signal only
// stays pending and the write fails with EFBIG; the pending signal is then taken, so
// restoring the mask does not deliver it. Blocking the thread, not ignoring the signal
// process-wide, leaves other threads and the program's own handling as they were.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld()
    {
        sigemptyset(&only);
        sigaddset(&only, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &only, &previous);
    }
    ~FileSizeSignalHeld()
    {
        sigset_t pending;
        if (!sigismember(&previous, SIGXFSZ) && sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ)) {
            int taken = 0;
            sigwait(&only, &taken);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t only;
    sigset_t previous;
};

// Writes the bytes at offset; a write that stops short without an error (a full disk
// after part of the bytes) is asked again, so it ends with the error.
bool writeAllAt(int fd, const std::uint8_t* bytes, std::size_t size, off_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Copies the whole of one file into another from the start, then cuts the copy there.
bool copyContents(int from, int to)
{
    std::vector<std::uint8_t> buffer(1 << 16);
    off_t offset = 0;
    for (;;) {
        const ssize_t count = ::pread(from, buffer.data(), buffer.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            break;
        if (!writeAllAt(to, buffer.data(), static_cast<std::size_t>(count), offset))
            return false;
        offset += count;
    }
    return ::ftruncate(to, offset) == 0;
}

// The names of the extended attributes of a file, read through fd or, where no descriptor
// could be had, its path; nullopt when they cannot be listed. A file system without them
// has none.
std::optional<std::vector<std::string>> attributeNames(int fd, const std::string& path)
{
    std::vector<char> list;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0
                            : fd >= 0 ? ::flistxattr(fd, list.data(), list.size())
                                      : ::llistxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue;  // an attribute was added meanwhile
        if (got < 0)
            return std::nullopt;
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const std::size_t length = std::strlen(list.data() + at);
            if (length > 0)
                names.emplace_back(list.data() + at, length);
            at += length + 1;
        }
        return names;
    }
    return std::nullopt;
}

std::optional<std::vector<char>> attributeValue(int fd, const std::string& path, const std::string& name)
{
    std::vector<char> value;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size =
            fd >= 0 ? ::fgetxattr(fd, name.c_str(), nullptr, 0) : ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0
                            : fd >= 0 ? ::fgetxattr(fd, name.c_str(), value.data(), value.size())
                                      : ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        value.resize(static_cast<std::size_t>(got));
        return value;
    }
    return std::nullopt;
}

// What giving a new file the old one's properties came to.
enum class Carried { all, notAll, failed };

// Gives the new file the old one's owner and group, mode and extended attributes, the
// access control list among them. The mode goes first: setting an access list sets the
// group bits from its mask, as they are on the old file, while a chmod after it would set
// the mask from the group bits. Attributes the new file got from the folder's default
// access list and the old one lacks are taken away. notAll when the process may not give
// the new file all of that; failed, with errno, when the mode cannot be set.
Carried carryProperties(int fd, const struct stat& old, int oldFile, const std::string& oldPath)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return Carried::failed;
    bool all = now.st_uid == old.st_uid && now.st_gid == old.st_gid;
    const auto oldNames = attributeNames(oldFile, oldPath);
    const auto newNames = attributeNames(fd, "");
    all = all && oldNames && newNames;
    if (newNames && oldNames)
        for (const std::string& name : *newNames)
            if (std::find(oldNames->begin(), oldNames->end(), name) == oldNames->end() &&
                ::fremovexattr(fd, name.c_str()) != 0)
                all = false;
    if (::fchmod(fd, old.st_mode & 0777) != 0)  // after fchown, which may clear mode bits
        return Carried::failed;
    if (oldNames)
        for (const std::string& name : *oldNames) {
            const auto value = attributeValue(oldFile, oldPath, name);
            if (!value || ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
                all = false;
        }
    return all ? Carried::all : Carried::notAll;
}

// Writes the file in place, so the inode, and with it every hard link, owner and attribute,
// stays. Its old contents are first copied to a temporary file; when the write fails they
// are put back. Room for the new size is taken before the first byte is written, where the
// file system can, so a full disk stops the write before it starts.
WriteStatus writeInPlace(int folder, const std::string& name, const struct stat& old,
                         const std::vector<std::uint8_t>& bytes)
{
    const Descriptor target(::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!target.valid())
        return writeCause(errno);
    struct stat opened {};
    if (::fstat(target.get(), &opened) != 0)
        return writeCause(errno);
    if (!S_ISREG(opened.st_mode))
        return WriteStatus::notRegularFile;
    if (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino)
        return WriteStatus::failed;  // replaced since it was looked at

    Temporary backup = createTemporary(folder, 0600, O_RDWR);
    if (!backup.file.valid())
        return writeCause(backup.error);
    const auto finish = [&](WriteStatus status) {
        backup.remove(folder);
        return status;
    };
    if (!copyContents(target.get(), backup.file.get()))
        return finish(writeCause(errno));
    const auto oldSize = opened.st_size;
    if (static_cast<off_t>(bytes.size()) > oldSize &&
        ::fallocate(target.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        const int error = errno;
        (void)::ftruncate(target.get(), oldSize);  // gives back any room taken
        return finish(writeCause(error));
    }
    atStage(WriteStage::writing);
    if (writeAllAt(target.get(), bytes.data(), bytes.size(), 0) &&
        ::ftruncate(target.get(), static_cast<off_t>(bytes.size())) == 0 && ::fdatasync(target.get()) == 0)
        return finish(WriteStatus::written);
    const int error = errno;
    // The old contents back; they fitted before, in room the file still holds.
    if (copyContents(backup.file.get(), target.get()))
        (void)::fdatasync(target.get());
    return finish(writeCause(error));
}

ReadStatus readCause(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ReadStatus::missing;
    case EACCES:
    case EPERM: return ReadStatus::noPermission;
    case ENAMETOOLONG: return ReadStatus::nameTooLong;
    default: return ReadStatus::cannotRead;
    }
}

}  // namespace

WriteStatus writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::optional<std::string> target = followLinks(path);
    if (!target)
        return errno == ENOTDIR ? WriteStatus::folderMissing : writeCause(errno);
    const std::string name = nameOf(*target);
    if (name.empty() || name == "." || name == "..")
        return WriteStatus::failed;
    if (name.size() > NAME_MAX)
        return WriteStatus::nameTooLong;
    // Everything after this is relative to the opened folder, so a folder renamed meanwhile
    // cannot split the temporary file from the target.
    const std::string folderPath = folderOf(*target);
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return errno == ENOENT || errno == ENOTDIR ? WriteStatus::folderMissing : writeCause(errno);

    struct stat old {};
    const bool replacing = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT)
        return writeCause(errno);
    if (replacing && S_ISLNK(old.st_mode))
        return WriteStatus::failed;  // a link put there since the links were followed
    if (replacing && !S_ISREG(old.st_mode))
        return WriteStatus::notRegularFile;
    // A file its owner made read-only is kept, as QSaveFile kept it; the folder alone
    // would allow the rename.
    if (replacing && ::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM ? WriteStatus::readOnlyFile : writeCause(errno);

    const FileSizeSignalHeld held;
    removeStaleTemporaries(folder.get());
    if (replacing && old.st_nlink > 1)
        return writeInPlace(folder.get(), name, old, bytes);

    Temporary temporary = createTemporary(folder.get(), replacing ? 0600 : 0666, O_WRONLY);
    if (!temporary.file.valid())
        return writeCause(temporary.error);
    if (replacing) {
        const Descriptor oldFile(
            ::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        const Carried carried =
            carryProperties(temporary.file.get(), old, oldFile.get(), folderPath + "/" + name);
        if (carried != Carried::all) {
            const int error = errno;
            temporary.remove(folder.get());
            return carried == Carried::notAll ? writeInPlace(folder.get(), name, old, bytes) : writeCause(error);
        }
    }
    atStage(WriteStage::writing);
    bool ok = writeAllAt(temporary.file.get(), bytes.data(), bytes.size(), 0) && ::fdatasync(temporary.file.get()) == 0 &&
              temporary.giveName(folder.get());
    int error = ok ? 0 : (temporary.error ? temporary.error : errno);
    if (ok)
        atStage(WriteStage::named);
    // The lock goes with the descriptor; the name still holds this process's id.
    if (!temporary.file.close() && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::renameat(folder.get(), temporary.name.c_str(), folder.get(), name.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        temporary.remove(folder.get());
        return writeCause(error);
    }
    // Without this a power loss can bring the old name back. A file system that cannot sync
    // a folder says EINVAL; any other failure is reported, although the new file is already
    // in place: the document then stays unsaved and saving again is harmless.
    if (::fsync(folder.get()) != 0 && errno != EINVAL)
        return writeCause(errno);
    return WriteStatus::written;
}

FileStamp stampOf(const struct stat& info)
{
    return FileStamp{static_cast<std::uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                     static_cast<std::uint64_t>(info.st_ino), static_cast<std::uint64_t>(info.st_dev)};
}

ReadStatus readRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                           std::uint64_t* size, std::optional<FileStamp>* stamp)
{
    bytes.clear();
    if (size)
        *size = 0;
    if (stamp)
        stamp->reset();
    // O_NONBLOCK makes opening a FIFO return at once; O_NOCTTY keeps a terminal from
    // becoming the program's controlling terminal.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid())
        return readCause(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return readCause(errno);
    if (!S_ISREG(info.st_mode))
        return ReadStatus::notRegularFile;
    const auto tooLarge = [&](std::uint64_t found) {
        bytes.clear();
        if (size)
            *size = found;
        return ReadStatus::tooLarge;
    };
    if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > limit)
        return tooLarge(static_cast<std::uint64_t>(info.st_size));
    // The size is a hint only (a file may grow while it is read): one byte more lets the
    // read that meets the end go without growing the buffer, and tells a file grown past
    // the limit.
    const std::size_t most = limit + 1;
    const std::size_t hint = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096;
    bytes.resize(std::min(most, hint));
    std::size_t done = 0;
    while (done < most) {
        if (done == bytes.size())
            bytes.resize(std::min(most, std::max<std::size_t>(2 * done, 4096)));
        const ssize_t count = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            bytes.clear();
            return readCause(error);
        }
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    if (done > limit) {
        struct stat now {};
        return tooLarge(::fstat(file.get(), &now) == 0 && static_cast<std::uint64_t>(now.st_size) > done
                            ? static_cast<std::uint64_t>(now.st_size)
                            : done);
    }
    bytes.resize(done);
    if (stamp)
        *stamp = stampOf(info);
    return ReadStatus::ok;
}

}  // namespace rastrel
