#include "formats/import/snapshotimport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include <libspectrum.h>

#include "formats/import/libspectrumaccess.h"
#include "formats/import/snapshotbounds.h"

namespace rastrel {

bool hasSnaSize(std::size_t size) { return size == 49179 || size == 131103 || size == 147487; }

namespace {

constexpr unsigned charsVariable = 23606;
constexpr unsigned pageBytes = 0x4000;
constexpr unsigned memoryBytes = 0x10000;

struct SnapFree {
    void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};

// The RAM pages at 0x0000, 0x4000, 0x8000 and 0xC000; -1 for the ROM. A 48K machine keeps
// pages 5, 2, 0; a 128K one pages the bank in bits 0..2 of port 7FFD in at 0xC000; the +2A
// and +3 can also map RAM everywhere (bit 0 of port 1FFD, bits 1..2 choose the layout).
std::array<int, 4> pageMap(libspectrum_snap* snap)
{
    const int capabilities = libspectrum_machine_capabilities(libspectrum_snap_machine(snap));
    if ((capabilities & LIBSPECTRUM_MACHINE_CAPABILITY_PLUS3_MEMORY) &&
        (libspectrum_snap_out_plus3_memoryport(snap) & 0x01)) {
        static constexpr std::array<std::array<int, 4>, 4> allRam = {
            {{0, 1, 2, 3}, {4, 5, 6, 7}, {4, 5, 6, 3}, {4, 7, 6, 3}}};
        return allRam[(libspectrum_snap_out_plus3_memoryport(snap) >> 1) & 0x03];
    }
    if (capabilities & LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY)
        return {-1, 5, 2, libspectrum_snap_out_128_memoryport(snap) & 0x07};
    return {-1, 5, 2, 0};
}

// The byte at address, or -1 where the snapshot holds no RAM. The pages shown are whole.
int peek(libspectrum_snap* snap, const std::array<int, 4>& pages, unsigned address)
{
    const int page = pages[address / pageBytes];
    const libspectrum_byte* memory = page < 0 ? nullptr : libspectrum_snap_pages(snap, page);
    return memory ? memory[address % pageBytes] : -1;
}

// A signature first (.szx), then the size of a .sna; any other snapshot is taken for a .z80,
// which has no signature. libspectrum is never asked: it unpacks what it takes for compressed.
libspectrum_id_t snapshotType(const std::vector<std::uint8_t>& bytes)
{
    if (signatureType(bytes) == LIBSPECTRUM_ID_SNAPSHOT_SZX)
        return LIBSPECTRUM_ID_SNAPSHOT_SZX;
    if (hasSnaSize(bytes.size()))
        return LIBSPECTRUM_ID_SNAPSHOT_SNA;
    return LIBSPECTRUM_ID_SNAPSHOT_Z80;
}

// What libspectrum is given of a .z80 or .szx: the snapshot cut down to what is read
// (snapshotbounds.h). A .sna is given as it is: its size is one of three.
std::optional<std::vector<std::uint8_t>> boundedSnapshot(const std::vector<std::uint8_t>& bytes,
                                                         libspectrum_id_t type)
{
    switch (type) {
    case LIBSPECTRUM_ID_SNAPSHOT_Z80: return boundedZ80(bytes);
    case LIBSPECTRUM_ID_SNAPSHOT_SZX: return boundedSzx(bytes);
    default: return std::nullopt;
    }
}

}  // namespace

ImportResult readSnapshotSets(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    const std::string unreadable = "Не удалось прочитать снимок: файл повреждён или записан в неизвестном виде.";
    if (isCompressedFile(bytes))
        return importFailure(compressedFileMessage);
    const libspectrum_id_t type = libspectrumReady() ? snapshotType(bytes) : LIBSPECTRUM_ID_UNKNOWN;
    const bool asItIs = type == LIBSPECTRUM_ID_SNAPSHOT_SNA;
    const std::optional<std::vector<std::uint8_t>> bounded = asItIs ? std::nullopt : boundedSnapshot(bytes, type);
    if (!asItIs && !bounded)
        return importFailure(unreadable);
    const std::vector<std::uint8_t>& given = asItIs ? bytes : *bounded;
    const std::unique_ptr<libspectrum_snap, SnapFree> snap(libspectrum_snap_alloc());
    // The explicit type and no file name: libspectrum would unpack a file whose name ends in
    // .gz or .bz2.
    if (libspectrum_snap_read(snap.get(), given.data(), given.size(), type, nullptr) != LIBSPECTRUM_ERROR_NONE)
        return importFailure(unreadable);

    const std::array<int, 4> pages = pageMap(snap.get());
    for (int page : pages)
        if (page >= 0 && libspectrum_snap_pages(snap.get(), page) &&
            libspectrumBlockSize(libspectrum_snap_pages(snap.get(), page)) < pageBytes)
            return importFailure(unreadable);
    const int low = peek(snap.get(), pages, charsVariable);
    const int high = peek(snap.get(), pages, charsVariable + 1);
    if (low < 0 || high < 0)
        return importFailure("В снимке нет памяти с системными переменными: шрифт в нём не найти.");
    const unsigned start = static_cast<unsigned>(low | high << 8) + 256;
    if (start < pageBytes)
        return importFailure("Программа в снимке пользуется собственным шрифтом Спектрума из ПЗУ: "
                             "своего шрифта в снимке нет.");
    if (start + spectrumSetBytes > memoryBytes)
        return importFailure("Шрифт программы должен начинаться с адреса " + std::to_string(start) +
                             " (CHARS + 256), но его 768 байт не помещаются в память до адреса 65535.");

    // Page by page: the font may run from one page into the next.
    ImportResult result;
    result.sets.resize(1);
    for (unsigned address = start; address < start + spectrumSetBytes;) {
        const int page = pages[address / pageBytes];
        const libspectrum_byte* memory = page < 0 ? nullptr : libspectrum_snap_pages(snap.get(), page);
        if (!memory)
            return importFailure("В снимке нет памяти по адресу " + std::to_string(address) +
                                 ", где должен лежать шрифт программы.");
        const unsigned end = std::min(start + static_cast<unsigned>(spectrumSetBytes), (address / pageBytes + 1) * pageBytes);
        std::memcpy(result.sets[0].data() + (address - start), memory + address % pageBytes, end - address);
        address = end;
    }
    return result;
}

}  // namespace rastrel
