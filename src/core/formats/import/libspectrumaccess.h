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

// The size of a block libspectrum allocated and has not freed; 0 for any other pointer.
// libspectrum does not promise the length of what it hands out: a damaged .z80 whose
// compressed page unpacks to fewer than 16384 bytes comes back as a shorter page.
std::size_t libspectrumBlockSize(const void* block);

struct LibspectrumType {
    libspectrum_id_t id = LIBSPECTRUM_ID_UNKNOWN;
    libspectrum_class_t kind = LIBSPECTRUM_CLASS_UNKNOWN;
};

// The formats the readers hand to libspectrum: the tapes .tap, .tzx, .pzx, .csw and the
// snapshots .sna, .z80, .szx. Its readers of the others are left alone: the Warajevo .tap
// reader of libspectrum 1.5 frees the tape's blocks on a damaged file and then
// libspectrum_tape_free frees them again.
bool isReadableType(libspectrum_id_t id);

// libspectrum's verdict on a file, as libspectrum_identify_file gives it: by signatures,
// by guesses from the contents and by the extension of fileName (none when null), looking
// inside compressed files. Unknown unless the format is readable.
LibspectrumType identifiedType(const std::vector<std::uint8_t>& bytes, const char* fileName);

// The verdict on the contents alone, kept only for the formats with a signature (.tzx,
// .pzx, .csw, .szx, also compressed): for the others libspectrum guesses, and it takes any
// file that starts with zeros, as a raw font usually does, for a .z80 snapshot.
LibspectrumType signatureType(const std::vector<std::uint8_t>& bytes);

// The verdict on the extension of fileName alone; unknown unless the format is readable.
LibspectrumType extensionType(const std::string& fileName);

}  // namespace rastrel
