#pragma once

#include <QTemporaryDir>

#include <memory>

#include "platform/programlauncher.h"

namespace rastrel {

// Programs found with QStandardPaths::findExecutable and started detached with QProcess; the
// temporary folder is a QTemporaryDir, removed when the launcher goes with the window.
class QtLauncher : public ProgramLauncher {
public:
    std::optional<std::string> findProgram(const std::vector<std::string>& names) override;
    bool start(const std::string& program, const std::vector<std::string>& args) override;
    std::optional<std::string> temporaryFolder() override;
    // Removes the temporary folder now, as the launcher's end does.
    void removeTemporaryFolder() { folder.reset(); }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

}  // namespace rastrel
