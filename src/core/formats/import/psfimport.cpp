#include "formats/import/psfimport.h"

#include <algorithm>
#include <array>
#include <variant>

#include "text/plural.h"

namespace rastrel {

namespace {

constexpr std::uint8_t psf1Signature[] = {0x36, 0x04};
constexpr std::uint8_t psf2Signature[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::size_t psf1HeaderBytes = 4;
constexpr std::size_t psf2HeaderBytes = 32;
// PSF 1's mode: 512 glyphs instead of 256, a Unicode table, a table with sequences.
constexpr std::uint8_t psf1Has512 = 0x01;
constexpr std::uint8_t psf1TableModes = 0x06;
constexpr std::uint32_t psf2HasTable = 0x01;
constexpr int firstCode = 32;
constexpr int lastCode = 127;

// Where the glyphs and the table of a font lie, and their sizes.
struct Layout {
    int version = 1;
    std::uint64_t glyphCount = 0;
    std::uint32_t width = 8, height = 0;
    std::uint64_t bytesPerGlyph = 0;
    std::size_t glyphsStart = 0;
    bool hasTable = false;
    std::size_t tableStart = 0;  // the table, when there is one, runs to the end of the file
};

bool startsWith(const std::vector<std::uint8_t>& bytes, const std::uint8_t* signature, std::size_t length)
{
    return bytes.size() >= length && std::equal(signature, signature + length, bytes.begin());
}

std::uint32_t word32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::string sizeMessage(std::uint32_t width, std::uint32_t height)
{
    return "Шрифт " + std::to_string(width) + " × " + countOf(height, "точка", "точки", "точек") +
           ": Rastrel читает шрифты до 8 × 8.";
}

// Calls entry(glyph, code, inSequence) for each code point the table lists for a glyph, in
// glyph order, and ended(glyph) where a glyph's list ends. A glyph's single code points come
// first, then its sequences of several. PSF 1 lists UCS-2 words, ending each glyph with FFFF
// and starting its sequences with FFFE; PSF 2 lists UTF-8 with FF and FE, and an ASCII code
// point is a byte below 80 there, since no byte of a longer character is (the other bytes are
// given as they are). Returns the number of glyphs whose list ends in the file.
template <typename Entry, typename Ended>
std::uint64_t readTable(const std::vector<std::uint8_t>& bytes, const Layout& layout, Entry entry, Ended ended)
{
    std::uint64_t glyph = 0;
    bool inSequences = false;
    const std::size_t step = layout.version == 1 ? 2 : 1;
    for (std::size_t at = layout.tableStart; at + step <= bytes.size() && glyph < layout.glyphCount; at += step) {
        const std::uint32_t value = step == 2 ? bytes[at] | bytes[at + 1] << 8 : bytes[at];
        const std::uint32_t end = step == 2 ? 0xFFFF : 0xFF;
        if (value == end) {
            ended(glyph++);
            inSequences = false;
        } else if (value == end - 1) {
            inSequences = true;
        } else {
            entry(glyph, value, inSequences);
        }
    }
    return glyph;
}

// The layout of a PSF font, or why it is none that can be read.
std::variant<Layout, std::string> layoutOf(const std::vector<std::uint8_t>& bytes)
{
    Layout layout;
    if (startsWith(bytes, psf2Signature, sizeof psf2Signature)) {
        if (bytes.size() < psf2HeaderBytes)
            return std::string("Шрифт PSF обрезан: в файле нет всего заголовка.");
        layout.version = 2;
        const std::uint32_t headerBytes = word32(bytes, 8);
        layout.hasTable = (word32(bytes, 12) & psf2HasTable) != 0;
        layout.glyphCount = word32(bytes, 16);
        layout.bytesPerGlyph = word32(bytes, 20);
        layout.height = word32(bytes, 24);
        layout.width = word32(bytes, 28);
        if (headerBytes < psf2HeaderBytes || headerBytes > bytes.size())
            return std::string("Шрифт PSF повреждён: длина его заголовка не сходится с размером файла.");
        if (layout.width == 0 || layout.height == 0)
            return std::string("Шрифт PSF повреждён: ширина или высота его символов равна нулю.");
        if (layout.width > glyphSize || layout.height > glyphSize)
            return sizeMessage(layout.width, layout.height);
        if (layout.bytesPerGlyph != std::uint64_t{layout.height} * ((layout.width + 7) / 8))
            return std::string("Шрифт PSF повреждён: размер символа в байтах не сходится с его шириной и высотой.");
        layout.glyphsStart = headerBytes;
    } else if (startsWith(bytes, psf1Signature, sizeof psf1Signature)) {
        if (bytes.size() < psf1HeaderBytes)
            return std::string("Шрифт PSF обрезан: в файле нет всего заголовка.");
        const std::uint8_t mode = bytes[2];
        if (mode > (psf1Has512 | psf1TableModes))
            return std::string("Шрифт PSF повреждён: в его заголовке неизвестный режим.");
        layout.hasTable = (mode & psf1TableModes) != 0;
        layout.glyphCount = (mode & psf1Has512) ? 512 : 256;
        layout.height = bytes[3];
        layout.bytesPerGlyph = layout.height;
        if (layout.height == 0)
            return std::string("Шрифт PSF повреждён: высота его символов равна нулю.");
        if (layout.height > glyphSize)
            return sizeMessage(layout.width, layout.height);
        layout.glyphsStart = psf1HeaderBytes;
    } else {
        return std::string("Это не шрифт PSF: в начале файла нет его подписи.");
    }
    if (layout.glyphCount == 0)
        return std::string("В шрифте PSF нет ни одного символа.");
    // Both factors are below 2^32, so the product cannot overflow.
    const std::uint64_t glyphBytes = layout.glyphCount * layout.bytesPerGlyph;
    if (glyphBytes > bytes.size() - layout.glyphsStart)
        return "Шрифт PSF обрезан: в нём " +
               countOf(static_cast<long long>(layout.glyphCount), "символ", "символа", "символов") + " по " +
               countOfBytes(static_cast<long long>(layout.bytesPerGlyph)) + ", а файл короче.";
    layout.tableStart = layout.glyphsStart + static_cast<std::size_t>(glyphBytes);
    if (layout.version == 1 && !layout.hasTable && layout.tableStart != bytes.size())
        return std::string("Шрифт PSF повреждён: после его символов лишние байты, а таблицы Юникода у него нет.");
    if (layout.version == 1 && layout.hasTable &&
        readTable(bytes, layout, [](std::uint64_t, std::uint32_t, bool) {}, [](std::uint64_t) {}) < layout.glyphCount)
        return std::string("Шрифт PSF обрезан: его таблица Юникода не доходит до последнего символа.");
    return layout;
}

// Row r of the glyph, its columns past the width cleared (a row of a font at most 8 wide is one byte).
std::uint8_t glyphRow(const std::vector<std::uint8_t>& bytes, const Layout& layout, std::uint64_t glyph, std::uint32_t row)
{
    const std::uint8_t mask = static_cast<std::uint8_t>(0xFF << (8 - layout.width));
    return bytes[layout.glyphsStart + static_cast<std::size_t>(glyph * layout.bytesPerGlyph) + row] & mask;
}

bool hasInk(const std::vector<std::uint8_t>& bytes, const Layout& layout, std::uint64_t glyph)
{
    for (std::uint32_t row = 0; row < layout.height; ++row)
        if (glyphRow(bytes, layout, glyph, row) != 0)
            return true;
    return false;
}

}  // namespace

bool isPsfFont(const std::vector<std::uint8_t>& bytes)
{
    if (startsWith(bytes, psf2Signature, sizeof psf2Signature))
        return true;
    return startsWith(bytes, psf1Signature, sizeof psf1Signature) && std::holds_alternative<Layout>(layoutOf(bytes));
}

ImportResult readPsfSets(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    const auto read = layoutOf(bytes);
    if (const std::string* error = std::get_if<std::string>(&read))
        return importFailure(*error);
    const Layout& layout = std::get<Layout>(read);

    constexpr std::uint64_t none = ~std::uint64_t{0};
    std::array<std::uint64_t, charactersPerSet> glyphOfCode;
    glyphOfCode.fill(none);
    std::uint64_t dropped = 0;
    if (layout.hasTable) {
        // The table lists the glyphs in order, so a glyph's list tells at its end whether the
        // glyph took a code. A glyph it lists for no code point is no character of the font:
        // it is not counted.
        bool listed = false, took = false;
        readTable(
            bytes, layout,
            [&](std::uint64_t glyph, std::uint32_t code, bool inSequence) {
                listed = true;
                if (!inSequence && code >= firstCode && code <= lastCode && glyphOfCode[code - firstCode] == none) {
                    glyphOfCode[code - firstCode] = glyph;
                    took = true;
                }
            },
            [&](std::uint64_t glyph) {
                dropped += listed && !took && hasInk(bytes, layout, glyph);
                listed = took = false;
            });
    } else {
        for (int code = firstCode; code <= lastCode; ++code)
            if (static_cast<std::uint64_t>(code) < layout.glyphCount)
                glyphOfCode[static_cast<std::size_t>(code - firstCode)] = static_cast<std::uint64_t>(code);
        for (std::uint64_t glyph = 0; glyph < layout.glyphCount; ++glyph)
            dropped += (glyph < firstCode || glyph > lastCode) && hasInk(bytes, layout, glyph);
    }
    if (std::all_of(glyphOfCode.begin(), glyphOfCode.end(), [](std::uint64_t glyph) { return glyph == none; }))
        return importFailure("В шрифте PSF нет ни одного символа с кодом от 32 до 127.");

    ImportResult result;
    SpectrumSet& set = result.sets.emplace_back();
    set.fill(0);
    const std::uint32_t topRow = glyphSize - layout.height;
    for (std::size_t index = 0; index < glyphOfCode.size(); ++index)
        if (glyphOfCode[index] != none)
            for (std::uint32_t row = 0; row < layout.height; ++row)
                set[index * glyphSize + topRow + row] = glyphRow(bytes, layout, glyphOfCode[index], row);
    result.droppedGlyphs = static_cast<std::size_t>(dropped);
    return result;
}

}  // namespace rastrel
