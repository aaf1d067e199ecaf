#pragma once

#include "platform/settings.h"

namespace rastrel {

// The settings in Qt's place for them, under the program's organisation and application
// names (on Linux $XDG_CONFIG_HOME/Rastrel/Rastrel.conf). A file Qt cannot read or parse,
// or a value of another type, reads as none: the program goes on with its defaults.
class QtSettings : public Settings {
public:
    std::optional<std::vector<std::string>> stringList(const std::string& key) override;
    void setStringList(const std::string& key, const std::vector<std::string>& values) override;
};

}  // namespace rastrel
