#pragma once

#include <string>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// What a reader found: 1..64 sets, or none and the reason as a Russian sentence (UTF-8).
struct ImportResult {
    std::vector<SpectrumSet> sets;
    std::string error;

    bool ok() const { return error.empty(); }
};

ImportResult importFailure(std::string error);

// The sets in bytes, which must be 768 × n bytes with n = 1..64; where names the place
// ("в файле", "на ленте") in the messages.
ImportResult importSetBytes(const std::uint8_t* bytes, std::size_t count, const std::string& where);

// The count with the word in its form: "1 байт", "2 байта", "5 байт".
std::string byteCount(std::size_t count);

// The message for more than 64 sets.
std::string tooManySetsMessage(std::size_t sets, const std::string& where);

}  // namespace rastrel
