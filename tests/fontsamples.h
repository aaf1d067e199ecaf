#pragma once

// Sets for the tests of the font formats: real fonts from tests/data/fonts and made-up ones.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/spectrumset.h"

namespace rastrel::testing {

inline std::vector<std::uint8_t> readDataFile(const std::string& name)
{
    std::ifstream in(std::string(RASTREL_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Real Spectrum fonts taken from published programs, one set each.
inline std::vector<SpectrumSet> realFonts()
{
    std::vector<SpectrumSet> sets;
    for (const char* name : {"bones", "imperator", "killer-knight"}) {
        const std::vector<std::uint8_t> bytes = readDataFile(std::string("fonts/") + name + ".ch8");
        SpectrumSet set{};
        if (bytes.size() == set.size())
            std::copy(bytes.begin(), bytes.end(), set.begin());
        else
            ADD_FAILURE() << "the test font " << name << ".ch8 is missing from " << RASTREL_TEST_DATA;
        sets.push_back(set);
    }
    return sets;
}

// Every byte value three times, in an order that differs with seed.
inline SpectrumSet patternSet(int seed)
{
    SpectrumSet set;
    for (std::size_t i = 0; i < set.size(); ++i)
        set[i] = static_cast<std::uint8_t>(i * 167 + static_cast<std::size_t>(seed) * 59);
    return set;
}

inline std::vector<SpectrumSet> patternSets(int count)
{
    std::vector<SpectrumSet> sets;
    for (int s = 0; s < count; ++s)
        sets.push_back(patternSet(s));
    return sets;
}

inline std::vector<std::uint8_t> concatenated(const std::vector<SpectrumSet>& sets)
{
    std::vector<std::uint8_t> bytes;
    for (const SpectrumSet& set : sets)
        bytes.insert(bytes.end(), set.begin(), set.end());
    return bytes;
}

}  // namespace rastrel::testing
