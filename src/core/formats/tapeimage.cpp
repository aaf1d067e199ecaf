#include "formats/tapeimage.h"

#include <algorithm>
#include <cmath>

#include "formats/tapeblock.h"

namespace rastrel {

std::optional<std::uint8_t> a256(double x)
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

std::optional<std::uint8_t> b256(double x)
{
    const double high = std::floor(x / 256);
    if (!(high >= 0 && high <= 255))  // also false for NaN
        return std::nullopt;
    return static_cast<std::uint8_t>(high);
}

std::optional<std::vector<std::uint8_t>> tapimage(const FontData& fontdata, std::uint8_t lastset,
                                                  const std::string& name, double address)
{
    const auto low = a256(address);
    const auto high = b256(address);
    if (!low || !high)
        return std::nullopt;
    const unsigned sets = std::min<unsigned>(lastset, maxsets - 1) + 1;
    const unsigned length = sets * charsperset * glyphside;  // at most 49152: fits 16 bits

    std::vector<std::uint8_t> out;
    out.reserve(25 + length);
    appendTapeHeader(out, TapeFileType::code, name, static_cast<std::uint16_t>(length),
                     static_cast<std::uint16_t>(*low | *high << 8), 32768);

    const std::size_t data = startTapeBlock(out, 0xFF);
    for (unsigned s = 0; s < sets; ++s)
        for (const Glyph& glyph : fontdata[s])
            for (int y = 0; y < glyphside; ++y) {
                std::uint8_t row = 0;
                for (int x = 0; x < glyphside; ++x)
                    if (glyph[x][y] == 1)  // any other stored value is a clear pixel
                        row |= static_cast<std::uint8_t>(0x80 >> x);
                out.push_back(row);
            }
    finishTapeBlock(out, data);
    return out;
}

}  // namespace rastrel
