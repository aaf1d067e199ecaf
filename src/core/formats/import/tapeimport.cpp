#include "formats/import/tapeimport.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

#include <libspectrum.h>

#include "formats/import/libspectrumaccess.h"
#include "formats/import/tapebounds.h"
#include "formats/spectrummemory.h"
#include "formats/tapeblock.h"
#include "text/plural.h"

namespace rastrel {

namespace {

// Calls visit(block) for every block of a .tap chain (a 2-byte little-endian length, then
// that many bytes); false when the chain does not cover the bytes exactly or visit says no.
template <typename Visit>
bool walkTapChain(const std::vector<std::uint8_t>& bytes, Visit visit)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 2)
            return false;
        const std::size_t length = bytes[at] | bytes[at + 1] << 8;
        at += 2;
        if (length > bytes.size() - at || !visit(std::span(bytes).subspan(at, length)))
            return false;
        at += length;
    }
    return true;
}

}  // namespace

bool isTapImage(const std::vector<std::uint8_t>& bytes)
{
    return !bytes.empty() && walkTapChain(bytes, [](std::span<const std::uint8_t> block) {
        return block.size() >= 2 && xorChecksum(block) == 0;
    });
}

namespace {

// A header as the ROM saves it: flag 0x00, then the type (0..3), the 10-byte name, the
// length of the data block's contents, the two parameters (little-endian), the checksum.
constexpr std::size_t headerBlockBytes = 19;

// The most sets the blocks of one tape may offer together: a tape of every font ever made
// for the Spectrum holds fewer; it bounds what is kept and listed.
constexpr std::size_t maxOfferedSets = 4096;

// The blocks of a tape (flag, contents, checksum) as they pass, counted from 1; kept are
// only those that may hold sets, each with the header just before it, so a tape of millions
// of blocks costs no more than a short one.
class TapeBlocks {
public:
    struct Kept {
        std::size_t number = 0;
        std::vector<std::uint8_t> bytes;  // empty for a block of more than 64 sets
        std::size_t sets = 0;
        std::vector<std::uint8_t> header;  // the block before it when that has a header's size
    };

    void add(const std::uint8_t* data, std::size_t size)
    {
        ++count;
        std::vector<std::uint8_t> previous = std::move(lastHeader);
        lastHeader.clear();
        if (size == headerBlockBytes)
            lastHeader.assign(data, data + size);
        if (size < 2 + spectrumSetBytes || (size - 2) % spectrumSetBytes != 0)
            return;
        Kept block;
        block.number = count;
        block.sets = (size - 2) / spectrumSetBytes;
        block.header = std::move(previous);
        if (block.sets <= maxSets) {
            offeredSets += block.sets;
            if (offeredSets > maxOfferedSets) {
                tooMany = true;
                return;
            }
            block.bytes.assign(data, data + size);
        }
        kept.push_back(std::move(block));
    }

    std::vector<Kept> kept;
    bool tooMany = false;  // more than maxOfferedSets

private:
    std::size_t count = 0;
    std::size_t offeredSets = 0;
    std::vector<std::uint8_t> lastHeader;
};

// Turns pulses back into the bytes of standard-speed blocks: a pilot tone of at least 64
// pulses of about 2168 T-states, two short sync pulses, then two pulses per bit, MSB first,
// about 855 T-states each for a 0 and 1710 for a 1. The limits are wide enough for the
// rounding of a recording at 22 kHz and for a deck running 8% fast or slow.
class PulseDecoder {
public:
    explicit PulseDecoder(TapeBlocks& blocks) : blocks(blocks) {}

    void pulse(libspectrum_dword length)
    {
        switch (state) {
        case State::pilot:
            if (isPilot(length)) {
                ++pilotPulses;
            } else if (isSync(length) && pilotPulses >= minPilotPulses) {
                state = State::secondSync;
            } else {
                pilotPulses = 0;
            }
            return;
        case State::secondSync:
            state = isSync(length) ? State::data : State::pilot;
            pilotPulses = 0;
            return;
        case State::data:
            if (length < minDataPulse || length > maxDataPulse) {
                finish();
                pulse(length);  // may begin the next pilot tone
                return;
            }
            if (firstHalf == 0) {
                firstHalf = length;
                return;
            }
            current = static_cast<std::uint8_t>(current << 1 | (firstHalf + length >= bitThreshold));
            firstHalf = 0;
            if (++bits == 8) {
                block.push_back(current);
                bits = 0;
            }
            return;
        }
    }

    // Ends the block being decoded, at a pause or where the pulses end; a partial last
    // byte is dropped.
    void finish()
    {
        if (!block.empty())
            blocks.add(block.data(), block.size());
        block.clear();
        state = State::pilot;
        pilotPulses = bits = 0;
        firstHalf = 0;
    }

private:
    enum class State { pilot, secondSync, data };

