#pragma once

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace rastrel {

class Files;

// Where a file dialog starts: in the folder of the open font; without one, in the folder
// of the last file chosen in any file dialog of this run, named on the command line or
// dropped on the window; before that in the working folder, or in the home folder when the
// working folder cannot be written to.
class StartFolder {
public:
    explicit StartFolder(Files& files);

    std::string folderFor(const std::optional<std::string>& fontFile);
    // Notes the folder of a chosen file; a cancelled dialog leaves the rule as it was.
    void remember(const DialogResult& result);
    // Notes the folder of a file named from outside, by its full path.
    void rememberFile(const std::string& path);

private:
    Files& files;
    std::optional<std::string> lastChosen;
};

}  // namespace rastrel
