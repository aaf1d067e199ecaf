/*
 * Checks that readNumber takes a number from the front of a text, as decimal or as &H hexadecimal
 * or &O octal, and ignores what follows. Text without a number reads as 0, so an empty result is
 * left for values too large for a double.
 */
#include <gtest/gtest.h>

#include "formats/numberreader.h"

using namespace rastrel;

TEST(AddressText, ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks inside a number are skipped, so "6 0000" gives 60000. An exponent without digits is
    // dropped: "1e+" gives 1. Digits stop at the first one outside the base, so "&O18" gives 1.
    const Case cases[] = {
        {"60000", 60000},     {"23296", 23296},     {"65535", 65535},      {"65536", 65536},
        {"255", 255},         {"256", 256},         {"-5", -5},            {"+7", 7},
        {"511.5", 511.5},     {"32768.5", 32768.5}, {".5", 0.5},           {"5.", 5},
        {"1.2.3", 1.2},       {"1e3", 1000},        {"1E+3", 1000},        {"25e-2", 0.25},
        {"1e", 1},            {"1e+", 1},           {"1e-999", 0},         {"6 0000", 60000},
        {" \t6\n0 0 0 0 ", 60000}, {"1 e 3", 1000}, {"60000abc", 60000},   {"1,5", 1},
        {"", 0},              {"abc", 0},           {"-", 0},              {".", 0},
        {"e5", 0},            {"&HEA60", 60000},    {"&hea60", 60000},     {"&O165140", 60000},
        {"&o17", 15},         {"&HFFFF", 65535},    {"&H10000", 65536},    {"&HFFFFFFFFFF", 1099511627775.0},
        {"&H1G", 1},          {"&O18", 1},          {"&H", 0},             {"&X10", 0},
        {"& H10", 16},        {"-&H10", 0},
    };
    for (const Case& c : cases) {
        const auto v = readNumber(c.text);
        ASSERT_TRUE(v.has_value()) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(*v, c.value) << '"' << c.text << '"';
    }
}

TEST(AddressText, NumbersTooLargeToRepresentFail)
{
    for (const char* text : {"1e999", "-1e400", "99999e99999999999999", "0.01e312"})
        EXPECT_FALSE(readNumber(text).has_value()) << text;
    EXPECT_TRUE(readNumber("1e308").has_value());
    // A zero mantissa stays 0 whatever the exponent.
    EXPECT_TRUE(readNumber("0e999").has_value());
}
