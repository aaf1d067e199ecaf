#include "formats/export/basicexport.h"

namespace rastrel {

namespace {

constexpr unsigned setEnd = basicListingAddress + spectrumSetBytes - 1;
constexpr unsigned charactersAddress = basicListingAddress - 256;

// The line number of character c (0 for the space), the statement up to its first number,
// then the character's 8 bytes in decimal with commas between them.
void appendCharacterLine(std::string& text, int c, const std::string& statement, const SpectrumSet& set)
{
    text += std::to_string(basicFirstCharacterLine + c);
    text += statement;
    for (int y = 0; y < glyphSize; ++y) {
        if (y)
            text += ',';
        text += std::to_string(set[static_cast<std::size_t>(c * glyphSize + y)]);
    }
}

}  // namespace

std::string writeSpectrumBasicSet(const SpectrumSet& set)
{
    std::string text = "10 CLEAR " + std::to_string(basicListingAddress - 1) + "\n20 FOR a=" +
                       std::to_string(basicListingAddress) + " TO " + std::to_string(setEnd) +
                       ": READ b: POKE a,b: NEXT a\n30 POKE 23606," + std::to_string(charactersAddress & 0xFF) +
                       ": POKE 23607," + std::to_string(charactersAddress >> 8) + "\n";
    // At most 42 characters to a DATA line.
    text.reserve(text.size() + charactersPerSet * 42);
    for (int c = 0; c < charactersPerSet; ++c) {
        appendCharacterLine(text, c, " DATA ", set);
        text += '\n';
    }
    return text;
}

std::string writeCpcBasicSet(const SpectrumSet& set)
{
    std::string text = "10 SYMBOL AFTER 32\r\n";
    // At most 50 characters to a SYMBOL line.
    text.reserve(text.size() + charactersPerSet * 50);
    for (int c = 0; c < charactersPerSet; ++c) {
        appendCharacterLine(text, c, " SYMBOL " + std::to_string(firstCharacterCode + c) + ",", set);
        text += "\r\n";
    }
    return text;
}

}  // namespace rastrel
