#include "text/glyphtext.h"

#include <algorithm>

#include "platform/clipboard.h"

namespace rastrel {

namespace {

constexpr std::size_t glyphBytes = glyphSize * glyphSize;
// U+2588 FULL BLOCK in UTF-8.
constexpr std::string_view fullBlock = "\xE2\x96\x88";

bool isTrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads the drawn line, its trailing blanks dropped, into row y of the glyph; false when it
// is not a row of a glyph.
bool readRow(std::string_view line, Glyph& glyph, int y)
{
    int x = 0;
    for (std::size_t i = 0; i < line.size(); ++x) {
        if (x == glyphSize)
            return false;
        if (line.substr(i, fullBlock.size()) == fullBlock) {
            glyph[x][y] = 1;
            i += fullBlock.size();
            continue;
        }
        switch (line[i]) {
        case '#':
        case 'X':
        case 'x':
        case '1':
            glyph[x][y] = 1;
            break;
        case '.':
        case '0':
        case ' ':
            break;
        default:
            return false;
        }
        ++i;
    }
    return true;
}

// The lines of the text, each without its end and its trailing blanks; the end of the last
// line ends the text.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && isTrailingBlank(line.back()))
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

// Text laid out as glyphsAsText lays it out: 8 lines a glyph and an empty line between
// glyphs (after the last too, or not), the empty lines of a glyph being rows of paper.
std::optional<std::vector<Glyph>> glyphsOfGrid(const std::vector<std::string_view>& lines)
{
    const std::size_t perGlyph = glyphSize + 1;
    const std::size_t count = (lines.size() + 1) / perGlyph;
    if (count == 0 || count > maxClipboardGlyphs || (lines.size() + 1) % perGlyph > 1)
        return std::nullopt;
    for (std::size_t between = glyphSize; between < lines.size(); between += perGlyph)
        if (!lines[between].empty())
            return std::nullopt;
    std::vector<Glyph> glyphs(count);
    for (std::size_t g = 0; g < count; ++g)
        for (int y = 0; y < glyphSize; ++y)
            if (!readRow(lines[g * perGlyph + static_cast<std::size_t>(y)], glyphs[g], y))
                return std::nullopt;
    return glyphs;
}

}  // namespace

std::string glyphsAsText(const std::vector<Glyph>& glyphs)
{
    std::string text;
    text.reserve(glyphs.size() * (glyphSize * (glyphSize + 1) + 1));
    for (const Glyph& g : glyphs) {
        if (!text.empty())
            text += '\n';
        for (int y = 0; y < glyphSize; ++y) {
            for (int x = 0; x < glyphSize; ++x)
                text += g[x][y] != 0 ? '#' : '.';
            text += '\n';
        }
    }
    return text;
}

std::optional<std::vector<Glyph>> glyphsFromText(std::string_view text)
{
    if (text.size() > maxGlyphTextBytes)
        return std::nullopt;
    const std::vector<std::string_view> lines = linesOf(text);
    if (auto grid = glyphsOfGrid(lines))
        return grid;
    std::vector<Glyph> glyphs;
    int row = glyphSize;  // the next row of the last glyph; glyphSize between glyphs
    for (const std::string_view line : lines) {
        if (row == glyphSize) {
            if (line.empty())
                continue;
            if (glyphs.size() == maxClipboardGlyphs)
                return std::nullopt;
            glyphs.emplace_back();
            row = 0;
        }
        if (!readRow(line, glyphs.back(), row++))
            return std::nullopt;
    }
    if (glyphs.empty())
        return std::nullopt;
    return glyphs;
}

std::string glyphsAsData(const std::vector<Glyph>& glyphs)
{
    std::string data;
    data.reserve(glyphs.size() * glyphBytes);
    for (const Glyph& g : glyphs)
        for (const auto& column : g)
            for (const std::uint8_t v : column)
                data.push_back(static_cast<char>(v));
    return data;
}

std::optional<std::vector<Glyph>> glyphsFromData(std::string_view data)
{
    if (data.empty() || data.size() % glyphBytes != 0 || data.size() > glyphBytes * maxClipboardGlyphs)
        return std::nullopt;
    std::vector<Glyph> glyphs(data.size() / glyphBytes);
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
