#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/formattable.h"

namespace rastrel {

class Files;

// The sets a command line picks: set numbers 0..63 and ranges of them ("5-7"), separated by
// commas, as "0-3" or "0,2,5-7"; the numbers in ascending order, each once. Empty when the
// text is no such list (a blank, a range running backwards, a number past 63).
std::optional<std::vector<int>> readSetList(const std::string& text);

// One file converted by rastrel-convert.
struct Conversion {
    std::string input;
    std::string output;
    const ExportFormat* format = nullptr;
    std::vector<int> sets;  // the input's sets to take, in order; empty for all of them
    TapeOptions tape;       // for the tape image
    bool tapeNameGiven = false;  // otherwise the tape is named after the output file, without its extension
    int fzxTracking = 1;         // for the proportional FZX font, as ExportSource::fzxTracking
};

// Reads the input as Import does (its kind told by its contents; of a tape of several
// blocks, the block Import chooses at first), takes the sets asked for and writes them
// to the output in the format through the checked write, replacing a file there. Empty
// when written; otherwise why not, as the window says it, a Russian sentence.
std::optional<std::string> convertFile(const Conversion& conversion, Files& files);

// Where an input converted into a folder goes: the folder, the input's file name without
// its extension, the format's extension.
std::string outputPathIn(const std::string& folder, const std::string& input, const ExportFormat& format);

}  // namespace rastrel
