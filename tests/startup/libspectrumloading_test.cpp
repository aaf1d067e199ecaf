#include <gtest/gtest.h>

#include <cstdint>
#include <dlfcn.h>
#include <vector>

#include "formats/import/tapeimport.h"

namespace {

// A .tzx standard speed block of a second's pause: the length, then the flag, the bytes and
// their checksum, as in a .tap.
void appendBlock(std::vector<std::uint8_t>& tape, std::uint8_t flag, const std::vector<std::uint8_t>& bytes)
{
    tape.insert(tape.end(), {0x10, 0xE8, 0x03});
    const std::size_t length = bytes.size() + 2;
    tape.push_back(static_cast<std::uint8_t>(length & 0xFF));
    tape.push_back(static_cast<std::uint8_t>(length >> 8));
    std::uint8_t sum = flag;
    tape.push_back(flag);
    for (const std::uint8_t byte : bytes) {
        tape.push_back(byte);
        sum ^= byte;
    }
    tape.push_back(sum);
}

bool libspectrumLoaded()
{
    void* const library = dlopen(RASTREL_LIBSPECTRUM_SONAME, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}

}  // namespace

// The program does not load libspectrum at its start: the first read of a tape that goes
// through it (a .tzx) opens it, and the tape reads as it would with the library linked. Its own test program, which links nothing
// else that could load the library first.
TEST(LibspectrumLoading, OpenedAtTheFirstTapeRead)
{
    EXPECT_FALSE(libspectrumLoaded());

    // A Code header for 768 bytes at 60000, then the set: glyph i filled with byte i.
    std::vector<std::uint8_t> header = {3, 'f', 'o', 'n', 't', ' ', ' ', ' ', ' ', ' ', ' ', 0x00, 0x03, 0x60, 0xEA, 0x00, 0x80};
    std::vector<std::uint8_t> set(768);
    for (std::size_t i = 0; i < set.size(); ++i)
        set[i] = static_cast<std::uint8_t>(i / 8);
    std::vector<std::uint8_t> tape = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
    appendBlock(tape, 0x00, header);
    appendBlock(tape, 0xFF, set);

    const rastrel::ImportResult result = rastrel::readTapeSets(tape);
    EXPECT_TRUE(libspectrumLoaded());
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.sets.size(), 1u);
}
