#include "formats/tapeimage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "formats/tapeblock.h"

namespace rastrel {

std::optional<std::uint8_t> lowByte(double x)
{
    const double part = x - 256 * std::floor(x / 256);
    if (!std::isfinite(part))
        return std::nullopt;
    double whole = std::floor(part);
    const double rest = part - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2) != 0))
        whole += 1;
    if (whole < 0 || whole > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(whole);
}

std::optional<std::uint8_t> highByte(double x)
{
    const double high = std::floor(x / 256);
    if (!(high >= 0 && high <= 255))  // also false for NaN
        return std::nullopt;
    return static_cast<std::uint8_t>(high);
}

namespace {

// The eight rows of a glyph as the Spectrum stores them, top row first, bit 7 the leftmost
// pixel; only a stored 1 is ink. A column of the glyph is eight bytes in a row, so it is
// read as one 64-bit word whose byte y is the pixel of row y: the high bit of each byte is
// set where the byte is 1 (the byte XOR 1 is zero there; adding 0x7F to its low seven bits
// carries into the high bit for any other value, and cannot carry into the next byte),
// then moved right by the column to its place in the row.
void packRows(const Glyph& glyph, std::uint8_t* rows)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull, low = 0x7F7F7F7F7F7F7F7Full, high = ~low;
        std::uint64_t packed = 0;
        for (int x = 0; x < glyphSize; ++x) {
            std::uint64_t column = 0;
            std::memcpy(&column, glyph[x].data(), sizeof column);
            const std::uint64_t differs = column ^ ones;
            const std::uint64_t ink = ~(((differs & low) + low) | differs) & high;
            packed |= ink >> x;
        }
        std::memcpy(rows, &packed, sizeof packed);
    } else {
        for (int y = 0; y < glyphSize; ++y) {
            std::uint8_t row = 0;
            for (int x = 0; x < glyphSize; ++x)
                if (glyph[x][y] == 1)
                    row |= static_cast<std::uint8_t>(0x80 >> x);
            rows[y] = row;
        }
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> tapeImage(const Font& font, const std::string& name, double address)
{
    const auto low = lowByte(address);
    const auto high = highByte(address);
    if (!low || !high)
        return std::nullopt;
    const unsigned sets = static_cast<unsigned>(font.setCount());
    const unsigned length = sets * charactersPerSet * glyphSize;  // at most 49152: fits 16 bits

    std::vector<std::uint8_t> out;
    out.reserve(25 + length);
    appendTapeHeader(out, TapeFileType::code, name, static_cast<std::uint16_t>(length),
                     static_cast<std::uint16_t>(*low | *high << 8), 32768);

    const std::size_t data = startTapeBlock(out, 0xFF);
    std::size_t at = out.size();
    out.resize(at + length);
    for (unsigned s = 0; s < sets; ++s)
        for (const Glyph& glyph : font.set(static_cast<int>(s))) {
            packRows(glyph, out.data() + at);
            at += glyphSize;
        }
    finishTapeBlock(out, data);
    return out;
}

}  // namespace rastrel
