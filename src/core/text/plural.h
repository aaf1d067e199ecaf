#pragma once

#include <string>

namespace rastrel {

// The Russian form of a noun after a count: one is the form after 1, 21, 31 ... ("набор"),
// few after 2..4, 22..24 ... ("набора"), many after 0, 5..20, 25..30 ... ("наборов").
const std::string& pluralForm(long long count, const std::string& one, const std::string& few,
                              const std::string& many);

// The count in digits, a space and the noun in its form: "1 набор", "3 набора", "11 наборов".
std::string countOf(long long count, const std::string& one, const std::string& few, const std::string& many);

// The counts the program shows most: "1 байт", "2 байта", "5 байт"; "1 набор", "2 набора", "5 наборов".
std::string countOfBytes(long long count);
std::string countOfSets(long long count);

}  // namespace rastrel
