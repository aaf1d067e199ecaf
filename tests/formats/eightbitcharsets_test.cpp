#include <gtest/gtest.h>

#include <map>

#include "fontsamples.h"
#include "formats/export/eightbitexport.h"
#include "formats/import/eightbitimport.h"
#include "formats/import/filekind.h"
#include "formats/import/importer.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The charsets as their machines' manuals draw them, place by place: the Spectrum code of
// the character the export puts at each place, as a string from place 0 on (a space for a
// place of no character is told apart by its own entry below). Written from the machines'
// side, independently of the tables of the program, which go from the Spectrum's code.
constexpr int pound = 96, upArrow = 94, leftArrow = 95, copyright = 127;

// Commodore 64 screen codes 0..95 of the mixed-case charset: '@', the small letters, '[',
// '£', ']', '↑', '←', then the space, punctuation and digits; at 64 the backslash the C64
// lacks, the capitals at 65..90, and the five others it lacks at 91..95.
std::map<int, int> commodorePlaces()
{
    std::map<int, int> places;
    const std::string first = "@abcdefghijklmnopqrstuvwxyz[";
    for (std::size_t i = 0; i < first.size(); ++i)
        places[static_cast<int>(i)] = first[i];
    places[28] = pound;
    places[29] = ']';
    places[30] = upArrow;
    places[31] = leftArrow;
    for (int screen = 32; screen < 64; ++screen)
        places[screen] = screen;
    places[64] = '\\';
    const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t i = 0; i < capitals.size(); ++i)
        places[65 + static_cast<int>(i)] = capitals[i];
    const std::string last = "{|}~";
    for (std::size_t i = 0; i < last.size(); ++i)
        places[91 + static_cast<int>(i)] = last[i];
    places[95] = copyright;
    return places;
}

// Atari internal codes: 0..63 the space to '_', 64..95 the graphics, 96..127 '`' to DEL.
std::map<int, int> atariPlaces()
{
    std::map<int, int> places;
    const std::string low = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
    for (std::size_t i = 0; i < low.size(); ++i)
        places[static_cast<int>(i)] = static_cast<unsigned char>(low[i]);
    const std::string high = "`abcdefghijklmnopqrstuvwxyz{|}~\x7f";
    for (std::size_t i = 0; i < high.size(); ++i)
        places[96 + static_cast<int>(i)] = static_cast<unsigned char>(high[i]);
    return places;
}

std::map<int, int> msxPlaces()
{
    std::map<int, int> places;
    for (int code = 32; code < 128; ++code)
        places[code] = code;
    return places;
}

struct Machine {
    const char* name;
    EightBitMachine machine;
    std::size_t glyphs;
    std::map<int, int> places;
};

std::vector<Machine> machines()
{
    return {{"Commodore 64", EightBitMachine::commodore64, 256, commodorePlaces()},
            {"Atari", EightBitMachine::atari, 128, atariPlaces()},
            {"MSX", EightBitMachine::msx, 256, msxPlaces()}};
}

// Every glyph different from every other and none blank: row r of code c is c + 37 r.
SpectrumSet numberedSet()
{
    SpectrumSet set{};
    for (int code = 32; code < 128; ++code)
        for (int row = 0; row < 8; ++row)
            set[static_cast<std::size_t>((code - 32) * 8 + row)] = static_cast<std::uint8_t>(code + 37 * row);
    return set;
}

std::vector<std::uint8_t> glyphOf(const std::vector<std::uint8_t>& bytes, std::size_t place, std::size_t start = 0)
{
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(start + place * 8);
    return {at, at + 8};
}

std::vector<std::uint8_t> codeGlyph(const SpectrumSet& set, int code)
{
    const auto at = set.begin() + (code - 32) * 8;
    return {at, at + 8};
}

}  // namespace

