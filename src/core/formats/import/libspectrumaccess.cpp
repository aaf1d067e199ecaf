/*
 * Starts libspectrum with allocators that record the size of each block, and tells file formats by
 * signature or extension without asking the library. libspectrumReady installs the allocators
 * before libspectrum_init; from then on the blocks they hand out are entered in one table guarded
 * by a mutex, which libspectrumBlockSize reads. The format checks use neither that table nor the
 * loaded library.
 */
#include "formats/import/libspectrumaccess.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <mutex>
#include <unordered_map>

namespace rastrel {

namespace {

// The length is compared first, so a file shorter than the prefix is never read past its end. A
// string_view made from a literal stops at the first zero byte, so a signature containing one
// would need an explicit length.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view prefix)
{
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// Hands back the code it was given, so dropping the text does not hide the error itself.
libspectrum_error silently(libspectrum_error error, const char*, va_list) { return error; }

// The sizes of libspectrum's live blocks, around the C library's own allocator, which
// libspectrum uses by default, so a block allocated before or elsewhere is freed just the
// same. The addresses are kept scrambled: LeakSanitizer would take them for references and
// no longer report the memory libspectrum loses.
class BlockSizes {
public:
    void note(std::uintptr_t address, std::size_t size)
    {
        const std::lock_guard lock(mutex);
        // Assignment rather than insertion, so an address that is handed out again takes its new
        // size even if an old entry remains.
        sizes[address ^ scramble] = size;
    }
    void forget(std::uintptr_t address)
    {
        const std::lock_guard lock(mutex);
        sizes.erase(address ^ scramble);
    }
    std::size_t size(std::uintptr_t address)
    {
        const std::lock_guard lock(mutex);
        const auto found = sizes.find(address ^ scramble);
        return found == sizes.end() ? 0 : found->second;
    }

private:
    // XOR with the same value is applied in note, forget and size alike, so equal addresses still
    // meet at equal keys.
    static constexpr std::uintptr_t scramble = static_cast<std::uintptr_t>(0xA5A5A5A5A5A5A5A5ull);

    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::size_t> sizes;
};

BlockSizes& blockSizes()
{
    static BlockSizes* sizes = new BlockSizes;  // never destroyed: libspectrum may free blocks at exit
    return *sizes;
}

std::uintptr_t addressOf(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

void* allocate(std::size_t size)
{
    void* block = std::malloc(size);
    if (block)
        blockSizes().note(addressOf(block), size);
    return block;
}

void* allocateZeroed(std::size_t count, std::size_t size)
{
    void* block = std::calloc(count, size);
    if (block)
        blockSizes().note(addressOf(block), count * size);  // calloc has refused a product that overflows
    return block;
}

void* reallocate(void* block, std::size_t size)
{
    if (!block)
        return allocate(size);
    // The size is read and the entry removed before realloc runs. Once realloc frees the old
    // address, another thread may receive it and note it, and a later forget would erase that
    // thread's entry.
    const std::uintptr_t address = addressOf(block);
    const std::size_t oldSize = blockSizes().size(address);
    blockSizes().forget(address);
    void* moved = std::realloc(block, size);
    // Null for a non-zero size is a failure: a block of 100 bytes that could not grow to 200 is
    // recorded as 100 again. Null for size 0 may mean that the block was freed, so nothing is put
    // back.
    if (moved)
        blockSizes().note(addressOf(moved), size);
    else if (size != 0)
        blockSizes().note(address, oldSize);  // the old block stays as it was
    return moved;
}

void release(void* block)
{
    // Forgotten before it is freed, for the same reason as in reallocate: afterwards the address
    // may already belong to another thread's block.
    if (block)
        blockSizes().forget(addressOf(block));
    std::free(block);
}

}  // namespace

bool libspectrumReady()
{
    // A static local is initialised once even when threads arrive together, and its answer is
    // kept, so a failed start is not tried again.
    static const bool ready = [] {
        if (!libspectrumLibrary() || !libspectrumConstantsAgree())
            return false;
        // Static, so the table outlives this initialiser even if the library keeps the pointer.
        // The order of the entries must follow the fields of the vtable: malloc, calloc, realloc,
        // free.
        static libspectrum_mem_vtable_t allocators = {allocate, allocateZeroed, reallocate, release};
        // The allocators and the silent handler are set before libspectrum_init, so they are
        // already in force while it runs. The symbol below is the library's own function pointer
        // variable, hence the write through its address.
        libspectrum_mem_set_vtable(&allocators);
        *static_cast<libspectrum_error_function_t*>(libspectrumSymbol("libspectrum_error_function")) = silently;
        return libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
    }();
    return ready;
}

std::size_t libspectrumBlockSize(const void* block) { return block ? blockSizes().size(addressOf(block)) : 0; }

bool isCompressedFile(const std::vector<std::uint8_t>& bytes)
{
    return startsWith(bytes, "\x1f\x8b") || startsWith(bytes, "BZh") || startsWith(bytes, "PK\x03\x04");
}

// A .tap, .sna or .z80 file comes out as unknown here, so for those the caller has to go by
// extensionType.
libspectrum_id_t signatureType(const std::vector<std::uint8_t>& bytes)
{
    if (startsWith(bytes, "ZXTape!\x1a"))
        return LIBSPECTRUM_ID_TAPE_TZX;
    if (startsWith(bytes, "PZXT"))
        return LIBSPECTRUM_ID_TAPE_PZX;
    if (startsWith(bytes, "Compressed Square Wave\x1a"))
        return LIBSPECTRUM_ID_TAPE_CSW;
    if (startsWith(bytes, "ZXST"))
        return LIBSPECTRUM_ID_SNAPSHOT_SZX;
    return LIBSPECTRUM_ID_UNKNOWN;
}

libspectrum_id_t extensionType(const std::string& extension)
{
    static constexpr std::pair<std::string_view, libspectrum_id_t> table[] = {
        {"tap", LIBSPECTRUM_ID_TAPE_TAP},     {"tzx", LIBSPECTRUM_ID_TAPE_TZX},     {"pzx", LIBSPECTRUM_ID_TAPE_PZX},
        {"csw", LIBSPECTRUM_ID_TAPE_CSW},     {"sna", LIBSPECTRUM_ID_SNAPSHOT_SNA}, {"z80", LIBSPECTRUM_ID_SNAPSHOT_Z80},
        {"szx", LIBSPECTRUM_ID_SNAPSHOT_SZX},
    };
    for (const auto& [name, id] : table)
        if (name == extension)
            return id;
    return LIBSPECTRUM_ID_UNKNOWN;
}

bool isTapeType(libspectrum_id_t id)
{
    return id == LIBSPECTRUM_ID_TAPE_TAP || id == LIBSPECTRUM_ID_TAPE_TZX || id == LIBSPECTRUM_ID_TAPE_PZX ||
           id == LIBSPECTRUM_ID_TAPE_CSW;
}

bool isSnapshotType(libspectrum_id_t id)
{
    return id == LIBSPECTRUM_ID_SNAPSHOT_SNA || id == LIBSPECTRUM_ID_SNAPSHOT_Z80 || id == LIBSPECTRUM_ID_SNAPSHOT_SZX;
}

// The extern declaration in the header gives this constant external linkage; without that include,
// a const at namespace scope would be local to this file.
const std::string compressedFileMessage =
    "Файл сжат (gzip, bzip2 или zip): сжатые файлы не читаются. Распакуйте его и откройте распакованный файл.";

}  // namespace rastrel
