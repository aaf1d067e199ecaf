// The Amstrad CPC listing read back the way the CPC's BASIC reads it, by a parser written
// here from the CPC's manual: numbered lines ending in CR LF, SYMBOL AFTER n making the
// characters n..255 definable, SYMBOL n,r1,...,r8 giving character n its rows from the top
// (bit 7 the leftmost pixel, missing rows 0), numbers decimal, &hex or &X binary.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fontsamples.h"
#include "formats/export/basicexport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Rows = std::array<int, 8>;

// What a listing defines, or why the CPC would refuse it.
struct CpcCharacters {
    std::map<int, Rows> defined;
    std::string error;  // empty when every line was taken
};

class CpcReader {
public:
    explicit CpcReader(const std::string& line) : text(line) {}

    void skipSpaces()
    {
        while (at < text.size() && text[at] == ' ')
            ++at;
    }
    bool word(const std::string& keyword)
    {
        skipSpaces();
        if (text.size() - at < keyword.size())
            return false;
        for (std::size_t i = 0; i < keyword.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text[at + i])) != keyword[i])
                return false;
        at += keyword.size();
        return true;
    }
    bool symbol(char c)
    {
        skipSpaces();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    std::optional<long> number()
    {
        skipSpaces();
        int base = 10;
        if (symbol('&')) {
            base = at < text.size() && std::toupper(static_cast<unsigned char>(text[at])) == 'X' ? 2 : 16;
            if (base == 2)
                ++at;
            else if (at < text.size() && std::toupper(static_cast<unsigned char>(text[at])) == 'H')
                ++at;
        }
        const std::size_t start = at;
        long value = 0;
        while (at < text.size()) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
            if (digit >= base)
                break;
            value = value * base + digit;
            if (value > 65535)
                return std::nullopt;
            ++at;
        }
        if (at == start)
            return std::nullopt;
        return value;
    }
    bool atEnd()
    {
        skipSpaces();
        return at == text.size();
    }

private:
    const std::string& text;
    std::size_t at = 0;
};

CpcCharacters readCpcListing(const std::string& listing)
{
    CpcCharacters result;
    long previousLine = 0;
    long definableFrom = 256;  // nothing is definable before SYMBOL AFTER
    std::size_t start = 0;
    while (start < listing.size()) {
        const std::size_t end = listing.find("\r\n", start);
        if (end == std::string::npos)
            return {{}, "a line without CR LF at its end"};
        const std::string line = listing.substr(start, end - start);
        start = end + 2;
        const auto fail = [&](const std::string& why) { return CpcCharacters{{}, why + ": " + line}; };
        for (const char c : line)
            if (c < 32 || c > 126)
                return fail("not printable ASCII");
        CpcReader in(line);
        const auto lineNumber = in.number();
        if (!lineNumber || *lineNumber < 1 || *lineNumber <= previousLine)
            return fail("no line number, or not after the last");
        previousLine = *lineNumber;
        if (!in.word("SYMBOL"))
            return fail("not a SYMBOL statement");
        if (in.word("AFTER")) {
            const auto first = in.number();
            if (!first || *first > 256 || !in.atEnd())
                return fail("Improper argument");
            definableFrom = *first;
            continue;
        }
        const auto code = in.number();
        if (!code || *code > 255 || *code < definableFrom)
            return fail("Improper argument");
        Rows rows{};
        for (std::size_t row = 0; in.symbol(','); ++row) {
            const auto value = in.number();
            if (row >= rows.size() || !value || *value > 255)
                return fail("Improper argument");
            rows[row] = static_cast<int>(*value);
        }
        if (!in.atEnd())
            return fail("Syntax error");
        result.defined[static_cast<int>(*code)] = rows;
    }
    return result;
}

}  // namespace

// Each of the 96 characters defined once, at its own code, with the set's bytes.
TEST(CpcListing, ReadBackGivesEveryCharacterOfTheSet)
{
    std::vector<SpectrumSet> sets = realFonts();
    sets.push_back(patternSet(3));  // every byte value
    SpectrumSet blank{};
    sets.push_back(blank);
    blank.fill(255);
    sets.push_back(blank);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        SCOPED_TRACE(s);
        const std::string listing = writeCpcBasicSet(sets[s]);
        EXPECT_EQ(listing.rfind("10 SYMBOL AFTER 32\r\n", 0), 0u);
        const CpcCharacters read = readCpcListing(listing);
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.defined.size(), 96u);
        for (int code = 32; code < 128; ++code) {
            ASSERT_EQ(read.defined.count(code), 1u) << code;
            for (int row = 0; row < 8; ++row)
                EXPECT_EQ(read.defined.at(code)[static_cast<std::size_t>(row)],
                          sets[s][static_cast<std::size_t>((code - 32) * 8 + row)])
                    << code << " row " << row;
        }
    }
}

// The reader refuses what the CPC would, so its passing the listings above says something.
TEST(CpcListing, TheReaderRefusesWhatTheCpcWould)
{
    const char* refused[] = {
        "10 SYMBOL 65,1,2,3,4,5,6,7,8\r\n",                            // no SYMBOL AFTER first
        "10 SYMBOL AFTER 66\r\n20 SYMBOL 65,1\r\n",                    // below the definable ones
        "10 SYMBOL AFTER 32\r\n20 SYMBOL 65,1,2,3,4,5,6,7,8,9\r\n",    // nine rows
        "10 SYMBOL AFTER 32\r\n20 SYMBOL 65,256\r\n",                  // no byte
        "10 SYMBOL AFTER 32\n20 SYMBOL 65,1\n",                        // lines ending in LF alone
        "20 SYMBOL AFTER 32\r\n10 SYMBOL 65,1\r\n",                    // lines out of order
    };
    for (const char* listing : refused)
        EXPECT_NE(readCpcListing(listing).error, "") << listing;
    const CpcCharacters read = readCpcListing("10 symbol after 32\r\n20 SYMBOL &41, &X10000001,&hFF\r\n");
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.defined.at(65), (Rows{129, 255, 0, 0, 0, 0, 0, 0}));
}
