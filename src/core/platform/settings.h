#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rastrel {

// What the program keeps from one run to the next, stored by the platform under the
// program's own names. Texts are UTF-8.
class Settings {
public:
    virtual ~Settings() = default;
    // The list of texts stored under key; none when nothing readable is stored there, as
    // when the settings are broken or cannot be read, which is never an error.
    virtual std::optional<std::vector<std::string>> stringList(const std::string& key) = 0;
    // False when the list could not be stored, which is not an error either: the settings
    // are a convenience.
    virtual bool setStringList(const std::string& key, const std::vector<std::string>& values) = 0;
};

}  // namespace rastrel
