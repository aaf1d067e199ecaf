#include "text/glyphtext.h"

#include "platform/clipboard.h"

namespace rastrel {

std::string glyphsAsText(const std::vector<Glyph>&) { return {}; }
std::optional<std::vector<Glyph>> glyphsFromText(std::string_view) { return std::nullopt; }

std::string glyphsAsData(const std::vector<Glyph>& glyphs)
{
    std::string data;
    for (const Glyph& g : glyphs)
        for (const auto& column : g)
            for (const std::uint8_t v : column)
                data.push_back(static_cast<char>(v));
    return data;
}

std::optional<std::vector<Glyph>> glyphsFromData(std::string_view data)
{
    if (data.empty() || data.size() % 64 != 0 || data.size() > 64 * maxClipboardGlyphs)
        return std::nullopt;
    std::vector<Glyph> glyphs(data.size() / 64);
    std::size_t i = 0;
    for (Glyph& g : glyphs)
        for (auto& column : g)
            for (std::uint8_t& v : column)
                v = static_cast<std::uint8_t>(data[i++]);
    return glyphs;
}

void putGlyphsOnClipboard(SystemClipboard& clipboard, const std::vector<Glyph>& glyphs)
{
    clipboard.put(glyphsAsData(glyphs), glyphsAsText(glyphs));
}

std::vector<Glyph> glyphsOnClipboard(const SystemClipboard& clipboard)
{
    if (const auto data = clipboard.glyphData())
        if (auto glyphs = glyphsFromData(*data))
            return *glyphs;
    if (const auto text = clipboard.text())
        if (auto glyphs = glyphsFromText(*text))
            return *glyphs;
    return {};
}

}  // namespace rastrel
