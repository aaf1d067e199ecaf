#include "formats/import/snapshotbounds.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cstring>
#include <string_view>

namespace rastrel {

namespace {

constexpr std::size_t pageBytes = 0x4000;

std::size_t word(const std::uint8_t* p) { return p[0] | std::size_t{p[1]} << 8; }
std::size_t dword(const std::uint8_t* p) { return word(p) | word(p + 2) << 16; }

// The length of a .z80 block unpacked as libspectrum unpacks it: ED ED count byte is a run,
// anything else a byte as it is. A run cut off by the end of the block, which libspectrum
// would finish with the bytes after it, counts as no length at all.
std::size_t unpackedZ80Bytes(const std::uint8_t* data, std::size_t size)
{
    std::size_t out = 0;
    for (std::size_t at = 0; at < size;) {
        if (at + 1 < size && data[at] == 0xED && data[at + 1] == 0xED) {
            if (size - at < 4)
                return std::numeric_limits<std::size_t>::max();
            out += data[at + 2];
            at += 4;
        } else {
            ++out;
            ++at;
        }
    }
    return out;
}

void append(std::vector<std::uint8_t>& to, const std::uint8_t* from, std::size_t count)
{
    to.insert(to.end(), from, from + count);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> boundedZ80(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t oldHeaderBytes = 30;
    if (bytes.size() < oldHeaderBytes)
        return std::nullopt;
    const std::uint8_t* data = bytes.data();
    std::vector<std::uint8_t> kept;
    if (word(data + 6) != 0) {
        // The old format, one block of the 48K; compressed when bit 5 of byte 12 is set (255
        // is read as 1), then ended by 00 ED ED 00.
        const bool compressed = data[12] != 0xFF && (data[12] & 0x20);
        if (!compressed) {
            if (bytes.size() < oldHeaderBytes + 3 * pageBytes)
                return std::nullopt;
            append(kept, data, oldHeaderBytes + 3 * pageBytes);
            return kept;
        }
        static constexpr std::array<std::uint8_t, 4> endMarker = {0x00, 0xED, 0xED, 0x00};
        const auto* end = std::search(data + oldHeaderBytes, data + bytes.size(), endMarker.begin(), endMarker.end());
        if (end == data + bytes.size() || unpackedZ80Bytes(data + oldHeaderBytes, static_cast<std::size_t>(end - data) - oldHeaderBytes) != 3 * pageBytes)
            return std::nullopt;
        append(kept, data, static_cast<std::size_t>(end - data) + endMarker.size());
        return kept;
    }
    if (bytes.size() < oldHeaderBytes + 2)
        return std::nullopt;
    const std::size_t headerBytes = oldHeaderBytes + 2 + word(data + oldHeaderBytes);
    if (headerBytes > bytes.size())
        return std::nullopt;
    append(kept, data, headerBytes);
    std::array<bool, 19> seen{};
    for (std::size_t at = headerBytes; at < bytes.size();) {
        if (bytes.size() - at < 3)
            return std::nullopt;
        const std::size_t length = word(data + at);
        const std::uint8_t page = data[at + 2];
        if (length == 0 && page == 0)
            break;  // .slt data: levels of a game, which the readers never use
        const bool plain = length == 0xFFFF;
        const std::size_t stored = plain ? pageBytes : length;
        if (page == 0 || page > 18 || stored > bytes.size() - at - 3)
            return std::nullopt;
        if (page >= 3) {  // 1 and 2 are ROMs (or an interface's ROM), left out
            if (seen[page] || (!plain && unpackedZ80Bytes(data + at + 3, stored) != pageBytes))
                return std::nullopt;
            seen[page] = true;
            append(kept, data + at, 3 + stored);
        }
        at += 3 + stored;
    }
    return kept;
}

std::optional<std::vector<std::uint8_t>> boundedSzx(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t headerBytes = 8, chunkHeaderBytes = 8;
    // Generous bounds of the chunks kept: the registers and paging are a few dozen bytes, a
    // RAM page its flags, number and at most 16384 bytes, a little more when zlib could not
    // make it smaller.
    constexpr std::size_t maxSmallChunk = 1024, maxPageChunk = 3 + pageBytes + 1024;
    if (bytes.size() < headerBytes || std::memcmp(bytes.data(), "ZXST", 4) != 0)
        return std::nullopt;
    std::vector<std::uint8_t> kept(bytes.begin(), bytes.begin() + headerBytes);
    bool registers = false, paging = false;
    std::array<bool, 256> pages{};
    for (std::size_t at = headerBytes; at < bytes.size();) {
        if (bytes.size() - at < chunkHeaderBytes)
            return std::nullopt;
        const std::string_view id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const std::size_t size = dword(bytes.data() + at + 4);
        if (size > bytes.size() - at - chunkHeaderBytes)
            return std::nullopt;
        bool keep = false;
        if (id == "Z80R" || id == "SPCR") {
            bool& first = id == "Z80R" ? registers : paging;
            keep = !first && size <= maxSmallChunk;
            first = true;
        } else if (id == "RAMP") {
            if (size < 3 || size > maxPageChunk)
                return std::nullopt;
            const std::uint8_t page = bytes[at + chunkHeaderBytes + 2];
            keep = !pages[page];
            pages[page] = true;
        }
        if (keep)
            append(kept, bytes.data() + at, chunkHeaderBytes + size);
        at += chunkHeaderBytes + size;
    }
    return kept;
}

}  // namespace rastrel
