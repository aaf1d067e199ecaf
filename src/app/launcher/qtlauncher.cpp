/*
 * Looks up outside programs and starts them, and makes one temporary folder on first request,
 * which later calls share.
 */
#include "launcher/qtlauncher.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace rastrel {

std::optional<std::string> QtLauncher::findProgram(const std::vector<std::string>& names)
{
    // The order of names is the preference: the first one found wins.
    for (const std::string& name : names) {
        const QString found = QStandardPaths::findExecutable(QString::fromStdString(name));
        if (!found.isEmpty())
            return found.toStdString();
    }
    return std::nullopt;
}

bool QtLauncher::start(const std::string& program, const std::vector<std::string>& args)
{
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    return QProcess::startDetached(QString::fromStdString(program), arguments);
}

std::optional<std::string> QtLauncher::temporaryFolder()
{
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    // A folder that could not be made is dropped, so the next call tries again instead of meeting
    // the same failed object.
    if (!folder->isValid()) {
        folder.reset();
        return std::nullopt;
    }
    return folder->path().toStdString();
}

}  // namespace rastrel
