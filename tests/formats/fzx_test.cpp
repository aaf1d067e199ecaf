// FZX fonts: the writer's two kinds checked by a reader of the format written here from its
// published description, the reader's placing, leaving out and refusals on hand-made
// fonts, and the round trips.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "fakes.h"
#include "fontsamples.h"
#include "formats/export/fzxexport.h"
#include "formats/import/filekind.h"
#include "formats/formattable.h"
#include "formats/import/fzximport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// One character of an FZX font as the description tells it: the word at the entry holds
// the offset from the word itself to the glyph's rows in its low 14 bits and the kern in
// its top 2; the next byte the shift (high nibble) and the width less one (low nibble). A
// glyph's rows run to where the next glyph's start, the last word of the table marking the
// end of the last; rows are 2 bytes for a glyph wider than 8.
struct FzxCharacter {
    int kern = 0, shift = 0, width = 0;
    std::vector<std::vector<std::uint8_t>> rows;
};

struct FzxFont {
    int height = 0, tracking = 0, lastChar = 0;
    std::map<int, FzxCharacter> characters;
};

// Fails the test and gives nothing when the bytes break the description.
std::optional<FzxFont> parseFzx(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 3)
        return std::nullopt;
    FzxFont font;
    font.height = bytes[0];
    font.tracking = static_cast<std::int8_t>(bytes[1]);
    font.lastChar = bytes[2];
    const auto word = [&](std::size_t at) { return bytes.at(at) + 256 * bytes.at(at + 1); };
    const auto dataAt = [&](int code) {
        const std::size_t entry = 3 + 3 * static_cast<std::size_t>(code - 32);
        return entry + (word(entry) % 16384);
    };
    for (int code = 32; code <= font.lastChar; ++code) {
        const std::size_t entry = 3 + 3 * static_cast<std::size_t>(code - 32);
        FzxCharacter c;
        c.kern = word(entry) / 16384;
        c.shift = bytes.at(entry + 2) / 16;
        c.width = bytes.at(entry + 2) % 16 + 1;
        const std::size_t perRow = c.width > 8 ? 2 : 1;
        const std::size_t start = dataAt(code), end = dataAt(code + 1);
        if (end < start || end > bytes.size() || (end - start) % perRow != 0) {
            ADD_FAILURE() << "the rows of character " << code << " do not hold together";
            return std::nullopt;
        }
        for (std::size_t at = start; at < end; at += perRow)
            c.rows.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + perRow));
        font.characters[code] = c;
    }
    return font;
}

// The glyph as printed at the pen's column 0 in an 8 × 8 cell, row 0 the top one.
std::array<std::uint8_t, 8> printed(const FzxCharacter& c)
{
    std::array<std::uint8_t, 8> cell{};
    for (std::size_t row = 0; row < c.rows.size(); ++row)
        cell.at(static_cast<std::size_t>(c.shift) + row) = c.rows[row][0];
    return cell;
}

std::array<std::uint8_t, 8> glyphOf(const SpectrumSet& set, int code)
{
    std::array<std::uint8_t, 8> cell{};
    std::copy_n(set.begin() + (code - 32) * 8, 8, cell.begin());
    return cell;
}

// The glyph moved left until its ink touches column 0.
std::array<std::uint8_t, 8> leftAligned(std::array<std::uint8_t, 8> cell)
{
    std::uint8_t inked = 0;
    for (const std::uint8_t row : cell)
        inked |= row;
    while (inked != 0 && (inked & 0x80) == 0) {
        inked = static_cast<std::uint8_t>(inked << 1);
        for (std::uint8_t& row : cell)
            row = static_cast<std::uint8_t>(row << 1);
    }
    return cell;
}

// An FZX font made by hand: each glyph's entry byte, its kern and its rows, one byte each
// or two for a wide glyph; then what follows the table's last word.
struct HandGlyph {
    int code;
    std::uint8_t shiftAndWidth;
    std::vector<std::uint8_t> rows;
    int kern = 0;
};

