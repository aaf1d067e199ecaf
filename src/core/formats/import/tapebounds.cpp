#include "formats/import/tapebounds.h"

#include <cstring>
#include <optional>

#include <zlib.h>

namespace rastrel {

namespace {

// What libspectrum spends on a block besides its contents: the block, its list node and
// the bookkeeping of each allocation, rounded up.
constexpr std::size_t blockCost = 512;
constexpr std::size_t entryCost = 64;  // a string or an entry of a table, allocated alone

const std::string damagedTape = "Не удалось прочитать ленту: файл повреждён или записан в неизвестном виде.";

BoundedTape refused(std::string error) { return {{}, {}, std::move(error)}; }
BoundedTape asItIs(const std::vector<std::uint8_t>& bytes) { return {bytes, {}, {}}; }
BoundedTape rewritten(std::vector<std::uint8_t> bytes)
{
    BoundedTape tape{{}, std::move(bytes), {}};
    tape.bytes = tape.rewritten;
    return tape;
}

std::size_t word(const std::uint8_t* p) { return p[0] | std::size_t{p[1]} << 8; }
std::size_t triple(const std::uint8_t* p) { return word(p) | std::size_t{p[2]} << 16; }
std::size_t dword(const std::uint8_t* p) { return triple(p) | std::size_t{p[3]} << 24; }

// A run of strings, each a length byte (after `before` other bytes) and its text, as the
// select and archive blocks hold them; their bytes, or none when they run past the end.
std::optional<std::size_t> stringTable(const std::uint8_t* at, std::size_t left, std::size_t count,
                                       std::size_t before, std::size_t& cost)
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (left - used < before + 1)
            return std::nullopt;
        const std::size_t length = at[used + before];
        used += before + 1 + length;
        if (used > left)
            return std::nullopt;
        cost += entryCost + length;
    }
    return used;
}

std::size_t bitsPerSymbol(std::size_t symbols)
{
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < symbols)
        ++bits;
    return bits;
}

// The length of a .tzx block after its ID byte, as libspectrum 1.5 reads each type, and
// what libspectrum will allocate for it; none for a type it does not read or a block that
// runs past the end or declares more than it holds.
std::optional<std::size_t> tzxBlockLength(std::uint8_t id, const std::uint8_t* p, std::size_t left,
                                          std::size_t& cost)
{
    // The fixed part of the block and, where its contents follow, the offset and width of
    // their length.
    auto sized = [&](std::size_t fixed, std::size_t lengthAt, std::size_t lengthBytes, std::size_t factor,
                     std::size_t costFactor) -> std::optional<std::size_t> {
        if (left < fixed)
            return std::nullopt;
        std::size_t contents = 0;
        if (lengthBytes == 1)
            contents = p[lengthAt];
        else if (lengthBytes == 2)
            contents = word(p + lengthAt);
        else if (lengthBytes == 3)
            contents = triple(p + lengthAt);
        else if (lengthBytes == 4)
            contents = dword(p + lengthAt);
        contents *= factor;
        if (contents > left - fixed)
            return std::nullopt;
        cost += contents * costFactor;
        return fixed + contents;
    };
    switch (id) {
    case 0x10: return sized(4, 2, 2, 1, 1);    // standard speed data
    case 0x11: return sized(18, 15, 3, 1, 1);  // turbo speed data
    case 0x12: return sized(4, 0, 0, 0, 0);    // pure tone
    case 0x13:  // pulses, kept as 4-byte lengths; libspectrum reads the first of none
        return left > 0 && p[0] == 0 ? std::nullopt : sized(1, 0, 1, 2, 2);
    case 0x14: return sized(10, 7, 3, 1, 1);   // pure data
    case 0x15: return sized(8, 5, 3, 1, 1);    // direct recording
    case 0x19: {                               // generalised data
        if (left < 18)
            return std::nullopt;
        const std::size_t length = dword(p);
        if (length < 14 || length > left - 4)
            return std::nullopt;
        // libspectrum allocates the symbols and the data the block declares before it looks
        // whether they are there.
        const std::size_t pilotSymbols = dword(p + 6), dataSymbols = dword(p + 12);
        const std::size_t alphabet = p[17] == 0 ? 256 : p[17];
        const std::size_t dataBytes = (dataSymbols * bitsPerSymbol(alphabet) + 7) / 8;
        if (pilotSymbols > (length - 14) / 3 || dataBytes > length - 14)
            return std::nullopt;
        cost += 3 * length;
        return 4 + length;
    }
    case 0x20: return sized(2, 0, 0, 0, 0);  // pause
    case 0x21: return sized(1, 0, 1, 1, 1);  // group start
    case 0x22: return sized(0, 0, 0, 0, 0);  // group end
    case 0x23: return sized(2, 0, 0, 0, 0);  // jump
    case 0x24: return sized(2, 0, 0, 0, 0);  // loop start
    case 0x25: return sized(0, 0, 0, 0, 0);  // loop end
    case 0x28: {                             // select: entries of an offset and a string, read one by one
        if (left < 3)
            return std::nullopt;
        const auto strings = stringTable(p + 3, left - 3, p[2], 2, cost);
        return strings ? std::optional<std::size_t>(3 + *strings) : std::nullopt;
    }
    case 0x2A: return sized(4, 0, 0, 0, 0);    // stop in 48K mode
    case 0x2B: return sized(5, 0, 0, 0, 0);    // signal level
    case 0x30: return sized(1, 0, 1, 1, 1);    // text
    case 0x31: return sized(2, 1, 1, 1, 1);    // message
    case 0x32: {                               // archive info: its length is not read, the strings are
        if (left < 3)
            return std::nullopt;
        const auto strings = stringTable(p + 3, left - 3, p[2], 1, cost);
        return strings ? std::optional<std::size_t>(3 + *strings) : std::nullopt;
    }
    case 0x33: return sized(1, 0, 1, 3, 4);    // hardware, kept as three ints an entry
    case 0x35: return sized(20, 16, 4, 1, 1);  // custom information
    case 0x5A: return sized(9, 0, 0, 0, 0);    // a second header, where files were joined
    default: return std::nullopt;
    }
}

}  // namespace

