/*
 * Splits folders off paths by their text alone and keeps the last one noted in memory, for
 * folderFor to fall back on.
 */
#include "document/startfolder.h"

#include "platform/files.h"

namespace rastrel {

namespace {

// The folder part of a path: "/" for a file at the top, none for a bare name.
std::optional<std::string> folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    // For "/a.fnt" the slash is at 0 and substr would give an empty text, so the root is named
    // outright; "/fonts/a.fnt" gives "/fonts".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

StartFolder::StartFolder(Files& files) : files(files) {}

std::string StartFolder::folderFor(const std::optional<std::string>& fontFile)
{
    // A font path without a slash has no folder to offer and falls through to the next choices.
    if (fontFile)
        if (const auto folder = folderOf(*fontFile))
            return *folder;
    if (lastChosen)
        return *lastChosen;
    const std::string working = files.workingFolder();
    if (!working.empty() && files.isWritableFolder(working))
        return working;
    return files.homeFolder();
}

void StartFolder::remember(const DialogResult& result)
{
    if (result.chosen && !result.folder.empty())
        lastChosen = result.folder;
}

void StartFolder::rememberFile(const std::string& path)
{
    if (const auto folder = folderOf(path))
        lastChosen = *folder;
}

}  // namespace rastrel
