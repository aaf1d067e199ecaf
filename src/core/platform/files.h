#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rastrel {

struct ReadResult {
    enum Status { ok, cannotRead };
    Status status = cannotRead;
    std::vector<std::uint8_t> bytes;
};

// Files and text encoding of the platform.
class Files {
public:
    virtual ~Files() = default;
    // Writes the whole file or nothing: an existing file is replaced only once every byte
    // has been written. False on any failure, with the old file as it was.
    virtual bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // Reads at most limit bytes of a regular file.
    virtual ReadResult readFile(const std::string& path, std::size_t limit) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The folder the program was started in and the user's home folder, without a
    // trailing separator; empty when unknown.
    virtual std::string workingFolder() = 0;
    virtual std::string homeFolder() = 0;
    // Whether a new file can be made in the folder.
    virtual bool isWritableFolder(const std::string& path) = 0;
    // The text in Windows-1251; a character without a byte there becomes '?'.
    virtual std::string toWindows1251(const std::string& text) = 0;
};

}  // namespace rastrel
