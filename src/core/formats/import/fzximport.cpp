/*
 * Reads an FZX font into one set, and tells whether bytes are such a font. Both entry points go
 * through the same walk over the character table, which either gives the place and size of each
 * glyph or the message that says why it can't. Detection also wants the last glyph to end exactly
 * at the end of the file, while the reader accepts bytes after it. The 8 × 8 limits are checked
 * only in the reader, so a larger font is still recognised and then refused with its size.
 */
#include "formats/import/fzximport.h"

#include <variant>

#include "text/plural.h"

namespace rastrel {

namespace {

constexpr std::size_t headerBytes = 3;
constexpr std::size_t entryBytes = 3;
constexpr unsigned firstCode = 32;
constexpr unsigned lastCode = 127;
constexpr unsigned offsetMask = 0x3FFF;
constexpr unsigned cellSize = glyphSize;

struct FzxGlyph {
    std::size_t start = 0;  // its first row in the file
    // Known only once the next table entry is read, as a glyph ends where the next one starts.
    unsigned rows = 0;
    unsigned width = 1;
    // Blank rows above the glyph's first stored row.
    unsigned shift = 0;
};

struct Layout {
    unsigned height = 0;
    std::vector<FzxGlyph> glyphs;  // codes 32.. the last, in order
    std::size_t end = 0;        // the end of the last glyph's rows
};

// Low byte first; the caller makes sure that both bytes exist.
unsigned wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | unsigned{bytes[at + 1]} << 8; }

// The glyph's rows and widths, or why the bytes are no FZX font.
std::variant<Layout, std::string> layoutOf(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < headerBytes)
        return std::string("Шрифт FZX обрезан: в файле нет всего заголовка.");
    Layout layout;
    layout.height = bytes[0];
    const unsigned last = bytes[2];
    if (layout.height == 0)
        return std::string("Это не шрифт FZX: высота в его заголовке равна нулю.");
    if (last < firstCode)
        return "Это не шрифт FZX: код его последнего символа " + std::to_string(last) + " меньше 32.";
    // With 127 as the last code there are 96 entries, the closing word is at 291 and the table
    // ends at 293.
    const std::size_t count = last - firstCode + 1;
    const std::size_t endWord = headerBytes + count * entryBytes;
    const std::size_t tableEnd = endWord + 2;
    if (bytes.size() < tableEnd)
        return "Шрифт FZX обрезан: его таблица символов до кода " + std::to_string(last) + " длиннее файла.";
    std::size_t previous = tableEnd;
    // One step more than there are glyphs: the closing word has an offset but no width byte, and
    // serves only to end the last glyph.
    for (std::size_t index = 0; index <= count; ++index) {
        const std::size_t at = headerBytes + index * entryBytes;
        // Offsets count from their own entry, not from the start of the file: 5 in the entry at 3
        // means byte 8.
        const std::size_t start = at + (wordAt(bytes, at) & offsetMask);
        // Starting from the table's end, the starts may never go back or leave the file, so the
        // rows of each glyph can later be read without bounds checks. Equal starts are allowed and
        // give a glyph with no rows.
        if (start < previous || start > bytes.size())
            return index == count ? std::string("Шрифт FZX повреждён: конец его последнего символа лежит вне файла.")
                                  : "Шрифт FZX повреждён: символ " + std::to_string(firstCode + index) +
                                        " лежит вне файла или раньше предыдущего.";
        if (index > 0) {
            FzxGlyph& glyph = layout.glyphs.back();
            const std::size_t rowBytes = glyph.width > 8 ? 2 : 1;
            if ((start - glyph.start) % rowBytes != 0)
                return "Шрифт FZX повреждён: длина символа " + std::to_string(firstCode + index - 1) +
                       " не кратна длине его строки, 2 байтам.";
            glyph.rows = static_cast<unsigned>((start - glyph.start) / rowBytes);
        }
        if (index == count) {
            layout.end = start;
        } else {
            const std::uint8_t shiftAndWidth = bytes[at + 2];
            // The low half holds the width less one, the high half the shift: 0x27 is 8 wide and 2
            // down.
            layout.glyphs.push_back({start, 0, (shiftAndWidth & 0x0Fu) + 1, static_cast<unsigned>(shiftAndWidth >> 4)});
        }
        previous = start;
    }
    return layout;
}

std::string characterName(unsigned code)
{
    std::string name = "Символ " + std::to_string(code);
    // The space and code 127 would show nothing between the quotes, so they go by number alone.
    if (code > firstCode && code < lastCode)
        name += std::string(" «") + static_cast<char>(code) + "»";
    return name;
}

bool hasInk(const std::vector<std::uint8_t>& bytes, const FzxGlyph& glyph)
{
    const std::size_t rowBytes = glyph.width > 8 ? 2 : 1;
    for (unsigned row = 0; row < glyph.rows; ++row) {
        const unsigned bits = bytes[glyph.start + row * rowBytes] << 8 |
                              (rowBytes == 2 ? bytes[glyph.start + row * rowBytes + 1] : 0u);
        // Only the leftmost width bits count: for width 5 the mask is 0xF800. One-byte rows sit in
        // the high byte, so the same mask serves both row lengths.
        if ((bits & (0xFFFF0000u >> glyph.width) & 0xFFFFu) != 0)
            return true;
    }
    return false;
}

}  // namespace

bool isFzxFont(const std::vector<std::uint8_t>& bytes)
{
    const auto read = layoutOf(bytes);
    const Layout* layout = std::get_if<Layout>(&read);
    return layout && layout->end == bytes.size();
}

ImportResult readFzxSets(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    const auto read = layoutOf(bytes);
    if (const std::string* error = std::get_if<std::string>(&read))
        return importFailure(*error);
    const Layout& layout = std::get<Layout>(read);
    if (layout.height > cellSize)
        return importFailure("Шрифт FZX высотой " + countOf(layout.height, "точка", "точки", "точек") +
                             ": Rastrel читает шрифты до 8 × 8.");

    ImportResult result;
    SpectrumSet& set = result.sets.emplace_back();
    // Codes past the font's last one and rows that a glyph doesn't cover stay blank.
    set.fill(0);
    for (std::size_t index = 0; index < layout.glyphs.size(); ++index) {
        const FzxGlyph& glyph = layout.glyphs[index];
        const unsigned code = firstCode + static_cast<unsigned>(index);
        // The last code may be as high as 255. These glyphs are skipped before the size checks, so
        // a wide one here doesn't refuse the font.
        if (code > lastCode) {
            result.droppedGlyphs += hasInk(bytes, glyph);
            continue;
        }
        if (glyph.width > cellSize)
            return importFailure(characterName(code) + " шрифта FZX шириной " +
                                 countOf(glyph.width, "точка", "точки", "точек") + ": Rastrel читает шрифты до 8 × 8.");
        // Keeps the copy below within this glyph's own eight bytes of the set.
        if (glyph.shift + glyph.rows > cellSize)
            return importFailure(characterName(code) + " шрифта FZX с отступом сверху занимает " +
                                 countOf(glyph.shift + glyph.rows, "строку", "строки", "строк") +
                                 ": Rastrel читает шрифты до 8 × 8.");
        // Clears stray bits right of the glyph: width 5 gives 0xF8. The width is at most 8 by now,
        // so each row is a single byte.
        const auto mask = static_cast<std::uint8_t>(0xFF00u >> glyph.width);
        for (unsigned row = 0; row < glyph.rows; ++row)
            set[index * glyphSize + glyph.shift + row] = bytes[glyph.start + row] & mask;
    }
    return result;
}

}  // namespace rastrel