    static constexpr int minPilotPulses = 64;
    static constexpr libspectrum_dword minDataPulse = 300, maxDataPulse = 2600;
    static constexpr libspectrum_dword bitThreshold = 2565;  // halfway between 2 × 855 and 2 × 1710

    static bool isPilot(libspectrum_dword length) { return length >= 1800 && length <= 2600; }
    static bool isSync(libspectrum_dword length) { return length >= 300 && length <= 1300; }

    TapeBlocks& blocks;
    State state = State::pilot;
    int pilotPulses = 0;
    libspectrum_dword firstHalf = 0;
    std::uint8_t current = 0;
    int bits = 0;
    std::vector<std::uint8_t> block;
};

bool keepsBytes(libspectrum_tape_type type)
{
    return type == LIBSPECTRUM_TAPE_BLOCK_ROM || type == LIBSPECTRUM_TAPE_BLOCK_TURBO ||
           type == LIBSPECTRUM_TAPE_BLOCK_PURE_DATA || type == LIBSPECTRUM_TAPE_BLOCK_DATA_BLOCK;
}

// Raw and generalised data also carry "data", but as samples or symbols: their pulses tell
// the bytes.
bool keepsPulses(libspectrum_tape_type type)
{
    return type == LIBSPECTRUM_TAPE_BLOCK_PURE_TONE || type == LIBSPECTRUM_TAPE_BLOCK_PULSES ||
           type == LIBSPECTRUM_TAPE_BLOCK_RAW_DATA || type == LIBSPECTRUM_TAPE_BLOCK_GENERALISED_DATA ||
           type == LIBSPECTRUM_TAPE_BLOCK_RLE_PULSE || type == LIBSPECTRUM_TAPE_BLOCK_PULSE_SEQUENCE;
}

// The edges a damaged file may ask for are bounded by this budget for the whole tape: 2^23,
// some ten times what a whole 48K game recorded at the ROM's speed needs (64 sets need less
// than a million). libspectrum gives an edge in well under 50 ns, so the budget is spent in
// under half a second (0.05 s measured for a .tzx of 30000 tones of 65535 pulses, 0.1 s for
// a .csw of 16 million one-sample pulses, in the RelWithDebInfo build).
constexpr long edgeBudget = 1L << 23;

// Decodes the pulses of the block the tape stands at, which must be the block given, until
// its end: libspectrum then stands at the next block, so a tape of pulse blocks is walked
// once (libspectrum_tape_nth_block walks its list from the start).
void decodePulses(libspectrum_tape* tape, int index, libspectrum_tape_block* block, PulseDecoder& decoder,
                  long& edgesLeft)
{
    if (libspectrum_tape_current_block(tape) != block &&
        libspectrum_tape_nth_block(tape, index) != LIBSPECTRUM_ERROR_NONE)
        return;
    libspectrum_dword pending = 0;
    while (edgesLeft-- > 0) {
        libspectrum_dword length = 0;
        int flags = 0;
        if (libspectrum_tape_get_next_edge(&length, &flags, tape) != LIBSPECTRUM_ERROR_NONE)
            return;
        pending += length;
        if (!(flags & LIBSPECTRUM_TAPE_FLAGS_NO_EDGE)) {
            decoder.pulse(pending);
            pending = 0;
        }
        if (flags & (LIBSPECTRUM_TAPE_FLAGS_BLOCK | LIBSPECTRUM_TAPE_FLAGS_TAPE))
            return;
    }
}

struct TapeFree {
    void operator()(libspectrum_tape* tape) const { libspectrum_tape_free(tape); }
};

struct TapeHeader {
    TapeFileType type;
    std::string name;  // 10 bytes
    std::uint16_t length, param1, param2;
};

std::uint16_t wordAt(const std::vector<std::uint8_t>& block, std::size_t at)
{
    return static_cast<std::uint16_t>(block[at] | block[at + 1] << 8);
}

// The header that describes a block: the block before it, when that is a header whose
// length agrees with the block's contents.
std::optional<TapeHeader> headerOf(const TapeBlocks::Kept& block)
{
    const std::vector<std::uint8_t>& header = block.header;
    if (header.size() != headerBlockBytes || header[0] != 0x00 || header[1] > 3)
        return std::nullopt;
    const TapeHeader described{static_cast<TapeFileType>(header[1]),
                               std::string(header.begin() + 2, header.begin() + 12), wordAt(header, 12),
                               wordAt(header, 14), wordAt(header, 16)};
    if (std::size_t{described.length} != block.sets * spectrumSetBytes)
        return std::nullopt;
    return described;
}

bool holdsNoSets(const TapeHeader& header)
{
    return header.type != TapeFileType::code || (header.param1 >= spectrum::screenStart && header.param1 < spectrum::systemAreaStart);
}

std::string withoutTrailingSpaces(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

ImportResult setBlocksOf(const TapeBlocks& blocks)
{
    if (blocks.tooMany)
        return importFailure("На ленте больше " +
                             countOf(static_cast<long long>(maxOfferedSets), "набора", "наборов", "наборов") +
                             " символов в блоках длиной 768 байт или кратной 768: столько наборов на лентах со "
                             "шрифтами не бывает, и выбрать из них нельзя.");
    ImportResult result;
    std::size_t notSets = 0, tooLong = 0;
    for (const TapeBlocks::Kept& block : blocks.kept) {
        const std::optional<TapeHeader> header = headerOf(block);
        if (header && holdsNoSets(*header)) {
            ++notSets;
            continue;
        }
        if (block.sets > maxSets) {
            tooLong = std::max(tooLong, block.sets);
            continue;
        }
        SetBlock found;
        found.number = static_cast<int>(block.number);
        if (header) {
            found.hasHeader = true;
            found.name = withoutTrailingSpaces(header->name);
            found.address = header->param1;
        }
        found.sets = importSetBytes(block.bytes.data() + 1, block.bytes.size() - 2, "на ленте").sets;
        result.blocks.push_back(std::move(found));
    }
    if (result.blocks.empty()) {
        if (tooLong > 0)
            return importFailure(tooManySetsMessage(tooLong, "на ленте"));
        if (notSets > 0)
            return importFailure("На ленте нет наборов символов: её блоки данных длиной 768 байт или кратной 768 "
                                 "по своим заголовкам — программы, массивы или картинки экрана.");
        return importFailure("На ленте нет ни одного блока данных длиной 768 байт или кратной 768: "
                             "наборов символов на ней нет.");
    }
    const auto named = std::find_if(result.blocks.begin(), result.blocks.end(),
                                    [](const SetBlock& block) { return block.hasHeader; });
    result.preferredBlock = named == result.blocks.end() ? 0 : static_cast<std::size_t>(named - result.blocks.begin());
    if (result.blocks.size() == 1) {
        result.sets = std::move(result.blocks.front().sets);
        result.blocks.clear();
    } else {
        result.sets = result.blocks[result.preferredBlock].sets;
    }
    return result;
}

}  // namespace

ImportResult readTapeSets(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    const std::string unreadable = "Не удалось прочитать ленту: файл повреждён или записан в неизвестном виде.";
    if (isCompressedFile(bytes))
        return importFailure(compressedFileMessage);
    const libspectrum_id_t type = signatureType(bytes);
    TapeBlocks blocks;
    if (type == LIBSPECTRUM_ID_UNKNOWN) {
        // A .tap is read here: it is only its chain of blocks, and libspectrum would keep a
        // block in memory for each of the millions a 32 MiB file may hold.
        const bool chain = walkTapChain(bytes, [&blocks](std::span<const std::uint8_t> block) {
            blocks.add(block.data(), block.size());
            return true;
        });
        return chain ? setBlocksOf(blocks) : importFailure(unreadable);
    }
    if (!isTapeType(type) || !libspectrumReady())
        return importFailure(unreadable);

    const BoundedTape bounded = type == LIBSPECTRUM_ID_TAPE_TZX   ? boundedTzx(bytes)
                          : type == LIBSPECTRUM_ID_TAPE_PZX ? boundedPzx(bytes)
                                                            : boundedCsw(bytes);
    if (!bounded.error.empty())
        return importFailure(bounded.error);
    const std::unique_ptr<libspectrum_tape, TapeFree> tape(libspectrum_tape_alloc());
    // No file name: libspectrum would unpack a file whose name ends in .gz or .bz2.
    const libspectrum_error read =
        libspectrum_tape_read(tape.get(), bounded.bytes.data(), bounded.bytes.size(), type, nullptr);
    if (read != LIBSPECTRUM_ERROR_NONE)
        return importFailure(unreadable);

    PulseDecoder decoder(blocks);
    long edgesLeft = edgeBudget;
    libspectrum_tape_iterator it;
    int index = 0;
    for (libspectrum_tape_block* block = libspectrum_tape_iterator_init(&it, tape.get()); block;
         block = libspectrum_tape_iterator_next(&it), ++index) {
        const libspectrum_tape_type blockType = libspectrum_tape_block_type(block);
        if (keepsBytes(blockType)) {
            decoder.finish();
            const libspectrum_byte* data = libspectrum_tape_block_data(block);
            if (data)
                blocks.add(data, libspectrum_tape_block_data_length(block));
        } else if (keepsPulses(blockType) && edgesLeft > 0) {
            decodePulses(tape.get(), index, block, decoder, edgesLeft);
        } else if (blockType == LIBSPECTRUM_TAPE_BLOCK_PAUSE) {
            decoder.finish();
        }
    }
    decoder.finish();

    return setBlocksOf(blocks);
}

}  // namespace rastrel
