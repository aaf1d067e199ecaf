#pragma once

// Tapes and snapshots made with libspectrum, the tape and snapshot library of the Fuse
// emulator, as another program would make them.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <libspectrum.h>

#include "formats/import/libspectrumaccess.h"
#include "formats/spectrumset.h"
#include "formats/tapeimage.h"
#include "tapebytes.h"

namespace rastrel::testing {

// The program's own tape image of the sets.
inline std::vector<std::uint8_t> programTape(const std::vector<SpectrumSet>& sets)
{
    const auto font = std::make_unique<Font>();
    font->resize(static_cast<int>(sets.size()));
    for (std::size_t s = 0; s < sets.size(); ++s)
        unpackSet(sets[s], font->set(static_cast<int>(s)));
    return tapeImage(*font, "font", 60000).value();
}

// One .tap block: the length, the flag, the contents and the XOR checksum.
inline std::vector<std::uint8_t> tapBlock(std::uint8_t flag, const std::vector<std::uint8_t>& contents,
                                          std::uint8_t checksumError = 0)
{
    const std::size_t length = contents.size() + 2;
    std::vector<std::uint8_t> block = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), flag};
    block.insert(block.end(), contents.begin(), contents.end());
    block.push_back(xorOf(block, 2, block.size()) ^ checksumError);
    return block;
}

inline std::vector<std::uint8_t> takeBuffer(libspectrum_byte* buffer, std::size_t length)
{
    std::vector<std::uint8_t> bytes(buffer, buffer + length);
    libspectrum_free(buffer);
    return bytes;
}

struct TapeFree {
    void operator()(libspectrum_tape* tape) const { libspectrum_tape_free(tape); }
};
using Tape = std::unique_ptr<libspectrum_tape, TapeFree>;

inline Tape newTape()
{
    EXPECT_TRUE(libspectrumReady());
    return Tape(libspectrum_tape_alloc());
}

// A block that keeps bytes, with the flag and checksum added: ROM timings for every kind,
// so that a recording of it (.csw) loads as well.
inline void appendDataBlock(libspectrum_tape* tape, libspectrum_tape_type type, const std::vector<std::uint8_t>& contents)
{
    std::vector<std::uint8_t> block = tapBlock(0xFF, contents);
    block.erase(block.begin(), block.begin() + 2);
    libspectrum_tape_block* b = libspectrum_tape_block_alloc(type);
    libspectrum_byte* data = libspectrum_new(libspectrum_byte, block.size());
    std::memcpy(data, block.data(), block.size());
    libspectrum_tape_block_set_data_length(b, block.size());
    libspectrum_tape_block_set_data(b, data);
    libspectrum_tape_block_set_pause(b, 1000);
    if (type == LIBSPECTRUM_TAPE_BLOCK_TURBO) {
        libspectrum_tape_block_set_pilot_length(b, 2168);
        libspectrum_tape_block_set_pilot_pulses(b, 3223);
        libspectrum_tape_block_set_sync1_length(b, 667);
        libspectrum_tape_block_set_sync2_length(b, 735);
    }
    if (type == LIBSPECTRUM_TAPE_BLOCK_TURBO || type == LIBSPECTRUM_TAPE_BLOCK_PURE_DATA) {
        libspectrum_tape_block_set_bit0_length(b, 855);
        libspectrum_tape_block_set_bit1_length(b, 1710);
        libspectrum_tape_block_set_bits_in_last_byte(b, 8);
    }
    libspectrum_tape_append_block(tape, b);
}

inline std::vector<std::uint8_t> writeTape(libspectrum_tape* tape, libspectrum_id_t type)
{
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    EXPECT_EQ(libspectrum_tape_write(&buffer, &length, tape, type), LIBSPECTRUM_ERROR_NONE);
    return takeBuffer(buffer, length);
}

// The same tape in another format.
inline std::vector<std::uint8_t> convertedTap(const std::vector<std::uint8_t>& tap, libspectrum_id_t type)
{
    EXPECT_TRUE(libspectrumReady());
    Tape tape = newTape();
    EXPECT_EQ(libspectrum_tape_read(tape.get(), tap.data(), tap.size(), LIBSPECTRUM_ID_TAPE_TAP, "font.tap"),
              LIBSPECTRUM_ERROR_NONE);
    return writeTape(tape.get(), type);
}

struct SnapFree {
    void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
using Snapshot = std::unique_ptr<libspectrum_snap, SnapFree>;

// A snapshot of the machine with every RAM page cleared, the stack in the free part of
// page 5, the paging ports set and CHARS (23606) set.
inline Snapshot newSnapshot(libspectrum_machine machine, unsigned chars, std::uint8_t port7ffd = 0,
                            std::uint8_t port1ffd = 0)
{
    EXPECT_TRUE(libspectrumReady());
    Snapshot snap(libspectrum_snap_alloc());
    libspectrum_snap_set_machine(snap.get(), machine);
    const bool paged = libspectrum_machine_capabilities(machine) & LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY;
    for (int page : paged ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7} : std::vector<int>{5, 2, 0})
        libspectrum_snap_set_pages(snap.get(), page, libspectrum_new0(libspectrum_byte, 0x4000));
    libspectrum_snap_set_sp(snap.get(), 0x6000);  // .sna keeps PC on the stack
    libspectrum_snap_set_pc(snap.get(), 0x1234);
    libspectrum_snap_set_out_128_memoryport(snap.get(), port7ffd);
    libspectrum_snap_set_out_plus3_memoryport(snap.get(), port1ffd);
    libspectrum_byte* systemPage = libspectrum_snap_pages(snap.get(), 5);
    systemPage[23606 - 0x4000] = static_cast<std::uint8_t>(chars);
    systemPage[23607 - 0x4000] = static_cast<std::uint8_t>(chars >> 8);
    return snap;
}

inline void poke(libspectrum_snap* snap, int page, unsigned offset, const std::uint8_t* bytes, std::size_t count)
{
    std::memcpy(libspectrum_snap_pages(snap, page) + offset, bytes, count);
}

inline std::vector<std::uint8_t> writeSnapshot(libspectrum_snap* snap, libspectrum_id_t type)
{
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int flags = 0;
    EXPECT_EQ(libspectrum_snap_write(&buffer, &length, &flags, snap, type, nullptr, 0), LIBSPECTRUM_ERROR_NONE);
    return takeBuffer(buffer, length);
}

}  // namespace rastrel::testing