std::vector<std::uint8_t> handFont(int height, int lastChar, const std::vector<HandGlyph>& glyphs,
                                   const std::vector<std::uint8_t>& after = {})
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(height), 1, static_cast<std::uint8_t>(lastChar)};
    const std::size_t count = static_cast<std::size_t>(lastChar - 31);
    bytes.resize(3 + 3 * count + 2, 0);
    std::vector<std::uint8_t> data;
    for (std::size_t index = 0; index <= count; ++index) {
        const std::size_t entry = 3 + 3 * index;
        const std::size_t offset = bytes.size() + data.size() - entry;
        const HandGlyph* glyph = nullptr;
        for (const HandGlyph& g : glyphs)
            if (static_cast<std::size_t>(g.code - 32) == index)
                glyph = &g;
        const int kern = glyph ? glyph->kern : 0;
        bytes[entry] = static_cast<std::uint8_t>(offset);
        bytes[entry + 1] = static_cast<std::uint8_t>(offset >> 8 | kern << 6);
        if (index == count)
            break;
        bytes[entry + 2] = glyph ? glyph->shiftAndWidth : 0x07;
        if (glyph)
            data.insert(data.end(), glyph->rows.begin(), glyph->rows.end());
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.insert(bytes.end(), after.begin(), after.end());
    return bytes;
}

SpectrumSet setWith(int code, std::map<int, std::uint8_t> rows, SpectrumSet set = {})
{
    for (const auto& [row, bits] : rows)
        set[static_cast<std::size_t>((code - 32) * 8 + row)] = bits;
    return set;
}

}  // namespace

TEST(FzxExport, FixedWidthHoldsEveryGlyphWholeEightWideWithoutTracking)
{
    for (const SpectrumSet& set : realFonts()) {
        const auto font = parseFzx(writeFzxSet(set, FzxSpacing::fixed));
        ASSERT_TRUE(font);
        EXPECT_EQ(font->height, 8);
        EXPECT_EQ(font->tracking, 0);
        EXPECT_EQ(font->lastChar, 127);
        for (int code = 32; code <= 127; ++code) {
            const FzxCharacter& c = font->characters.at(code);
            SCOPED_TRACE(code);
            EXPECT_EQ(c.width, 8);
            EXPECT_EQ(c.kern, 0);
            EXPECT_EQ(printed(c), glyphOf(set, code));
            // Trimmed: no blank row on top or at the bottom of the rows kept.
            if (!c.rows.empty()) {
                EXPECT_NE(c.rows.front()[0], 0);
                EXPECT_NE(c.rows.back()[0], 0);
            }
        }
    }
}

TEST(FzxExport, ProportionalGlyphsAreAsWideAsTheirInkAndTheBlankOnesFourColumns)
{
    for (const int tracking : {fzxDefaultTracking, 0, 3}) {
        for (const SpectrumSet& set : realFonts()) {
            const auto font = parseFzx(writeFzxSet(set, FzxSpacing::proportional, tracking));
            ASSERT_TRUE(font);
            EXPECT_EQ(font->height, 8);
            EXPECT_EQ(font->tracking, tracking);
            EXPECT_EQ(font->lastChar, 127);
            for (int code = 32; code <= 127; ++code) {
                const FzxCharacter& c = font->characters.at(code);
                SCOPED_TRACE(code);
                const auto glyph = glyphOf(set, code);
                std::uint8_t inked = 0;
                for (const std::uint8_t row : glyph)
                    inked |= row;
                EXPECT_EQ(c.kern, 0);
                if (inked == 0) {
                    EXPECT_EQ(c.width, 4);
                    EXPECT_TRUE(c.rows.empty());
                    continue;
                }
                int first = 0, last = 7;
                while (!(inked & (0x80 >> first)))
                    ++first;
                while (!(inked & (0x80 >> last)))
                    --last;
                EXPECT_EQ(c.width, last - first + 1);
                EXPECT_EQ(printed(c), leftAligned(glyph));
            }
        }
    }
    // The space of a real font is blank, so 4 columns wide.
    const auto font = parseFzx(writeFzxSet(realFonts()[0], FzxSpacing::proportional));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->characters.at(' ').width, 4);
}

