/*
 * Checks that countOf joins a count with the right one of three Russian word forms.
 */
#include <gtest/gtest.h>

#include "text/plural.h"

namespace rastrel {
namespace {

TEST(Plural, FormFollowsTheLastTwoDigits)
{
    // The teens take the third form whatever their last digit: 21 gives "набор", but 11 and 111
    // give "наборов".
    const struct {
        long long count;
        const char* text;
    } cases[] = {
        {0, "0 наборов"},     {1, "1 набор"},       {2, "2 набора"},     {4, "4 набора"},
        {5, "5 наборов"},     {11, "11 наборов"},   {12, "12 наборов"},  {14, "14 наборов"},
        {21, "21 набор"},     {22, "22 набора"},    {25, "25 наборов"},  {64, "64 набора"},
        {101, "101 набор"},   {111, "111 наборов"}, {112, "112 наборов"}, {1000001, "1000001 набор"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countOf(c.count, "набор", "набора", "наборов"), c.text) << c.count;
}

}  // namespace
}  // namespace rastrel