// Each code at its place, every other place blank; the Commodore's upper half the inverse
// of its lower half, and the .64c with its load address $3000 in front.
TEST(EightBitCharsets, PutEachCodeInItsPlace)
{
    const SpectrumSet set = numberedSet();
    for (const Machine& m : machines()) {
        SCOPED_TRACE(m.name);
        const std::vector<std::uint8_t> bytes = writeEightBitSet(set, m.machine);
        ASSERT_EQ(bytes.size(), m.glyphs * 8);
        const std::size_t lower = m.machine == EightBitMachine::commodore64 ? 128 : m.glyphs;
        for (std::size_t place = 0; place < lower; ++place) {
            const auto found = m.places.find(static_cast<int>(place));
            const std::vector<std::uint8_t> expected =
                found == m.places.end() ? std::vector<std::uint8_t>(8, 0) : codeGlyph(set, found->second);
            EXPECT_EQ(glyphOf(bytes, place), expected) << "place " << place;
        }
        for (std::size_t place = lower; place < m.glyphs; ++place) {
            std::vector<std::uint8_t> inverse = glyphOf(bytes, place - lower);
            for (std::uint8_t& row : inverse)
                row = static_cast<std::uint8_t>(~row);
            EXPECT_EQ(glyphOf(bytes, place), m.machine == EightBitMachine::commodore64 ? inverse
                                                                                       : std::vector<std::uint8_t>(8, 0))
                << "place " << place;
        }
    }
    const std::vector<std::uint8_t> addressed = writeEightBitSet(set, EightBitMachine::commodore64, true);
    ASSERT_EQ(addressed.size(), 2050u);
    EXPECT_EQ(addressed[0], 0x00);
    EXPECT_EQ(addressed[1], 0x30);
    EXPECT_TRUE(std::equal(addressed.begin() + 2, addressed.end(), writeEightBitSet(set, EightBitMachine::commodore64).begin()));
}

// What is written comes back, the same glyphs 32..127 and nothing left out; the reader
// takes each code from its place, under any load address.
TEST(EightBitCharsets, ReadBackWhatIsWritten)
{
    std::vector<SpectrumSet> sets = realFonts();
    sets.push_back(numberedSet());
    for (const Machine& m : machines())
        for (const SpectrumSet& set : sets) {
            SCOPED_TRACE(m.name);
            const ImportResult read = readEightBitSet(writeEightBitSet(set, m.machine), m.machine);
            ASSERT_TRUE(read.ok()) << read.error;
            ASSERT_EQ(read.sets.size(), 1u);
            EXPECT_EQ(read.sets[0], set);
            EXPECT_EQ(read.droppedGlyphs, 0u);
        }
    std::vector<std::uint8_t> addressed = writeEightBitSet(numberedSet(), EightBitMachine::commodore64, true);
    addressed[0] = 0x00, addressed[1] = 0x20;
    const ImportResult read = importSets(addressed, "font.64c", {});
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.sets, std::vector<SpectrumSet>{numberedSet()});

    // A file filled place by place from the tables of the test.
    for (const Machine& m : machines()) {
        std::vector<std::uint8_t> bytes(m.glyphs * 8, 0);
        for (const auto& [place, code] : m.places)
            for (int row = 0; row < 8; ++row)
                bytes[static_cast<std::size_t>(place * 8 + row)] = static_cast<std::uint8_t>(code ^ row);
        const ImportResult placed = readEightBitSet(bytes, m.machine);
        ASSERT_TRUE(placed.ok()) << m.name;
        for (int code = 32; code < 128; ++code)
            for (int row = 0; row < 8; ++row)
                ASSERT_EQ(placed.sets[0][static_cast<std::size_t>((code - 32) * 8 + row)], code ^ row)
                    << m.name << ", code " << code;
    }
}

// Glyphs with ink at places of no code are counted, blank ones are not; a Commodore reversed
// character that is not the inverse of its own counts too.
TEST(EightBitCharsets, CountTheGlyphsLeftOut)
{
    const struct {
        const char* what;
        EightBitMachine machine;
        std::vector<std::size_t> inked;  // places given a stray pixel
        std::size_t dropped;
    } cases[] = {
        {"C64 graphics 96 and 127 with their reversed ones", EightBitMachine::commodore64, {96, 224, 127, 255}, 2},
        {"C64 graphics 96 alone: its reversed one is no longer its inverse", EightBitMachine::commodore64, {96}, 2},
        {"C64 letters, one with its reversed one", EightBitMachine::commodore64, {1, 65, 129}, 1},
        {"C64 reversed graphics", EightBitMachine::commodore64, {224, 255}, 2},
        {"Atari graphics 64..95", EightBitMachine::atari, {64, 80, 95, 0, 127}, 3},
        {"MSX controls and the upper half", EightBitMachine::msx, {0, 31, 32, 127, 128, 255}, 4},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = writeEightBitSet(SpectrumSet{}, c.machine);
        for (const std::size_t place : c.inked)
            bytes[place * 8 + 3] ^= 0x10;
        const ImportResult read = readEightBitSet(bytes, c.machine);
        ASSERT_TRUE(read.ok()) << c.what;
        EXPECT_EQ(read.droppedGlyphs, c.dropped) << c.what;
    }
    // A C64's own charset: its 32 graphics of the lower half are told, their reversed ones not.
    std::vector<std::uint8_t> rom = writeEightBitSet(numberedSet(), EightBitMachine::commodore64);
    for (std::size_t place = 96; place < 128; ++place) {
        rom[place * 8] = 0x81;
        rom[(place + 128) * 8] = 0x7E;
    }
    EXPECT_EQ(readEightBitSet(rom, EightBitMachine::commodore64).droppedGlyphs, 32u);
    EXPECT_EQ(droppedGlyphsMessage(32),
              "Из шрифта взяты только символы с кодами от 32 до 127 размером до 8 × 8 точек; не вошли 32 символа.");
}

