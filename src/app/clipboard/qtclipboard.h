#pragma once

#include "platform/clipboard.h"

namespace rastrel {

// The desktop's clipboard, through Qt: Rastrel's glyphs in their own type beside plain text.
class QtClipboard : public SystemClipboard {
public:
    void put(const std::string& glyphData, const std::string& text) override;
    std::optional<std::string> glyphData() const override;
    std::optional<std::string> text() const override;
};

}  // namespace rastrel
