#include "formats/import/bdfimport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "text/plural.h"

namespace rastrel {

namespace {

constexpr std::string_view startKeyword = "STARTFONT";
constexpr long long firstCode = 32;
constexpr long long lastCode = 127;
// No number a BDF font of 32 MiB may sensibly hold comes near this, and with it every sum
// of a few of them stays far inside long long.
constexpr long long largestNumber = 1LL << 40;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The lines of the file one by one, without the blanks around them, and their numbers.
class Lines {
public:
    explicit Lines(const std::vector<std::uint8_t>& bytes)
        : text(reinterpret_cast<const char*>(bytes.data()), bytes.size())
    {
    }

    bool next(std::string_view& line)
    {
        if (position >= text.size())
            return false;
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        line = text.substr(position, end - position);
        position = end + 1;
        ++number;
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && isBlank(line.back()))
            line.remove_suffix(1);
        return true;
    }

    std::size_t lineNumber() const { return number; }

private:
    std::string_view text;
    std::size_t position = 0;
    std::size_t number = 0;
};

// The first word of the line, and the rest after the blanks that follow it.
std::string_view takeWord(std::string_view& line)
{
    std::size_t end = 0;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    return word;
}

// The first count whole numbers of the text; false when it has fewer or one is too large.
template <std::size_t count>
bool readNumbers(std::string_view text, std::array<long long, count>& numbers)
{
    for (long long& number : numbers) {
        const std::string_view word = takeWord(text);
        const char* end = word.data() + word.size();
        const auto [stop, status] = std::from_chars(word.data(), end, number);
        if (word.empty() || status != std::errc() || stop != end || number > largestNumber || number < -largestNumber)
            return false;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A box in the font's coordinates: x to the right, y up from the baseline; (x, y) its
// lower left pixel.
struct Box {
    long long width = 0, height = 0, x = 0, y = 0;
};

// Where the 8 × 8 cell lies in the font's coordinates: its top row's y and its left column's
// x. The baseline lies under row 6, so the cell holds y = -1..6, unless the font's box
// reaches lower or higher: then the cell moves just enough to hold it. Likewise the cell
// starts at x = 0 unless the box starts left of it or ends right of column 7.
struct Cell {
    long long top = 6, left = 0;
};

Cell cellFor(const Box& font)
{
    Cell cell;
    if (font.y < -1)
        cell.top = font.y + 7;
    else if (font.y + font.height - 1 > 6)
        cell.top = font.y + font.height - 1;
    if (font.x < 0)
        cell.left = font.x;
    else if (font.x + font.width - 1 > 7)
        cell.left = font.x + font.width - 8;
    return cell;
}

// One glyph as it is read: its code, its box and the rows of its cell.
struct GlyphReading {
    bool hasCode = false;
    long long code = -1;
    bool hasBox = false;
    Box box;
    std::array<std::uint8_t, glyphSize> rows{};
    bool fits = true;
    bool hasInk = false;
};

// Puts the row'th line of a glyph's bitmap into its cell; false when the line is no row of
// hexadecimal digits as long as the glyph is wide.
bool placeRow(std::string_view line, long long row, const Cell& cell, GlyphReading& glyph)
{
    if (static_cast<long long>(line.size()) < (glyph.box.width + 3) / 4)
        return false;
    const long long y = glyph.box.y + glyph.box.height - 1 - row;
    const long long cellRow = cell.top - y;
    for (std::size_t digit = 0; digit < line.size(); ++digit) {
        const int value = hexValue(line[digit]);
        if (value < 0)
            return false;
        for (int bit = 0; bit < 4 && value != 0; ++bit) {
            const long long column = static_cast<long long>(digit) * 4 + bit;
            if (column >= glyph.box.width || (value & (8 >> bit)) == 0)
                continue;
            glyph.hasInk = true;
            const long long cellColumn = glyph.box.x + column - cell.left;
            if (cellRow < 0 || cellRow >= glyphSize || cellColumn < 0 || cellColumn >= glyphSize)
                glyph.fits = false;
            else
                glyph.rows[static_cast<std::size_t>(cellRow)] |= static_cast<std::uint8_t>(0x80 >> cellColumn);
        }
    }
    return true;
}

std::string damaged(std::size_t line, const std::string& what)
{
    return "Шрифт BDF повреждён: в строке " + std::to_string(line) + " " + what;
}

}  // namespace

bool isBdfFont(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() > startKeyword.size() &&
           std::memcmp(bytes.data(), startKeyword.data(), startKeyword.size()) == 0 &&
           (bytes[startKeyword.size()] == ' ' || bytes[startKeyword.size()] == '\t');
}

ImportResult readBdfSets(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    if (!isBdfFont(bytes))
        return importFailure("Это не шрифт BDF: файл не начинается со строки STARTFONT.");
    Lines lines(bytes);
    std::string_view line;
    lines.next(line);
    takeWord(line);
    const std::string_view version = takeWord(line);
    if (version.size() < 2 || version.substr(0, 2) != "2.")
        return importFailure("Шрифт BDF версии " + std::string(version.substr(0, 16)) +
                             " не читается: Rastrel читает шрифты BDF версии 2 (2.1, 2.2).");

    enum class Part { header, properties, glyph, bitmap } part = Part::header;
    bool hasFontBox = false;
    Cell cell;
    GlyphReading glyph;
    long long bitmapRow = 0;
    SpectrumSet set{};
    std::array<bool, charactersPerSet> taken{};
    std::size_t takenCount = 0;
    std::size_t dropped = 0;
    while (lines.next(line)) {
        if (part == Part::bitmap && line != "ENDCHAR") {
            if (bitmapRow >= glyph.box.height)
                return importFailure(damaged(lines.lineNumber(), "у символа больше строк точек, чем в его BBX."));
            if (!placeRow(line, bitmapRow++, cell, glyph))
                return importFailure(damaged(lines.lineNumber(), "строка точек символа не из шестнадцатеричных цифр "
                                                                 "или короче его ширины."));
            continue;
        }
        std::string_view rest = line;
        const std::string_view keyword = takeWord(rest);
        switch (part) {
        case Part::properties:
            if (keyword == "ENDPROPERTIES")
                part = Part::header;
            break;
        case Part::header:
            if (keyword == "STARTPROPERTIES") {
                part = Part::properties;
            } else if (keyword == "FONTBOUNDINGBOX") {
                std::array<long long, 4> numbers;
                if (!readNumbers(rest, numbers) || numbers[0] <= 0 || numbers[1] <= 0)
                    return importFailure(damaged(lines.lineNumber(), "размер шрифта FONTBOUNDINGBOX не из четырёх "
                                                                     "чисел с шириной и высотой больше нуля."));
                const Box font{numbers[0], numbers[1], numbers[2], numbers[3]};
                if (font.width > glyphSize || font.height > glyphSize)
                    return importFailure("Шрифт " + std::to_string(font.width) + " × " +
                                         countOf(font.height, "точка", "точки", "точек") +
                                         ": Rastrel читает шрифты до 8 × 8.");
                cell = cellFor(font);
                hasFontBox = true;
            } else if (keyword == "STARTCHAR") {
                if (!hasFontBox)
                    return importFailure(damaged(lines.lineNumber(), "начинается символ, а размер шрифта "
                                                                     "FONTBOUNDINGBOX ещё не указан."));
                glyph = GlyphReading{};
                part = Part::glyph;
            } else if (keyword == "ENDFONT") {
                if (takenCount == 0)
                    return importFailure("В шрифте BDF нет ни одного символа с кодом от 32 до 127, который "
                                         "помещается в 8 × 8 точек.");
                ImportResult result;
                result.sets.push_back(set);
                result.droppedGlyphs = dropped;
                return result;
            }
            break;
        case Part::glyph:
            if (keyword == "ENCODING") {
                std::array<long long, 1> code;
                if (!readNumbers(rest, code))
                    return importFailure(damaged(lines.lineNumber(), "код символа ENCODING не число."));
                glyph.code = code[0];
                glyph.hasCode = true;
            } else if (keyword == "BBX") {
                std::array<long long, 4> numbers;
                if (!readNumbers(rest, numbers) || numbers[0] < 0 || numbers[1] < 0)
                    return importFailure(damaged(lines.lineNumber(), "размер символа BBX не из четырёх чисел с "
                                                                     "шириной и высотой не меньше нуля."));
                glyph.box = {numbers[0], numbers[1], numbers[2], numbers[3]};
                glyph.hasBox = true;
            } else if (keyword == "BITMAP") {
                if (!glyph.hasBox)
                    return importFailure(damaged(lines.lineNumber(), "точки символа идут раньше его размера BBX."));
                bitmapRow = 0;
                part = Part::bitmap;
            } else if (keyword == "ENDCHAR" || keyword == "STARTCHAR" || keyword == "ENDFONT") {
                return importFailure(damaged(lines.lineNumber(), "символ кончается, не дойдя до своих точек BITMAP."));
            }
            break;
        case Part::bitmap:  // ENDCHAR
            if (bitmapRow != glyph.box.height)
                return importFailure(damaged(lines.lineNumber(), "у символа меньше строк точек, чем в его BBX."));
            if (!glyph.hasCode)
                return importFailure(damaged(lines.lineNumber(), "у символа нет кода ENCODING."));
            if (glyph.code >= firstCode && glyph.code <= lastCode && glyph.fits &&
                !taken[static_cast<std::size_t>(glyph.code - firstCode)]) {
                const std::size_t index = static_cast<std::size_t>(glyph.code - firstCode);
                taken[index] = true;
                ++takenCount;
                std::copy(glyph.rows.begin(), glyph.rows.end(), set.begin() + static_cast<std::ptrdiff_t>(index * glyphSize));
            } else if (glyph.hasInk) {
                ++dropped;
            }
            part = Part::header;
            break;
        }
    }
    return importFailure("Шрифт BDF обрезан: в нём нет последней строки ENDFONT.");
}

}  // namespace rastrel
