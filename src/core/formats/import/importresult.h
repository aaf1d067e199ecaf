#pragma once

#include <string>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel {

// One of several blocks of a tape that each may hold sets, as the user is offered them.
struct SetBlock {
    int number = 0;          // its place among the tape's blocks, headers counted, from 1
    bool hasHeader = false;  // whether a Code header describes it: then its name and load address
    std::string name;        // in the tape's single-byte code, the trailing spaces dropped
    unsigned address = 0;
    std::vector<SpectrumSet> sets;  // 1..64
};

// What a reader found: 1..64 sets, or none and the reason as a Russian sentence (UTF-8).
// A file with two or more blocks that may hold sets lists them all in blocks, in file
// order; sets then holds those of blocks[preferredBlock].
struct ImportResult {
    std::vector<SpectrumSet> sets;
    std::string error;
    std::vector<SetBlock> blocks;
    std::size_t preferredBlock = 0;
    // The glyphs with ink that a font of more or other characters held beyond those taken.
    std::size_t droppedGlyphs = 0;

    bool ok() const { return error.empty(); }
};

ImportResult importFailure(std::string error);

// The sets in bytes, which must be 768 × n bytes with n = 1..64; where names the place
// ("в файле", "на ленте") in the messages.
ImportResult importSetBytes(const std::uint8_t* bytes, std::size_t count, const std::string& where);

// The message for more than 64 sets.
std::string tooManySetsMessage(std::size_t sets, const std::string& where);

// What the user is told after a font of more or other characters came in: what was taken
// and how many glyphs were left out.
std::string droppedGlyphsMessage(std::size_t dropped);

}  // namespace rastrel