// Out and in again: the fixed font gives the same glyphs; the proportional gives each glyph
// moved left to column 0, which is the same glyph wherever its ink touched column 0.
TEST(FzxImport, ReadsBackWhatTheWriterWrote)
{
    for (const SpectrumSet& set : realFonts()) {
        const ImportResult fixed = readFzxSets(writeFzxSet(set, FzxSpacing::fixed));
        ASSERT_TRUE(fixed.ok()) << fixed.error;
        EXPECT_EQ(fixed.sets, std::vector<SpectrumSet>{set});
        EXPECT_EQ(fixed.droppedGlyphs, 0u);

        const ImportResult proportional = readFzxSets(writeFzxSet(set, FzxSpacing::proportional, 2));
        ASSERT_TRUE(proportional.ok()) << proportional.error;
        ASSERT_EQ(proportional.sets.size(), 1u);
        for (int code = 32; code <= 127; ++code)
            EXPECT_EQ(glyphOf(proportional.sets[0], code), leftAligned(glyphOf(set, code))) << code;
    }
}

TEST(FzxImport, PlacesEachGlyphBelowItsShiftFromColumnZero)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        SpectrumSet set;
        std::size_t dropped;
    };
    const Case cases[] = {
        {"a whole cell", handFont(8, 127, {{65, 0x07, {0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00, 0xFF}}}),
         setWith(65, {{0, 0x18}, {1, 0x24}, {2, 0x42}, {3, 0x7E}, {4, 0x42}, {5, 0x42}, {7, 0xFF}}), 0},
        {"two rows below a shift of 5", handFont(8, 127, {{66, 0x52, {0xE0, 0xA0}}}), setWith(66, {{5, 0xE0}, {6, 0xA0}}),
         0},
        {"bits past the width are not ink", handFont(8, 127, {{67, 0x02, {0xFF}}}), setWith(67, {{0, 0xE0}}), 0},
        {"the kern is not kept", handFont(8, 127, {{68, 0x07, {0x81}, 3}}), setWith(68, {{0, 0x81}}), 0},
        {"a lower font keeps its glyphs at the top", handFont(5, 127, {{69, 0x17, {0x81}}}), setWith(69, {{1, 0x81}}), 0},
        {"a font ending before 127 leaves the rest blank", handFont(8, 40, {{40, 0x77, {0x01}}}),
         setWith(40, {{7, 0x01}}), 0},
        {"codes past 127 with ink are counted, blank ones and ink past the width not",
         handFont(8, 200, {{127, 0x07, {0x80}}, {128, 0x07, {0x80}}, {129, 0x07, {}}, {130, 0x00, {0x7F}},
                           {200, 0x0F, {0x00, 0x01}}}),
         setWith(127, {{0, 0x80}}), 2},
        {"a wide glyph past 127 is only counted", handFont(8, 128, {{128, 0x0B, {0x00, 0x10, 0x00, 0x00}}}),
         SpectrumSet{}, 1},
        {"bytes after the last glyph are ignored", handFont(8, 127, {{70, 0x07, {0x3C}}}, {1, 2, 3}),
         setWith(70, {{0, 0x3C}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult read = readFzxSets(c.bytes);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.sets, std::vector<SpectrumSet>{c.set});
        EXPECT_EQ(read.droppedGlyphs, c.dropped);
    }
}

TEST(FzxImport, RefusesWhatItCannotHoldByNameAndBrokenFontsWithAReason)
{
    std::vector<std::uint8_t> outOfOrder = handFont(8, 33, {{32, 0x07, {1}}, {33, 0x07, {2}}});
    outOfOrder[6] = static_cast<std::uint8_t>(outOfOrder[3] + 10);  // 33 starts before 32
    std::vector<std::uint8_t> pastTheEnd = handFont(8, 32, {{32, 0x07, {1}}});
    pastTheEnd[6] = 40;
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {handFont(12, 127, {}), "Шрифт FZX высотой 12 точек: Rastrel читает шрифты до 8 × 8."},
        {handFont(9, 127, {}), "Шрифт FZX высотой 9 точек: Rastrel читает шрифты до 8 × 8."},
        {handFont(8, 127, {{87, 0x09, {0xFF, 0xC0}}}),
         "Символ 87 «W» шрифта FZX шириной 10 точек: Rastrel читает шрифты до 8 × 8."},
        {handFont(8, 127, {{32, 0x27, std::vector<std::uint8_t>(7, 0x10)}}),
         "Символ 32 шрифта FZX с отступом сверху занимает 9 строк: Rastrel читает шрифты до 8 × 8."},
        {{8, 0, 32, 5}, "Шрифт FZX обрезан: его таблица символов до кода 32 длиннее файла."},
        {{8, 0}, "Шрифт FZX обрезан: в файле нет всего заголовка."},
        {{0, 0, 127, 0, 0, 0, 0, 0}, "Это не шрифт FZX: высота в его заголовке равна нулю."},
        {{8, 0, 31, 2, 0}, "Это не шрифт FZX: код его последнего символа 31 меньше 32."},
        {outOfOrder, "Шрифт FZX повреждён: символ 33 лежит вне файла или раньше предыдущего."},
        {pastTheEnd, "Шрифт FZX повреждён: конец его последнего символа лежит вне файла."},
        {handFont(8, 127, {{33, 0x08, {0xFF, 0x80, 0xFF}}}),
         "Шрифт FZX повреждён: длина символа 33 не кратна длине его строки, 2 байтам."},
        {{}, "Файл пуст."},
    };
    for (const auto& [bytes, message] : cases) {
        const ImportResult read = readFzxSets(bytes);
        EXPECT_TRUE(read.sets.empty()) << message;
        EXPECT_EQ(read.error, message);
    }
}

