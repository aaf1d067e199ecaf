#pragma once

// Fixtures on the real system for faults a fake cannot show: a small file system that a
// test fills up, and code run in a child process, as an unprivileged user where needed.
// Beside them the plain reads and writes of real files and the look-up of installed tools.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif

namespace rastrel::testing {

constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;

// Runs body in a forked child and returns its exit status the way a shell shows it: 0 when
// no assertion failed, 1 when one did (the child prints it), 128 + n when signal n ended
// the child. An alarm ends a child that blocks, so a hang fails the test instead of
// stopping the suite. The child ends with _exit: nothing of the parent's is torn down twice.
inline int inChild(const std::function<void()>& body, unsigned alarmSeconds = 30)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        ::alarm(alarmSeconds);
        try {
            body();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception in the child: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "exception in the child";
        }
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs body in a child as nobody:nogroup (65534) when the tests run as root, for whom
// permission bits stop nothing; otherwise as the user the tests run as. First the child
// gives each path in handedOver to that user. The result is that of inChild.
inline int asUnprivilegedUser(const std::function<void()>& body, const std::vector<std::string>& handedOver = {})
{
    return inChild([&] {
        if (::geteuid() == 0) {
            for (const std::string& path : handedOver)
                ASSERT_EQ(::chown(path.c_str(), nobodyUser, nobodyGroup), 0) << path << ": " << std::strerror(errno);
            ASSERT_EQ(::setgroups(0, nullptr), 0) << std::strerror(errno);
            ASSERT_EQ(::setgid(nobodyGroup), 0) << std::strerror(errno);
            ASSERT_EQ(::setuid(nobodyUser), 0) << std::strerror(errno);
            ASSERT_NE(::geteuid(), 0u);
        }
        body();
    });
}

// What a file holds; empty when it cannot be read.
inline std::vector<std::uint8_t> readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes over what the file held; false when that fails.
inline bool writeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

inline bool writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    return writeFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Whether an executable of that name lies in one of the folders on PATH.
inline bool onPath(const std::string& tool)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((std::filesystem::path(folder) / tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

// A new empty folder in the temporary folder, removed with all it holds at the end.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rastrel-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return folder; }
    std::string operator/(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

// A tmpfs of a given size that a test fills up. It is mounted on a temporary folder when
// the process may mount (root); otherwise a child process that a user namespace lets mount
// holds it in its own mount namespace, and the test reaches it through /proc/<child>/root.
// Unmounted at the end (the child's namespace goes with the child, even if the test dies).
// The test's files go in folder(); the filler that takes the free space lies beside it.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes)
    {
        if (mountPoint.path().empty()) {
            why = "cannot make a temporary folder";
            return;
        }
#ifdef __linux__
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
            mounted = true;
            root = mountPoint.path();
        } else {
            const std::string direct = std::strerror(errno);
            const std::string inNamespace = mountInNamespace(options);
            if (!inNamespace.empty()) {
                why = "cannot mount a tmpfs: mount: " + direct + "; in a user namespace: " + inNamespace;
                return;
            }
        }
        if (::mkdir((root + "/work").c_str(), 0755) != 0)
            why = "cannot make a folder on the tmpfs: " + std::string(std::strerror(errno));
#else
        (void)bytes;
        why = "a tmpfs needs Linux";
#endif
    }
    ~SmallFileSystem()
    {
#ifdef __linux__
        if (mounted)
            ::umount2(mountPoint.path().c_str(), MNT_DETACH);
        if (holder > 0) {
            ::close(release);
            int status = 0;
            ::waitpid(holder, &status, 0);
        }
#endif
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty once mounted; else why not, for GTEST_SKIP.
    const std::string& unavailable() const { return why; }
    std::string folder() const { return root + "/work"; }

    // The unit in which the file system hands out room: a page for a tmpfs.
    std::size_t blockSize() const
    {
        struct statvfs info {};
        return ::statvfs(root.c_str(), &info) == 0 ? info.f_frsize : 0;
    }
    void removeFiller() { ::unlink((root + "/filler").c_str()); }

    // Fills the file system until only room bytes, rounded down to whole blocks, are free.
    bool leaveRoom(std::size_t room)
    {
        removeFiller();
        const std::string filler = root + "/filler";
        struct statvfs info {};
        if (::statvfs(root.c_str(), &info) != 0)
            return false;
        const std::size_t block = info.f_frsize;
        const std::size_t free = static_cast<std::size_t>(info.f_bavail) * block;
        if (free < room)
            return false;
        std::size_t left = free - room / block * block;
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> zeros(1 << 16, 0);
        while (left > 0) {
            const ssize_t count = ::write(fd, zeros.data(), std::min(left, zeros.size()));
            if (count <= 0)
                break;
            left -= static_cast<std::size_t>(count);
        }
        ::close(fd);
        return left == 0 && ::statvfs(root.c_str(), &info) == 0 && info.f_bavail * block == room / block * block;
    }

private:
#ifdef __linux__
    // The child maps its own user and group into the new user namespace, so files the test
    // makes in the tmpfs have an owner there, mounts, reports, and waits for the end.
    // Returns why not, or "".
    std::string mountInNamespace(const std::string& options)
    {
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0)
            return std::strerror(errno);
        if (::pipe(hold) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return std::strerror(errno);
        }
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const char* step = "";
            auto put = [](const char* file, const std::string& text) {
                const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
                if (fd >= 0)
                    ::close(fd);
                return ok;
            };
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                step = "unshare";
            else if (!put("/proc/self/setgroups", "deny") ||
                     !put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
                     !put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
                step = "mapping the user";
            else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                     ::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
                step = "mount";
            char message[256];
            std::snprintf(message, sizeof message, "%s%s%s", step, *step ? ": " : "", *step ? std::strerror(errno) : "");
            (void)!::write(ready[1], message, std::strlen(message) + 1);
            char ignored;
            while (::read(hold[0], &ignored, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        if (pid < 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            return "fork: " + std::string(std::strerror(errno));
        }
        holder = pid;
        release = hold[1];
        char message[256] = {};
        std::size_t got = 0;
        for (ssize_t count; got < sizeof message - 1 && (count = ::read(ready[0], message + got, sizeof message - 1 - got)) != 0;) {
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                break;
            got += static_cast<std::size_t>(count);
            if (message[got - 1] == '\0')
                break;
        }
        ::close(ready[0]);
        if (got == 0)
            return "the child ended";
        if (message[0] != '\0')
            return message;
        root = "/proc/" + std::to_string(pid) + "/root" + mountPoint.path();
        if (::access(root.c_str(), W_OK) != 0)
            return "cannot reach the child's tmpfs: " + std::string(std::strerror(errno));
        return "";
    }
#endif

    TemporaryFolder mountPoint;
    std::string root;
    std::string why;
    bool mounted = false;
    pid_t holder = 0;
    int release = -1;
};

}  // namespace rastrel::testing
