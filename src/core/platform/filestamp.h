#pragma once

#include <cstdint>

namespace rastrel {

// One state of a file on the disk: which file it is (its device and inode), its size and
// when its contents last changed, to the nanosecond. Writing a file changes its stamp, and
// a file replaced through a rename is another inode. Only a rewrite in place, to the same
// size, within one tick of the system's clock (a few milliseconds) can keep the stamp.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    bool operator==(const FileStamp&) const = default;
    // Whether both are states of one file, reached perhaps by two names (a link).
    bool sameFileAs(const FileStamp& other) const { return inode == other.inode && device == other.device; }
};

}  // namespace rastrel
