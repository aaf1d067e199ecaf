#pragma once

// The XOR checksum of a tape block worked out here, so that the tests check the program's
// own checksum against an independent computation.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rastrel::testing {

// The XOR of bytes[from, to).
inline std::uint8_t xorOf(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to)
{
    std::uint8_t sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum ^= bytes[i];
    return sum;
}

inline std::uint8_t xorOf(const std::vector<std::uint8_t>& bytes) { return xorOf(bytes, 0, bytes.size()); }

}  // namespace rastrel::testing
