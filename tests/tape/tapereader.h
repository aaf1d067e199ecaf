#pragma once

// A tape image read back by libspectrum, the tape library of the Fuse emulator: the blocks
// as an independent reader sees them.

#include <gtest/gtest.h>

#include <libspectrum.h>

#include <cstdint>
#include <vector>

namespace rastrel::testing {

struct Block {
    libspectrum_tape_type type;
    std::vector<std::uint8_t> data;  // flag, contents, checksum
};

inline std::vector<Block> readTape(const std::vector<std::uint8_t>& image)
{
    std::vector<Block> blocks;
    libspectrum_tape* tape = libspectrum_tape_alloc();
    EXPECT_EQ(libspectrum_tape_read(tape, image.data(), image.size(), LIBSPECTRUM_ID_TAPE_TAP, "font.tap"),
              LIBSPECTRUM_ERROR_NONE);
    libspectrum_tape_iterator it;
    for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape); b;
         b = libspectrum_tape_iterator_next(&it)) {
        const libspectrum_byte* data = libspectrum_tape_block_data(b);
        blocks.push_back({libspectrum_tape_block_type(b),
                          std::vector<std::uint8_t>(data, data + libspectrum_tape_block_data_length(b))});
    }
    libspectrum_tape_free(tape);
    return blocks;
}

}  // namespace rastrel::testing
