/*
 * Translates between Cyrillic letters and their codes by position in tables: a letter's index plus
 * the base of its case, 0x40 or 0x60, is its code, and the code minus that base is the index back.
 * koi7Code searches the UTF-32 tables and koi7Letter indexes the UTF-8 ones, so both pairs must
 * keep the same order.
 */
#include "text/koi7.h"

#include <array>

namespace rastrel {

namespace {

// Upper case from 0x40, lower case from 0x60, 31 letters each.
constexpr std::array<char32_t, 31> upperLetters = {U'Ю', U'А', U'Б', U'Ц', U'Д', U'Е', U'Ф', U'Г', U'Х', U'И', U'Й',
                                                   U'К', U'Л', U'М', U'Н', U'О', U'П', U'Я', U'Р', U'С', U'Т', U'У',
                                                   U'Ж', U'В', U'Ь', U'Ы', U'З', U'Ш', U'Э', U'Щ', U'Ч'};
constexpr std::array<char32_t, 31> lowerLetters = {U'ю', U'а', U'б', U'ц', U'д', U'е', U'ф', U'г', U'х', U'и', U'й',
                                                   U'к', U'л', U'м', U'н', U'о', U'п', U'я', U'р', U'с', U'т', U'у',
                                                   U'ж', U'в', U'ь', U'ы', U'з', U'ш', U'э', U'щ', U'ч'};

// The UTF-8 of the letters, in code order 0x40..0x5E then 0x60..0x7E.
constexpr std::array<const char*, 31> upperUtf8 = {"Ю", "А", "Б", "Ц", "Д", "Е", "Ф", "Г", "Х", "И", "Й",
                                                   "К", "Л", "М", "Н", "О", "П", "Я", "Р", "С", "Т", "У",
                                                   "Ж", "В", "Ь", "Ы", "З", "Ш", "Э", "Щ", "Ч"};
constexpr std::array<const char*, 31> lowerUtf8 = {"ю", "а", "б", "ц", "д", "е", "ф", "г", "х", "и", "й",
                                                   "к", "л", "м", "н", "о", "п", "я", "р", "с", "т", "у",
                                                   "ж", "в", "ь", "ы", "з", "ш", "э", "щ", "ч"};

}  // namespace

std::optional<int> koi7Code(char32_t codePoint)
{
    if (codePoint >= 0x20 && codePoint < 0x40)
        return static_cast<int>(codePoint);
    if (codePoint == U'_' || codePoint == 0x7F)
        return static_cast<int>(codePoint);
    // Folded before the search because the tables hold neither letter: ё becomes е, found at index
    // 5, and gives 0x65.
    if (codePoint == U'Ё')
        codePoint = U'Е';
    else if (codePoint == U'ё')
        codePoint = U'е';
    // One index serves both cases since the tables are equally long: Ж and ж are both at 22,
    // giving 0x56 and 0x76.
    for (std::size_t i = 0; i < upperLetters.size(); ++i) {
        if (upperLetters[i] == codePoint)
            return 0x40 + static_cast<int>(i);
        if (lowerLetters[i] == codePoint)
            return 0x60 + static_cast<int>(i);
    }
    return std::nullopt;
}

const char* koi7Letter(int code)
{
    // Stops short of 0x5F, whose index 31 would be past the table; 0x5E gives 30, the last letter.
    if (code >= 0x40 && code < 0x5F)
        return upperUtf8[code - 0x40];
    if (code >= 0x60 && code < 0x7F)
        return lowerUtf8[code - 0x60];
    return "";
}

}  // namespace rastrel
