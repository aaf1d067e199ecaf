#include "formats/export/sourcenames.h"

#include <algorithm>

namespace rastrel {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string sourceIdentifier(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    std::replace_if(name.begin(), name.end(), [](char c) { return !isAsciiLetter(c) && !isAsciiDigit(c); }, '_');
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

void appendHexByte(std::string& text, std::uint8_t byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const char hex[] = {'0', 'x', digits[byte >> 4], digits[byte & 15]};
    text.append(hex, sizeof hex);
}

}  // namespace rastrel
