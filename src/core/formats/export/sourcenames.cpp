/*
 * Turns file names into identifiers and sets into hexadecimal source lines. characterLines lays
 * out the text once with zero digits and records where the digits of each byte stand;
 * appendSetLines then copies that text for a set and overwrites only the digits. One
 * CharacterLines can therefore serve any number of sets written in the same layout.
 */
#include "formats/export/sourcenames.h"

#include <algorithm>
#include <cstring>

namespace rastrel {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string sourceIdentifier(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // A dot in first place does not start an extension: ".bin" stays whole, turns into "_bin" and
    // is returned as "font__bin".
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    std::replace_if(name.begin(), name.end(), [](char c) { return !isAsciiLetter(c) && !isAsciiDigit(c); }, '_');
    // This also holds for an empty name, which "fonts/" leaves, so front() below has a character
    // to read.
    if (std::none_of(name.begin(), name.end(), [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); }))
        return "font";
    return isAsciiLetter(name.front()) ? name : "font_" + name;
}

std::string characterComment(int code)
{
    const std::string number = std::to_string(code);
    switch (code) {
    case ' ':
        return number + " space";
    case '"':
        return number + " double quote";
    case '\'':
        return number + " apostrophe";
    case ';':
        return number + " semicolon";
    // Printed as itself, a backslash ending a // comment would join the next line to it.
    case '\\':
        return number + " backslash";
    case '^':
        return number + " up arrow";
    case '`':
        return number + " pound sign";
    case 127:
        return number + " copyright sign";
    default:
        if (code < 32 || code > 127)
            return number;
        return number + " " + std::string(1, static_cast<char>(code));
    }
}

CharacterLines characterLines(std::string_view before, std::string_view separator, bool trailingSeparator,
                              std::string_view commentOpen, std::string_view commentClose)
{
    CharacterLines lines;
    for (int c = 0; c < charactersPerSet; ++c) {
        lines.text += before;
        for (int y = 0; y < glyphSize; ++y) {
            if (y > 0)
                lines.text += separator;
            lines.text += "0x";
            // Taken after "0x", so it points at the first digit; 16 bits hold it only while the
            // offsets stay below 65536.
            lines.digits[static_cast<std::size_t>(c * glyphSize + y)] = static_cast<std::uint16_t>(lines.text.size());
            lines.text += "00";
        }
        if (trailingSeparator)
            lines.text += separator;
        lines.text += commentOpen;
        lines.text += characterComment(firstCharacterCode + c);
        lines.text += commentClose;
    }
    return lines;
}

// As bytes, so the vector copies them as one block.
void appendText(std::vector<std::uint8_t>& out, std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    out.insert(out.end(), bytes, bytes + text.size());
}

namespace {

// The two digits of every byte value, as they are written.
struct HexPairs {
    std::array<std::array<char, 2>, 256> of{};
    constexpr HexPairs()
    {
        constexpr char hex[] = "0123456789ABCDEF";
        // The high half comes first: 0x3C gives hex[3] and hex[12], "3C".
        for (std::size_t b = 0; b < of.size(); ++b)
            of[b] = {hex[b >> 4], hex[b & 15]};
    }
};
constexpr HexPairs hexPairs;

}  // namespace

void appendSetLines(std::vector<std::uint8_t>& out, const CharacterLines& lines, const SpectrumSet& set)
{
    const std::size_t start = out.size();
    appendText(out, lines.text);
    // Taken after the append, which may move the buffer; start skips what out already held.
    std::uint8_t* const text = out.data() + start;
    for (std::size_t i = 0; i < spectrumSetBytes; ++i)
        std::memcpy(text + lines.digits[i], hexPairs.of[set[i]].data(), 2);
}

}  // namespace rastrel
