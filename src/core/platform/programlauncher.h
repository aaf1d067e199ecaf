#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rastrel {

// Other programs the editor starts, such as an emulator, and the place for the files it hands
// them. Texts are UTF-8.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // The first of names found: an absolute path when it is an executable file, otherwise a
    // program found on the PATH, as its full path. None when none of them is.
    virtual std::optional<std::string> findProgram(const std::vector<std::string>& names) = 0;
    // Starts program with args without waiting for it; false when it did not start.
    virtual bool start(const std::string& program, const std::vector<std::string>& args) = 0;
    // A folder of this run of the editor, made on first use and removed with everything in
    // it when the editor ends; none when it cannot be made.
    virtual std::optional<std::string> temporaryFolder() = 0;
};

}  // namespace rastrel
