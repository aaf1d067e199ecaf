#include <gtest/gtest.h>

#include "history/history.h"

using namespace rastrel;

namespace {

// The deletion of a set whose first glyph holds the step's number.
HistoryStep deletion(int number)
{
    SetsChange change;
    change.index = number % 64;
    change.removed.resize(1);
    change.removed[0][0][0][0] = static_cast<std::uint8_t>(number);
    change.removed[0][0][0][1] = static_cast<std::uint8_t>(number >> 8);
    HistoryStep step;
    step.fontChanges.push_back(std::move(change));
    return step;
}

int numberOf(const HistoryStep& step)
{
    const auto& glyph = std::get<SetsChange>(step.fontChanges[0]).removed[0][0];
    return glyph[0][0] | glyph[0][1] << 8;
}

HistoryStep glyphEdit()
{
    HistoryStep step;
    step.editedAfter[0][0] = 1;
    return step;
}

}  // namespace

// Far more set deletions than 64 MiB hold: the history never holds more, counts every set it
// keeps, keeps well over 1,000 of them, and the ones it dropped are the oldest.
TEST(History, TheOldestStepsGoFirstToStayUnderSixtyFourMebibytes)
{
    History history;
    ASSERT_EQ(history.byteLimit(), std::size_t{64} << 20);
    const int steps = 12000;  // 72 MiB of sets
    for (int i = 0; i < steps; ++i) {
        history.record(deletion(i));
        ASSERT_LE(history.byteCount(), history.byteLimit()) << i;
    }
    const std::size_t kept = history.stepCount();
    EXPECT_GE(kept, 1000u);
    EXPECT_LT(kept, static_cast<std::size_t>(steps));
    EXPECT_GE(history.byteCount(), kept * sizeof(GlyphSet));
    EXPECT_GT(history.byteCount() + 2 * sizeof(GlyphSet), history.byteLimit());  // it was full

    int expected = steps - 1;
    while (const HistoryStep* step = history.undo())
        ASSERT_EQ(numberOf(*step), expected--);
    EXPECT_EQ(expected, steps - 1 - static_cast<int>(kept));
    while (history.redo()) {
    }
    EXPECT_EQ(history.stepCount(), kept);

    history.clear();
    EXPECT_EQ(history.byteCount(), 0u);
    EXPECT_FALSE(history.canUndo());
}

TEST(History, ByteCountFollowsUndoneStepsBeingDropped)
{
    History history;
    for (int i = 0; i < 5; ++i)
        history.record(deletion(i));
    const std::size_t five = history.byteCount();
    history.undo();
    history.undo();
    EXPECT_EQ(history.byteCount(), five);  // undone steps stay until a new step replaces them
    history.record(glyphEdit());
    EXPECT_LT(history.byteCount(), five - sizeof(GlyphSet));
    EXPECT_EQ(history.stepCount(), 4u);
    EXPECT_FALSE(history.canRedo());
}