// FZX has no signature: the contents tell it only when the whole structure holds, to the
// file's last byte; else the extension .fzx decides.
TEST(FzxImport, IsRecognisedByItsWholeStructure)
{
    const std::vector<std::uint8_t> font = writeFzxSet(realFonts()[1], FzxSpacing::proportional);
    std::vector<std::uint8_t> longer = font;
    longer.push_back(0);
    std::vector<std::uint8_t> shorter = font;
    shorter.pop_back();
    EXPECT_TRUE(isFzxFont(font));
    EXPECT_TRUE(isFzxFont(handFont(16, 255, {{65, 0x0F, {0xFF, 0xFF}}})));  // read or not, it is FZX
    EXPECT_FALSE(isFzxFont(longer));
    EXPECT_FALSE(isFzxFont(shorter));
    EXPECT_EQ(detectFileKind(font, "font.bin"), FileKind::fzx);
    EXPECT_EQ(detectFileKind(longer, "font"), FileKind::unknown);
    EXPECT_EQ(detectFileKind(longer, "font.FZX"), FileKind::fzx);
    EXPECT_TRUE(readFzxSets(longer).ok());
    EXPECT_EQ(detectFileKind(concatenated({realFonts()[0]}), "font.fzx"), FileKind::fzx);
}

// The two FZX types of the Export dialog share .fzx: a typed name means the fixed font, the
// dialog's type of the proportional one that one, with the tracking the source asks for;
// the Import dialog lists .fzx among every font and as a kind of its own.
TEST(FzxFormats, TheExportAndImportDialogsOfferThem)
{
    const ExportFormat& fixed = exportFormatFor("font.fzx", "", "");
    const ExportFormat& proportional = *exportFormatNamed("fzx-proportional");
    EXPECT_EQ(&exportFormatFor("font.fzx", proportional.filter.pattern, proportional.filter.description), &proportional);
    EXPECT_EQ(&exportFormatFor("font.fzx", "*.ch8", "Наборы символов (CH8)"), &fixed);
    EXPECT_EQ(exportFormatNamed("fzx"), &fixed);
    EXPECT_EQ(fixed.extension, ".fzx");
    EXPECT_EQ(proportional.extension, ".fzx");

    Font font;
    font.resize(2);
    unpackSet(realFonts()[2], font.set(1));
    MemFiles files;
    const TapeOptions tape;
    ExportSource source{font, "font.fzx", tape, files};
    source.set = 1;
    EXPECT_EQ(fixed.write(source), writeFzxSet(realFonts()[2], FzxSpacing::fixed));
    EXPECT_EQ(proportional.write(source), writeFzxSet(realFonts()[2], FzxSpacing::proportional, fzxDefaultTracking));
    source.fzxTracking = 5;
    EXPECT_EQ(proportional.write(source), writeFzxSet(realFonts()[2], FzxSpacing::proportional, 5));

    const FilterTable filters = importFilters();
    EXPECT_NE(filters.front().pattern.find("*.fzx"), std::string::npos);
    EXPECT_TRUE(std::any_of(filters.begin(), filters.end(), [](const FileFilter& f) { return f.pattern == "*.fzx"; }));
}
