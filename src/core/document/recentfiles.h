#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rastrel {

class Settings;

// The font files opened or saved last, most recent first: each path once, at most maxCount.
// The list lives in the settings, so it lasts to the next run and every window of the
// program shares it: each change is made to the list as stored then, keeping what another
// window added meanwhile. When the settings cannot be read, or once they could not be
// written, the list goes on in memory.
class RecentFiles {
public:
    static constexpr std::size_t maxCount = 10;
    // The key of the list in the settings.
    static constexpr const char* settingsKey = "recentFiles";

    explicit RecentFiles(Settings& settings);

    const std::vector<std::string>& paths() const { return list; }
    // The path goes first; where it was in the list already, it leaves its old place.
    void add(const std::string& path);
    void remove(const std::string& path);
    // Reads the stored list again, which another window may have changed.
    void reload();
    // Told after every change of the paths, whoever made it.
    void setListener(std::function<void()> listener) { changed = std::move(listener); }

private:
    // The stored list, or the one in memory when none can be read or the last write failed.
    std::vector<std::string> current() const;
    void store(std::vector<std::string> paths);
    void show(std::vector<std::string> paths);

    Settings& settings;
    std::vector<std::string> list;
    // A list that could not be written would read back without the change just made.
    bool unwritable = false;
    std::function<void()> changed;
};

}  // namespace rastrel
