/*
 * Converts one font file into another format, and works out the set list and output path that such
 * a conversion needs. convertFile goes from bytes to sets, to a Font, to the bytes of the format,
 * and writes only as its last step, so an earlier fault leaves an existing output as it was. All
 * file access goes through the Files it is given.
 */
#include "convert/conversion.h"

#include <algorithm>
#include <charconv>

#include "document/documentcommands.h"
#include "document/tapeparameters.h"
#include "font/font.h"
#include "formats/import/importer.h"
#include "formats/spectrumset.h"
#include "platform/files.h"
#include "text/plural.h"

namespace rastrel {

namespace {

// A set number 0..63 spelt with digits alone.
std::optional<int> setNumber(const std::string& text)
{
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    // Stopping short of the end refuses "5a", where from_chars reads 5 and stops at the letter; a
    // number too large for int comes back as a fault.
    if (text.empty() || fault != std::errc() || stop != end || number < 0 || number >= maxSets)
        return std::nullopt;
    return number;
}

// The name without its extension; a name that only starts with a dot has none.
std::string withoutExtension(const std::string& name)
{
    // Expects a bare file name: in a whole path, a dot in a folder's name could be taken for the
    // extension.
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::optional<std::vector<int>> readSetList(const std::string& text)
{
    std::vector<int> sets;
    std::size_t start = 0;
    // The bound is inclusive so that "0," gets a second, empty item and is refused. After the last
    // item start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        const auto first = setNumber(item.substr(0, dash));
        // A single number is a range of itself: "0,2,5-7" gives 0, 2, then 5, 6, 7.
        const auto last = dash == std::string::npos ? first : setNumber(item.substr(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        for (int set = *first; set <= *last; ++set)
            sets.push_back(set);
        start = comma + 1;
    }
    std::sort(sets.begin(), sets.end());
    // unique drops only neighbouring repeats, so the sort must come first: "3,1-3" gives 3, 1, 2,
    // 3, sorted 1, 2, 3, 3, and ends as 1, 2, 3.
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

std::optional<std::string> convertFile(const Conversion& conversion, Files& files)
{
    const ReadResult read = files.readFile(conversion.input, maxImportBytes);
    if (read.status != ReadStatus::ok)
        return readFault(read, conversion.input, maxImportBytes);
    const ImportResult imported = importSetsReadingPictures(
        read.bytes, conversion.input,
        [&files](const std::vector<std::uint8_t>& picture, const std::function<bool(PictureSize)>& accept, bool& refused) {
            return files.decodeAcceptedPicture(picture, accept, refused);
        });
    if (!imported.ok())
        return imported.error;

    std::vector<GlyphSet> sets = unpackSets(imported.sets);
    if (!conversion.sets.empty()) {
        const int count = static_cast<int>(sets.size());
        std::vector<GlyphSet> chosen;
        // Chosen sets are numbered anew from 0: taking 2 and 5 makes them sets 0 and 1 of the
        // output.
        for (const int set : conversion.sets) {
            if (set >= count)
                return "В файле " + quotedName(conversion.input) + " " + countOfSets(count) +
                       (count == 1 ? ", с номером 0" : ", с номерами от 0 до " + std::to_string(count - 1)) +
                       ": набора " + std::to_string(set) + " в нём нет.";
            chosen.push_back(sets[static_cast<std::size_t>(set)]);
        }
        sets = std::move(chosen);
    }
    Font font;
    font.replaceSets(0, font.setCount(), sets);

    const ExportFormat& format = *conversion.format;
    // A copy, since the conversion is const and the name may be filled in below.
    TapeOptions tape = conversion.tape;
    if (&format == &tapeFormat()) {
        // Counts the sets after the choice, as those are what the tape will hold.
        if (const auto refusal = tapeAddressRefusal(tape.address, font.setCount()))
            return refusal;
        if (!conversion.tapeNameGiven)
            tape.name = withoutExtension(fileNameOf(conversion.output));
    }
    ExportSource source{font, conversion.output, tape, files};
    source.fzxTracking = conversion.fzxTracking;
    const std::vector<std::uint8_t> bytes = format.write(source);
    // An empty result from the writer counts as a failure, and the output is not touched.
    const WriteStatus status = bytes.empty() ? WriteStatus::failed : files.writeFile(conversion.output, bytes);
    if (status != WriteStatus::written)
        return writeFault(status, conversion.output);
    return std::nullopt;
}

std::string outputPathIn(const std::string& folder, const std::string& input, const ExportFormat& format)
{
    // An empty folder stays empty, which keeps the path relative; a slash added to it would lead
    // to the root.
    const std::string folderPath = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return folderPath + withoutExtension(fileNameOf(input)) + format.extension;
}

}  // namespace rastrel
