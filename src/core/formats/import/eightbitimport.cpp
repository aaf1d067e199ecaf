/*
 * Turns the raw bytes of an 8-bit machine's charset into one set. The byte count is checked first
 * against the machine's glyph count, and all the indexing after it relies on that check. The
 * glyphs that the code table points to are copied and their places marked; a second pass over the
 * unmarked places then counts what is left out.
 */
#include "formats/import/eightbitimport.h"

#include <algorithm>

#include "text/plural.h"

namespace rastrel {

namespace {

const std::uint8_t* glyphAt(const std::uint8_t* glyphs, std::size_t place) { return glyphs + place * glyphSize; }

bool hasInk(const std::uint8_t* glyph)
{
    return std::any_of(glyph, glyph + glyphSize, [](std::uint8_t row) { return row != 0; });
}

bool isInverse(const std::uint8_t* glyph, const std::uint8_t* of)
{
    // ~ works on int, so without the cast back to a byte no row would ever match: the inverse of
    // 0x3C has to compare as 0xC3.
    for (int row = 0; row < glyphSize; ++row)
        if (glyph[row] != static_cast<std::uint8_t>(~of[row]))
            return false;
    return true;
}

std::string sizeProblem(EightBitMachine machine, std::size_t size)
{
    const std::string found = ", а в файле " + countOfBytes(static_cast<long long>(size)) + ".";
    switch (machine) {
    case EightBitMachine::commodore64:
        return "Набор символов Commodore 64 занимает 2048 байт, с адресом загрузки (.64c) 2050" + found;
    case EightBitMachine::atari:
        return "Набор символов Atari занимает 1024 байта" + found;
    case EightBitMachine::msx:
        break;
    }
    return "Набор символов MSX занимает 2048 байт" + found;
}

}  // namespace

const std::string ambiguousCharsetMessage =
    "Файл в 2048 байт может быть набором символов Commodore 64 или MSX, а по его имени не видно, каким: "
    "назовите его .bin или .64c, если он с Commodore 64, или .alf, если с MSX.";

ImportResult readEightBitSet(const std::vector<std::uint8_t>& bytes, EightBitMachine machine)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    const EightBitCharset& charset = charsetOf(machine);
    const std::size_t glyphBytes = charset.glyphCount * glyphSize;
    const bool withAddress = machine == EightBitMachine::commodore64 && bytes.size() == glyphBytes + commodoreAddressBytes;
    if (bytes.size() != glyphBytes && !withAddress)
        return importFailure(sizeProblem(machine, bytes.size()));
    const std::uint8_t* glyphs = bytes.data() + (withAddress ? commodoreAddressBytes : 0);

    ImportResult result;
    SpectrumSet& set = result.sets.emplace_back();
    // Kept by place in the file, not by character code, since the second pass walks the places.
    std::vector<bool> taken(charset.glyphCount, false);
    for (std::size_t index = 0; index < charset.placeOfCode.size(); ++index) {
        const std::size_t place = charset.placeOfCode[index];
        std::copy_n(glyphAt(glyphs, place), glyphSize, set.begin() + static_cast<std::ptrdiff_t>(index * glyphSize));
        taken[place] = true;
    }
    // For the other machines this is the glyph count itself, which no place reaches, so the
    // inverse test below never runs for them.
    const std::size_t reversedFrom = machine == EightBitMachine::commodore64 ? charset.glyphCount / 2 : charset.glyphCount;
    for (std::size_t place = 0; place < charset.glyphCount; ++place) {
        const std::uint8_t* glyph = glyphAt(glyphs, place);
        if (taken[place] || !hasInk(glyph))
            continue;
        // Place 129 is compared with place 1. The first condition also keeps the subtraction from
        // wrapping below zero.
        if (place >= reversedFrom && isInverse(glyph, glyphAt(glyphs, place - reversedFrom)))
            continue;
        ++result.droppedGlyphs;
    }
    return result;
}

}  // namespace rastrel
