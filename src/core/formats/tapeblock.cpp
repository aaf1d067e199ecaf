/*
 * Builds the blocks of a .tap image at the end of a byte vector. A block is opened with a blank
 * length and its flag, its contents are appended, and finishing adds the checksum and writes the
 * real length back into the gap. The offset returned on opening ties the steps together and,
 * unlike a pointer, stays good when the vector reallocates.
 */
#include "formats/tapeblock.h"

#include <cstring>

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

std::uint8_t xorChecksum(std::span<const std::uint8_t> bytes)
{
    // Eight bytes at a time, then the eight lanes and the tail folded into one byte.
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const end = at + bytes.size();
    std::uint64_t lanes = 0;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        lanes ^= word;
    }
    std::uint8_t sum = 0;
    // XOR works on each byte separately, so the machine's byte order does not change the folded
    // result; empty input gives 0.
    for (int lane = 0; lane < 8; ++lane)
        sum ^= static_cast<std::uint8_t>(lanes >> (8 * lane));
    for (; at < end; ++at)
        sum ^= *at;
    return sum;
}

void finishTapeBlock(std::vector<std::uint8_t>& out, std::size_t start)
{
    // The checksum skips the two length bytes and must be appended before the length is taken,
    // which counts it: a header's flag, 17 content bytes and checksum give 19.
    out.push_back(xorChecksum(std::span(out).subspan(start + 2)));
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
