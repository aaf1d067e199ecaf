#pragma once

#include "platform/settings.h"

namespace rastrel {

// The settings in Qt's place for them, under the program's organisation and application
// names (on Linux $XDG_CONFIG_HOME/Rastrel/Rastrel.conf). A file Qt cannot read, or finds a
// fault in anywhere, reads as holding nothing, and the program goes on with its defaults; the
// next value written makes the file whole again.
class QtSettings : public Settings {
public:
    std::optional<std::vector<std::string>> stringList(const std::string& key) override;
    bool setStringList(const std::string& key, const std::vector<std::string>& values) override;
};

}  // namespace rastrel
