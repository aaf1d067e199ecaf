/*
 * Each change reads the list afresh, edits that copy, writes it back and then puts it in memory,
 * where the listener hears of it if the paths differ. A failed write makes later reads use the
 * memory list until a write succeeds.
 */
#include "document/recentfiles.h"

#include <algorithm>

#include "platform/settings.h"

namespace rastrel {

namespace {

// A stored list may hold anything a person or another version wrote: empty entries and
// repeats are dropped, and what is past the count.
std::vector<std::string> cleaned(const std::vector<std::string>& paths)
{
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        if (kept.size() == RecentFiles::maxCount)
            break;
        if (!path.empty() && std::find(kept.begin(), kept.end(), path) == kept.end())
            kept.push_back(path);
    }
    return kept;
}

}  // namespace

RecentFiles::RecentFiles(Settings& settings) : settings(settings) { list = current(); }

std::vector<std::string> RecentFiles::current() const
{
    if (unwritable)
        return list;
    const auto stored = settings.stringList(settingsKey);
    return stored ? cleaned(*stored) : list;
}

void RecentFiles::add(const std::string& path)
{
    std::vector<std::string> paths = current();
    // cleaned keeps the first of two equal paths, so the old place goes; with ten others stored,
    // the last one falls off.
    paths.insert(paths.begin(), path);
    store(cleaned(paths));
}

void RecentFiles::remove(const std::string& path)
{
    std::vector<std::string> paths = current();
    std::erase(paths, path);
    store(std::move(paths));
}

void RecentFiles::store(std::vector<std::string> paths)
{
    // The flag is set before show, so a listener that calls reload gets the memory list and not
    // the stale stored one.
    unwritable = !settings.setStringList(settingsKey, paths);
    show(std::move(paths));
}

void RecentFiles::reload() { show(current()); }

void RecentFiles::show(std::vector<std::string> paths)
{
    if (paths == list)
        return;
    list = std::move(paths);
    if (changed)
        changed();
}

}  // namespace rastrel
