/*
 * Builds the loader from its BASIC text to finished tape blocks and puts them before the font's
 * own. An address without a low or high byte yields an empty result at each level, which the
 * callers pass on.
 */
#include "formats/basicloader.h"

#include "formats/basictokens.h"
#include "formats/tapeblock.h"
#include "formats/tapeimage.h"

namespace rastrel {

namespace {

std::string loaderFor(unsigned address, const std::string& sample)
{
    const std::string load = "LOAD \"\" CODE\n";
    // 60000 gives POKE 23606,96 and POKE 23607,233. The cast to int makes a high byte of 0 come
    // out as -1 instead of wrapping round.
    const std::string pokes = "POKE 23606," + std::to_string(address & 0xFF) + ": POKE 23607," +
                              std::to_string(static_cast<int>(address >> 8) - 1) + "\n";
    const bool clears = address >= lowestClearedAddress;
    std::string text = clears ? "10 CLEAR " + std::to_string(address - 1) + "\n20 " + load + "30 " + pokes
                              : "10 " + load + "20 " + pokes;
    if (!sample.empty())
        text += (clears ? "40" : "30") + std::string(" PRINT AT 10,0;\"") + sample + "\"\n";
    return text;
}

}  // namespace

std::optional<std::string> loaderProgramText(double address, const std::string& sample)
{
    const auto low = lowByte(address);
    const auto high = highByte(address);
    if (!low || !high)
        return std::nullopt;
    return loaderFor(*low + 256u * *high, sample);
}

std::optional<std::vector<std::uint8_t>> loaderBlocks(const std::string& name, double address,
                                                      const std::string& sample)
{
    const auto text = loaderProgramText(address, sample);
    if (!text)
        return std::nullopt;
    const TokenisedProgram program = tokeniseProgram(*text);  // made here: never refused
    const auto length = static_cast<std::uint16_t>(program.bytes.size());
    std::vector<std::uint8_t> out;
    // The last argument tells where the variables begin; being equal to the full length, it says
    // that there are none.
    appendTapeHeader(out, TapeFileType::program, name, length, loaderStartLine, length);
    appendTapeBlock(out, 0xFF, program.bytes);
    return out;
}

std::optional<std::vector<std::uint8_t>> tapeImageWithLoader(const Font& font, const std::string& name,
                                                             double address, const std::string& sample)
{
    auto out = loaderBlocks(name, address, sample);
    const auto image = tapeImage(font, name, address);
    if (!out || !image)
        return std::nullopt;
    // The loader has to come first on the tape: once running, its LOAD "" CODE takes the Code
    // block that follows it.
    out->insert(out->end(), image->begin(), image->end());
    return out;
}

}  // namespace rastrel
