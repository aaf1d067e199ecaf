#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QTest>
#include <ostream>

// QSize as the failures of the tests print it.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace rastrel::testing {

// Whether what read() gives becomes the expected value within the time, the events handled
// meanwhile. For GoogleTest: QTRY_COMPARE and QTRY_VERIFY report to QTest and return, so a
// test that used them could never fail.
template <typename Read, typename Value>
::testing::AssertionResult becomes(Read read, const Value& expected, int timeoutMs = 5000)
{
    if (QTest::qWaitFor([&] { return read() == expected; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still " << ::testing::PrintToString(read()) << " after " << timeoutMs
                                         << " ms, not " << ::testing::PrintToString(expected);
}

}  // namespace rastrel::testing
