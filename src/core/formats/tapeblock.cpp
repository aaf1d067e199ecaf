#include "formats/tapeblock.h"

namespace rastrel {

namespace {

void appendWord(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

}  // namespace

std::size_t startTapeBlock(std::vector<std::uint8_t>& out, std::uint8_t flag)
{
    const std::size_t start = out.size();
    appendWord(out, 0);
    out.push_back(flag);
    return start;
}

void finishTapeBlock(std::vector<std::uint8_t>& out, std::size_t start)
{
    std::uint8_t sum = 0;
    for (std::size_t i = start + 2; i < out.size(); ++i)
        sum ^= out[i];
    out.push_back(sum);
    const std::size_t length = out.size() - start - 2;
    out[start] = static_cast<std::uint8_t>(length & 0xFF);
    out[start + 1] = static_cast<std::uint8_t>(length >> 8 & 0xFF);
}

void appendTapeBlock(std::vector<std::uint8_t>& out, std::uint8_t flag, std::span<const std::uint8_t> contents)
{
    const std::size_t start = startTapeBlock(out, flag);
    out.insert(out.end(), contents.begin(), contents.end());
    finishTapeBlock(out, start);
}

void appendTapeHeader(std::vector<std::uint8_t>& out, TapeFileType type, const std::string& name,
                      std::uint16_t length, std::uint16_t param1, std::uint16_t param2)
{
    const std::size_t start = startTapeBlock(out, 0x00);
    out.push_back(static_cast<std::uint8_t>(type));
    for (std::size_t i = 0; i < tapeNameLength; ++i)
        out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : ' ');
    appendWord(out, length);
    appendWord(out, param1);
    appendWord(out, param2);
    finishTapeBlock(out, start);
}

}  // namespace rastrel
