#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <libspectrum.h>

namespace rastrel {

// Initialises libspectrum once for the whole process (libspectrum_init may be called only
// once), before anything else is asked of it: silences its messages on stderr, since every
// failure reaches the user as a Russian sentence instead, and makes it allocate through
// allocators that note each block's size. False when the library could not start.
bool libspectrumReady();

// The library, opened at the first call (libspectrumloader.cpp); null when it is missing.
void* libspectrumLibrary();
// One of its symbols; ends the program when the library or the symbol is missing.
void* libspectrumSymbol(const char* name);
// Whether the library's constants have the values the program was built with.
bool libspectrumConstantsAgree();

// The size of a block libspectrum allocated and has not freed; 0 for any other pointer.
// libspectrum does not promise the length of what it hands out: a damaged .z80 whose
// compressed page unpacks to fewer than 16384 bytes comes back as a shorter page.
std::size_t libspectrumBlockSize(const void* block);

// The formats the readers hand to libspectrum: the tapes .tap, .tzx, .pzx, .csw and the
// snapshots .sna, .z80, .szx. Its readers of the others are left alone: the Warajevo .tap
// reader of libspectrum 1.5 frees the tape's blocks on a damaged file and then
// libspectrum_tape_free frees them again.
//
// libspectrum is never asked what a file is: libspectrum_identify_file unpacks gzip and
// bzip2 files in memory without a bound (a file that merely starts with "BZh" kept it busy
// for ever), and libspectrum_tape_read and libspectrum_snap_read unpack whatever looks
// compressed by its signature or by the extension of the name they are given. So the
// readers check the signatures themselves, refuse compressed files (isCompressedFile)
// before libspectrum sees them, and pass it the explicit type and no file name.
bool isTapeType(libspectrum_id_t id);
bool isSnapshotType(libspectrum_id_t id);

// A gzip, bzip2 or zip file, by its signature; the program does not unpack them.
bool isCompressedFile(const std::vector<std::uint8_t>& bytes);
extern const std::string compressedFileMessage;

// The format a signature names: .tzx, .pzx, .csw, .szx; unknown for any other file.
libspectrum_id_t signatureType(const std::vector<std::uint8_t>& bytes);

// The format an extension (lower case, without the dot) names among the readable ones.
libspectrum_id_t extensionType(const std::string& extension);

}  // namespace rastrel