TEST(EightBitCharsets, RefuseAFileOfAnotherSize)
{
    const struct {
        const char* name;
        std::size_t size;
        const char* message;
    } cases[] = {
        {"font.64c", 2049, "Набор символов Commodore 64 занимает 2048 байт, с адресом загрузки (.64c) 2050, а в файле 2049 байт."},
        {"font.64c", 1024, "Набор символов Commodore 64 занимает 2048 байт, с адресом загрузки (.64c) 2050, а в файле 1024 байта."},
        {"font.fnt", 1025, "Набор символов Atari занимает 1024 байта, а в файле 1025 байт."},
        {"font.FNT", 768, "Набор символов Atari занимает 1024 байта, а в файле 768 байт."},
        {"font.alf", 2050, "Набор символов MSX занимает 2048 байт, а в файле 2050 байт."},
        {"font.ch8", 2048, "Файл в 2048 байт может быть набором символов Commodore 64 или MSX"},
        {"font", 2048, "назовите его .bin или .64c, если он с Commodore 64, или .alf, если с MSX."},
    };
    for (const auto& c : cases) {
        const ImportResult read = importSets(std::vector<std::uint8_t>(c.size, 0x55), c.name, {});
        EXPECT_TRUE(read.sets.empty()) << c.name;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.name << ": " << read.error;
    }
    // A TrueType font of 2048 bytes (one table, lying within the file) is no charset either.
    std::vector<std::uint8_t> trueType(2048, 0);
    for (const auto& [at, value] : std::map<std::size_t, std::uint8_t>{{1, 1}, {5, 1}, {7, 16}, {27, 100}})
        trueType[at] = value;
    const ImportResult read = importSets(trueType, "font", {});
    EXPECT_EQ(read.error.rfind("Не удалось распознать файл.", 0), 0u) << read.error;
}

// Their own extension names them; where it names no other kind, the sizes that no raw sets
// have do; 2048 bytes are either machine's, so only the name tells.
TEST(EightBitCharsets, AreToldByTheirExtensionAndTheirSize)
{
    const std::vector<std::uint8_t> c64 = writeEightBitSet(numberedSet(), EightBitMachine::commodore64);
    const std::vector<std::uint8_t> c64File = writeEightBitSet(numberedSet(), EightBitMachine::commodore64, true);
    const std::vector<std::uint8_t> atari = writeEightBitSet(numberedSet(), EightBitMachine::atari);
    const std::vector<std::uint8_t> msx = writeEightBitSet(numberedSet(), EightBitMachine::msx);
    const struct {
        const std::vector<std::uint8_t>& bytes;
        const char* name;
        FileKind kind;
    } cases[] = {
        {c64File, "font.64c", FileKind::commodore64},
        {c64File, "font.bin", FileKind::commodore64},
        {c64File, "font", FileKind::commodore64},
        {c64File, "font.ch8", FileKind::commodore64},
        {c64File, "font.tap", FileKind::tape},
        {c64, "font.64c", FileKind::commodore64},
        {c64, "FONT.BIN", FileKind::commodore64},
        {c64, "font.alf", FileKind::msx},
        {c64, "font", FileKind::eitherCharset},
        {c64, "font.ch8", FileKind::eitherCharset},
        {c64, "font.z80", FileKind::snapshot},
        {atari, "font.fnt", FileKind::atari},
        {atari, "font.bin", FileKind::atari},
        {atari, "font", FileKind::atari},
        {atari, "font.psf", FileKind::psf},
        {msx, "font.alf", FileKind::msx},
        {msx, "font.ALF", FileKind::msx},
        {std::vector<std::uint8_t>(768), "font.fnt", FileKind::atari},
        {std::vector<std::uint8_t>(1536), "font.bin", FileKind::raw},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detectFileKind(c.bytes, c.name), c.kind) << c.name << ", " << c.bytes.size() << " bytes";
}