std::string tapeTooLargeMessage()
{
    return "Лента слишком велика: чтобы её прочитать, понадобилось бы больше " +
           std::to_string(maxTapeCost >> 20) +
           " МиБ памяти. Ленты со шрифтами, даже с целой игрой, во много раз меньше.";
}

BoundedTape boundedTzx(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t headerBytes = 10;  // "ZXTape!", 0x1A, the version
    if (bytes.size() < headerBytes)
        return refused(damagedTape);
    std::size_t cost = 0;
    for (std::size_t at = headerBytes; at < bytes.size();) {
        const std::uint8_t id = bytes[at++];
        const auto length = tzxBlockLength(id, bytes.data() + at, bytes.size() - at, cost);
        if (!length)
            return refused(damagedTape);
        at += *length;
        cost += blockCost;
        if (cost > maxTapeCost)
            return refused(tapeTooLargeMessage());
    }
    return asItIs(bytes);
}

BoundedTape boundedPzx(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t tagBytes = 8;  // the name and the length of the contents
    if (bytes.size() < tagBytes + 2 || std::memcmp(bytes.data(), "PZXT", 4) != 0 || dword(bytes.data() + 4) < 2)
        return refused(damagedTape);
    std::vector<std::uint8_t> kept(bytes.begin(), bytes.begin() + tagBytes + 2);
    kept[4] = 2;
    kept[5] = kept[6] = kept[7] = 0;
    std::size_t cost = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at < tagBytes)
            return refused(damagedTape);
        const std::size_t length = dword(bytes.data() + at + 4);
        if (length > bytes.size() - at - tagBytes)
            return refused(damagedTape);
        const char* tag = reinterpret_cast<const char*>(bytes.data() + at);
        const bool pulses = std::memcmp(tag, "PULS", 4) == 0;
        if (pulses || std::memcmp(tag, "DATA", 4) == 0 || std::memcmp(tag, "PAUS", 4) == 0) {
            // A pulse of 2 bytes becomes a length and a count of 12; data is copied.
            cost += blockCost + (pulses ? 6 : 1) * length;
            if (cost > maxTapeCost)
                return refused(tapeTooLargeMessage());
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + tagBytes + length));
        }
        at += tagBytes + length;
    }
    return rewritten(std::move(kept));
}

BoundedTape boundedCsw(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t signatureBytes = 23;  // "Compressed Square Wave", 0x1A
    if (bytes.size() < signatureBytes + 2)
        return refused(damagedTape);
    const std::uint8_t version = bytes[signatureBytes];
    if (version == 1) {
        // The version, the sample rate, the compression (1), flags, 3 bytes reserved.
        constexpr std::size_t firstHeaderBytes = signatureBytes + 9;
        if (bytes.size() > firstHeaderBytes + maxTapeCost)
            return refused(tapeTooLargeMessage());
        return asItIs(bytes);
    }
    // Version 2: the sample rate, the number of pulses, the compression (1 plain, 2 zlib),
    // flags, the length of the header's extension, the name of the program that wrote it.
    constexpr std::size_t headerBytes = signatureBytes + 29;
    if (version != 2 || bytes.size() < headerBytes)
        return refused(damagedTape);
    const std::size_t dataAt = headerBytes + bytes[signatureBytes + 12];
    const std::uint8_t compression = bytes[signatureBytes + 10];
    if (dataAt > bytes.size() || (compression != 1 && compression != 2))
        return refused(damagedTape);
    std::vector<std::uint8_t> plain(bytes.begin(), bytes.begin() + headerBytes);
    plain[signatureBytes + 10] = 1;
    plain[signatureBytes + 12] = 0;
    if (compression == 1) {
        if (bytes.size() - dataAt > maxTapeCost)
            return refused(tapeTooLargeMessage());
        plain.insert(plain.end(), bytes.begin() + static_cast<std::ptrdiff_t>(dataAt), bytes.end());
        return rewritten(std::move(plain));
    }

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return refused(damagedTape);
    stream.next_in = const_cast<Bytef*>(bytes.data() + dataAt);
    stream.avail_in = static_cast<uInt>(bytes.size() - dataAt);  // the read limit keeps it far below 4 GiB
    int status = Z_OK;
    constexpr std::size_t step = std::size_t{1} << 16;
    while (status == Z_OK) {
        const std::size_t before = plain.size();
        if (before - headerBytes > maxTapeCost) {
            inflateEnd(&stream);
            return refused(tapeTooLargeMessage());
        }
        plain.resize(before + step);
        stream.next_out = plain.data() + before;
        stream.avail_out = static_cast<uInt>(step);
        status = inflate(&stream, Z_NO_FLUSH);
        plain.resize(before + step - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return refused(damagedTape);
    if (plain.size() - headerBytes > maxTapeCost)
        return refused(tapeTooLargeMessage());
    return rewritten(std::move(plain));
}

}  // namespace rastrel
