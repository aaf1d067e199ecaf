// libspectrum opened at its first use rather than linked: loaded at the program's start, it
// and the sound libraries it brings (FLAC, Ogg, audiofile, bzip2) cost about 1.8 ms before
// the first frame and 0.4 MiB, for tapes and snapshots that most sessions never import.
// Each function the readers call is defined here with the declaration of libspectrum.h and
// passes the call on to the library's own, found once. libspectrumReady() opens the library
// and answers false when it is missing or its constants differ; the readers ask it before
// anything else.

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <utility>

#include "formats/import/libspectrumaccess.h"

// The library's constants the readers use, declared by libspectrum.h, with the values of
// this major version; the library's own are compared with them once it is opened.
const int LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY = 2;
const int LIBSPECTRUM_MACHINE_CAPABILITY_PLUS3_MEMORY = 4;
const int LIBSPECTRUM_TAPE_FLAGS_BLOCK = 1;
const int LIBSPECTRUM_TAPE_FLAGS_NO_EDGE = 8;
const int LIBSPECTRUM_TAPE_FLAGS_TAPE = 256;

namespace rastrel {

void* libspectrumLibrary()
{
    static void* const library = dlopen(RASTREL_LIBSPECTRUM_SONAME, RTLD_NOW | RTLD_LOCAL);
    return library;
}

void* libspectrumSymbol(const char* name)
{
    void* const library = libspectrumLibrary();
    void* const found = library ? dlsym(library, name) : nullptr;
    if (!found) {
        // Only a reader that did not ask libspectrumReady() first can come here.
        std::fprintf(stderr, "%s: %s\n", RASTREL_LIBSPECTRUM_SONAME, library ? dlerror() : "not found");
        std::abort();
    }
    return found;
}

bool libspectrumConstantsAgree()
{
    const std::pair<const char*, int> constants[] = {
        {"LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY", LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY},
        {"LIBSPECTRUM_MACHINE_CAPABILITY_PLUS3_MEMORY", LIBSPECTRUM_MACHINE_CAPABILITY_PLUS3_MEMORY},
        {"LIBSPECTRUM_TAPE_FLAGS_BLOCK", LIBSPECTRUM_TAPE_FLAGS_BLOCK},
        {"LIBSPECTRUM_TAPE_FLAGS_NO_EDGE", LIBSPECTRUM_TAPE_FLAGS_NO_EDGE},
        {"LIBSPECTRUM_TAPE_FLAGS_TAPE", LIBSPECTRUM_TAPE_FLAGS_TAPE},
    };
    void* const library = libspectrumLibrary();
    for (const auto& [name, value] : constants) {
        const auto* own = library ? static_cast<const int*>(dlsym(library, name)) : nullptr;
        if (!own || *own != value)
            return false;
    }
    return true;
}

}  // namespace rastrel

#define RASTREL_PASS_ON(result, name, parameters, arguments)                                            \
    result name parameters                                                                              \
    {                                                                                                   \
        static const auto real = reinterpret_cast<decltype(&name)>(rastrel::libspectrumSymbol(#name)); \
        return real arguments;                                                                          \
    }

RASTREL_PASS_ON(libspectrum_error, libspectrum_init, (void), ())
RASTREL_PASS_ON(int, libspectrum_machine_capabilities, (libspectrum_machine type), (type))
RASTREL_PASS_ON(void, libspectrum_mem_set_vtable, (libspectrum_mem_vtable_t * table), (table))
RASTREL_PASS_ON(libspectrum_snap*, libspectrum_snap_alloc, (void), ())
RASTREL_PASS_ON(libspectrum_error, libspectrum_snap_free, (libspectrum_snap * snap), (snap))
RASTREL_PASS_ON(libspectrum_machine, libspectrum_snap_machine, (libspectrum_snap * snap), (snap))
RASTREL_PASS_ON(libspectrum_byte, libspectrum_snap_out_128_memoryport, (libspectrum_snap * snap), (snap))
RASTREL_PASS_ON(libspectrum_byte, libspectrum_snap_out_plus3_memoryport, (libspectrum_snap * snap), (snap))
RASTREL_PASS_ON(libspectrum_byte*, libspectrum_snap_pages, (libspectrum_snap * snap, int idx), (snap, idx))
RASTREL_PASS_ON(libspectrum_error, libspectrum_snap_read,
                (libspectrum_snap * snap, const libspectrum_byte* buffer, size_t length, libspectrum_id_t type,
                 const char* filename),
                (snap, buffer, length, type, filename))
RASTREL_PASS_ON(libspectrum_tape*, libspectrum_tape_alloc, (void), ())
RASTREL_PASS_ON(libspectrum_byte*, libspectrum_tape_block_data, (libspectrum_tape_block * block), (block))
RASTREL_PASS_ON(size_t, libspectrum_tape_block_data_length, (libspectrum_tape_block * block), (block))
RASTREL_PASS_ON(libspectrum_tape_type, libspectrum_tape_block_type, (libspectrum_tape_block * block), (block))
RASTREL_PASS_ON(libspectrum_tape_block*, libspectrum_tape_current_block, (libspectrum_tape * tape), (tape))
RASTREL_PASS_ON(libspectrum_error, libspectrum_tape_free, (libspectrum_tape * tape), (tape))
RASTREL_PASS_ON(libspectrum_error, libspectrum_tape_get_next_edge,
                (libspectrum_dword * tstates, int* flags, libspectrum_tape* tape), (tstates, flags, tape))
RASTREL_PASS_ON(libspectrum_tape_block*, libspectrum_tape_iterator_init,
                (libspectrum_tape_iterator * iterator, libspectrum_tape* tape), (iterator, tape))
RASTREL_PASS_ON(libspectrum_tape_block*, libspectrum_tape_iterator_next, (libspectrum_tape_iterator * iterator),
                (iterator))
RASTREL_PASS_ON(libspectrum_error, libspectrum_tape_nth_block, (libspectrum_tape * tape, int n), (tape, n))
RASTREL_PASS_ON(libspectrum_error, libspectrum_tape_read,
                (libspectrum_tape * tape, const libspectrum_byte* buffer, size_t length, libspectrum_id_t type,
                 const char* filename),
                (tape, buffer, length, type, filename))
