/*
 * Builds the failure results and shared messages of the import readers, and cuts plain runs of
 * bytes into sets. importSetBytes sends each refusal through importFailure, whose non-empty error
 * is what makes ok() false.
 */
#include "formats/import/importresult.h"

#include <algorithm>

#include "text/plural.h"

namespace rastrel {

ImportResult importFailure(std::string error)
{
    ImportResult result;
    result.error = std::move(error);
    return result;
}


std::string tooManySetsMessage(std::size_t sets, const std::string& where)
{
    return "Наборов символов " + where + ": " + std::to_string(sets) + ", а шрифт вмещает не больше " +
           std::to_string(maxSets) + ".";
}

std::string droppedGlyphsMessage(std::size_t dropped)
{
    const auto count = static_cast<long long>(dropped);
    return "Из шрифта взяты только символы с кодами от 32 до 127 размером до 8 × 8 точек; " +
           pluralForm(count, "не вошёл", "не вошли", "не вошли") + " " + countOf(count, "символ", "символа", "символов") +
           ".";
}

ImportResult importSetBytes(const std::uint8_t* bytes, std::size_t count, const std::string& where)
{
    // Zero is a multiple of 768 as well, so without this test empty data would pass as a success
    // with no sets.
    if (count == 0)
        return importFailure("Наборов символов " + where + " нет: данные пусты.");
    if (count % spectrumSetBytes != 0)
        return importFailure("Данные " + where + " занимают " + countOfBytes(static_cast<long long>(count)) +
                             ", а это не кратно 768: каждый набор символов занимает ровно 768 байт.");
    // The division is exact here: 1536 bytes give 2 sets, the second starting at byte 768. The
    // limit is checked before the resize, so it also bounds the allocation.
    const std::size_t sets = count / spectrumSetBytes;
    if (sets > maxSets)
        return importFailure(tooManySetsMessage(sets, where));
    ImportResult result;
    result.sets.resize(sets);
    for (std::size_t s = 0; s < sets; ++s)
        std::copy_n(bytes + s * spectrumSetBytes, spectrumSetBytes, result.sets[s].begin());
    return result;
}

}  // namespace rastrel
