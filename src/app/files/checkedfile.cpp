#include "files/checkedfile.h"

// Written by hand with POSIX calls rather than with QSaveFile: Qt 6.4's QSaveFile keeps
// writes under 16 KiB in its buffer, and when the flush in commit() fails (a full disk) it
// still renames the short file over the target and returns true. QSaveFile also cannot
// refuse a FIFO without checking the name first, keep the owner, or make the rename
// durable, and its temporary name is the target's name plus a suffix, too long for a name
// near NAME_MAX. Here the sequence is: a short, fixed-length temporary name in the
// target's folder created with O_EXCL, the owner and mode of the old file, every byte
// written, fsync, close, rename over the target, fsync of the folder. A named temporary is
// used instead of O_TMPFILE + linkat: linkat cannot replace the target, so a name would
// be needed for the rename anyway, and O_TMPFILE is Linux-only and missing on some file
// systems.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace rastrel {

namespace {

// Linux's own limit on the links followed in one lookup (MAXSYMLINKS).
constexpr int maxLinks = 40;

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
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
            if (target.size() > PATH_MAX)
                return std::nullopt;
            target.resize(target.size() * 2);  // the link was changed to a longer one meanwhile
        }
        if (target.empty())
            return std::nullopt;
        path = target[0] == '/' ? target : folderOf(path) + "/" + target;
    }
    return std::nullopt;  // a loop
}

// A hidden name of fixed length, so a target name of NAME_MAX bytes still leaves room.
Descriptor createTemporary(int folder, mode_t mode, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t mixed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        mixed ^= static_cast<std::uint64_t>(::getpid()) << 32;
        mixed += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
        mixed ^= mixed >> 29;
        mixed *= 0xBF58476D1CE4E5B9ull;
        mixed ^= mixed >> 32;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, ".rastrel-%08x", static_cast<unsigned>(mixed & 0xFFFFFFFFu));
        const int fd = ::openat(folder, buffer, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            name = buffer;
            return Descriptor(fd);
        }
        if (errno != EEXIST && errno != EINTR)
            break;
    }
    return Descriptor();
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

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    const FileSizeSignalHeld held;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// The group alone is tried when the owner cannot be set: a user may give a file any group
// they belong to. Failing both is no error; the new file is then the caller's own.
bool takeOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return ::fchmod(fd, old.st_mode & 0777) == 0;  // after fchown, which may clear mode bits
}

}  // namespace

WriteStatus writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::optional<std::string> target = followLinks(path);
    if (!target)
        return WriteStatus::failed;
    const std::string name = nameOf(*target);
    if (name.empty() || name == "." || name == "..")
        return WriteStatus::failed;
    // Everything after this is relative to the opened folder, so a folder renamed meanwhile
    // cannot split the temporary file from the target.
    const Descriptor folder(::open(folderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return WriteStatus::failed;

    struct stat old {};
    const bool replacing = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT)
        return WriteStatus::failed;
    if (replacing && S_ISLNK(old.st_mode))
        return WriteStatus::failed;  // a link put there since the links were followed
    if (replacing && !S_ISREG(old.st_mode))
        return WriteStatus::notRegularFile;
    // A file its owner made read-only is kept, as QSaveFile kept it; the folder alone
    // would allow the rename.
    if (replacing && ::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0)
        return WriteStatus::failed;

    std::string temporary;
    Descriptor file = createTemporary(folder.get(), replacing ? 0600 : 0666, temporary);
    if (!file.valid())
        return WriteStatus::failed;
    bool ok = !replacing || takeOwnerAndMode(file.get(), old);
    ok = ok && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    ok = ok && ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return WriteStatus::failed;
    }
    // Without this a power loss can bring the old name back. A file system that cannot sync
    // a folder says EINVAL; any other failure is reported, although the new file is already
    // in place: the document then stays unsaved and saving again is harmless.
    if (::fsync(folder.get()) != 0 && errno != EINVAL)
        return WriteStatus::failed;
    return WriteStatus::written;
}

ReadStatus readRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // O_NONBLOCK makes opening a FIFO return at once; O_NOCTTY keeps a terminal from
    // becoming the program's controlling terminal.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid())
        return ReadStatus::cannotRead;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return ReadStatus::cannotRead;
    if (!S_ISREG(info.st_mode))
        return ReadStatus::notRegularFile;
    // The size is a hint only (a file may grow while it is read): one byte more lets the
    // read that meets the end go without growing the buffer.
    const std::size_t hint = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096;
    bytes.resize(std::min(limit, hint));
    std::size_t done = 0;
    while (done < limit) {
        if (done == bytes.size())
            bytes.resize(std::min(limit, std::max<std::size_t>(2 * done, 4096)));
        const ssize_t count = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            bytes.clear();
            return ReadStatus::cannotRead;
        }
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return ReadStatus::ok;
}

}  // namespace rastrel
