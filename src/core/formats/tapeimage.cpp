/*
 * Turns a font into a complete tape image. The load address is split into its two bytes first, so
 * an unusable address ends the work before anything is built; then come the header block and one
 * data block into which the sets are packed in order.
 */
#include "formats/tapeimage.h"

#include <algorithm>
#include <cmath>

#include "formats/spectrumset.h"
#include "formats/tapeblock.h"

namespace rastrel {

std::optional<std::uint8_t> lowByte(double x)
{
    const double part = x - 256 * std::floor(x / 256);
    // An infinite x gives infinity minus infinity, a NaN, so this one test covers both.
    if (!std::isfinite(part))
        return std::nullopt;
    double whole = std::floor(part);
    const double rest = part - whole;
    // A half goes to the even neighbour: 2.5 stays 2 and 3.5 becomes 4, while 255.5 becomes 256
    // and is refused below.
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

std::optional<std::vector<std::uint8_t>> tapeImage(const Font& font, const std::string& name, double address)
{
    const auto low = lowByte(address);
    const auto high = highByte(address);
    if (!low || !high)
        return std::nullopt;
    const unsigned sets = static_cast<unsigned>(font.setCount());
    const unsigned length = sets * charactersPerSet * glyphSize;  // at most 49152: fits 16 bits

    std::vector<std::uint8_t> out;
    // 25 is the 21-byte header block plus the data block's length, flag and checksum.
    out.reserve(25 + length);
    appendTapeHeader(out, TapeFileType::code, name, static_cast<std::uint16_t>(length),
                     static_cast<std::uint16_t>(*low | *high << 8), 32768);

    // A stored 1 is ink; any other stored value is a clear pixel, as packSet reads it.
    const std::size_t data = startTapeBlock(out, 0xFF);
    for (unsigned s = 0; s < sets; ++s) {
        const SpectrumSet packed = packSet(font.set(static_cast<int>(s)));
        out.insert(out.end(), packed.begin(), packed.end());
    }
    finishTapeBlock(out, data);
    return out;
}

}  // namespace rastrel
