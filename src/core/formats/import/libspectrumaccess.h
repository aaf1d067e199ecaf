#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <libspectrum.h>

namespace rastrel {

// Initialises libspectrum once for the whole process (libspectrum_init may be called only
// once) and silences its messages on stderr, since every failure reaches the user as a
// Russian sentence instead. False when the library could not start.
bool libspectrumReady();

struct LibspectrumType {
    libspectrum_id_t id = LIBSPECTRUM_ID_UNKNOWN;
    libspectrum_class_t kind = LIBSPECTRUM_CLASS_UNKNOWN;
};

// libspectrum's verdict on a file, as libspectrum_identify_file gives it: by signatures,
// by guesses from the contents and by the extension of fileName (none when null), looking
// inside compressed files.
LibspectrumType identifiedType(const std::vector<std::uint8_t>& bytes, const char* fileName);

// The verdict on the contents alone, kept only for the formats with a signature (.tzx,
// .pzx, .csw, .szx, also compressed): for the others libspectrum guesses, and it takes any
// file that starts with zeros, as a raw font usually does, for a .z80 snapshot.
LibspectrumType signatureType(const std::vector<std::uint8_t>& bytes);

// The verdict on the extension of fileName alone.
LibspectrumType extensionType(const std::string& fileName);

}  // namespace rastrel
