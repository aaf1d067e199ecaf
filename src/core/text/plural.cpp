/*
 * Picks the Russian noun form from the last two digits of a count and joins it to the number.
 */
#include "text/plural.h"

namespace rastrel {

const std::string& pluralForm(long long count, const std::string& one, const std::string& few,
                              const std::string& many)
{
    // The remainder is taken before the sign is dropped, so negating cannot overflow even for the
    // lowest long long.
    const long long n = count < 0 ? -(count % 100) : count % 100;
    // Tested before the last digit: 111 leaves 11 and takes many, while 121 leaves 21 and takes
    // one.
    if (n >= 11 && n <= 14)
        return many;
    switch (n % 10) {
    case 1: return one;
    case 2:
    case 3:
    case 4: return few;
    default: return many;
    }
}

std::string countOf(long long count, const std::string& one, const std::string& few, const std::string& many)
{
    return std::to_string(count) + " " + pluralForm(count, one, few, many);
}

std::string countOfBytes(long long count) { return countOf(count, "байт", "байта", "байт"); }

std::string countOfSets(long long count) { return countOf(count, "набор", "набора", "наборов"); }

}  // namespace rastrel
