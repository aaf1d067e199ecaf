#include "formats/export/basicexport.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace rastrel {

namespace {

constexpr unsigned setEnd = basicListingAddress + spectrumSetBytes - 1;
constexpr unsigned charactersAddress = basicListingAddress - 256;

// The lines are written straight into the listing's text, made long enough for the longest
// of them: the line number of 4 digits, the statement (" SYMBOL 127," at most), the 8 bytes
// of up to 3 digits with commas between them, and the line end of up to 2.
constexpr std::size_t longestLine = 4 + 12 + 8 * 3 + 7 + 2;

char* putNumber(char* out, unsigned number) { return std::to_chars(out, out + 5, number).ptr; }

char* putText(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// Character c's 8 bytes in decimal, the top row first, with commas between them.
char* putBytes(char* out, const SpectrumSet& set, int c)
{
    const std::uint8_t* bytes = set.data() + static_cast<std::size_t>(c) * glyphSize;
    out = putNumber(out, bytes[0]);
    for (int y = 1; y < glyphSize; ++y) {
        *out++ = ',';
        out = putNumber(out, bytes[y]);
    }
    return out;
}

// The text with room for a line per character after it; putLine writes character c's line
// at its pointer and returns where it ends.
template <class PutLine>
std::string withCharacterLines(std::string text, PutLine putLine)
{
    const std::size_t start = text.size();
    text.resize(start + charactersPerSet * longestLine);
    char* out = text.data() + start;
    for (int c = 0; c < charactersPerSet; ++c)
        out = putLine(out, c);
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

}  // namespace

// Each character's line is its line number, the statement up to its first number, then the
// character's bytes.
std::string writeSpectrumBasicSet(const SpectrumSet& set)
{
    std::string text = "10 CLEAR " + std::to_string(basicListingAddress - 1) + "\n20 FOR a=" +
                       std::to_string(basicListingAddress) + " TO " + std::to_string(setEnd) +
                       ": READ b: POKE a,b: NEXT a\n30 POKE 23606," + std::to_string(charactersAddress & 0xFF) +
                       ": POKE 23607," + std::to_string(charactersAddress >> 8) + "\n";
    return withCharacterLines(std::move(text), [&set](char* out, int c) {
        out = putNumber(out, static_cast<unsigned>(basicFirstCharacterLine + c));
        out = putText(out, " DATA ");
        out = putBytes(out, set, c);
        *out++ = '\n';
        return out;
    });
}

std::string writeCpcBasicSet(const SpectrumSet& set)
{
    return withCharacterLines("10 SYMBOL AFTER 32\r\n", [&set](char* out, int c) {
        out = putNumber(out, static_cast<unsigned>(basicFirstCharacterLine + c));
        out = putText(out, " SYMBOL ");
        out = putNumber(out, static_cast<unsigned>(firstCharacterCode + c));
        *out++ = ',';
        out = putBytes(out, set, c);
        return putText(out, "\r\n");
    });
}

}  // namespace rastrel
