#include <gtest/gtest.h>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Sets 0..last, each marked with its own number (+10) in one pixel.
void makesets(Editor& e, int last, int current)
{
    for (int s = 0; s <= last; ++s)
        e.fontdata[s][5][2][3] = static_cast<std::uint8_t>(s + 10);
    e.lastset = static_cast<std::uint8_t>(last);
    e.curset = static_cast<std::uint8_t>(current);
    e.refreshall();
}

int mark(const Editor& e, int set) { return e.fontdata[set][5][2][3]; }

}  // namespace

TEST(Sets, AddRefusesA65thSetSilently)
{
    Fixture f;
    makesets(f.e, 63, 10);
    f.e.addfont();
    EXPECT_EQ(f.e.lastset, 63);
    EXPECT_EQ(f.e.curset, 10);
    EXPECT_TRUE(f.dialogs.boxes.empty());
}

TEST(Sets, AddAppendsAnEmptySetAfterTheLastAndMakesItCurrent)
{
    Fixture f;
    makesets(f.e, 3, 0);
    f.e.fontdata[4][7][1][1] = 1;  // left over from an earlier set
    f.e.addfont();
    EXPECT_EQ(f.e.lastset, 4);
    EXPECT_EQ(f.e.curset, 4);
    for (const Glyph& g : f.e.fontdata[4])
        EXPECT_EQ(g, Glyph{});
    for (int s = 0; s <= 3; ++s)
        EXPECT_EQ(mark(f.e, s), s + 10);
    EXPECT_EQ(f.view.label2, "4");
}

TEST(Sets, DeletingTheOnlySetIsRefusedWithAMessage)
{
    Fixture f;
    f.e.fontdata[0][5][2][3] = 1;
    f.e.delfont();
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    const ShownBox& box = f.dialogs.boxes[0];
    EXPECT_EQ(box.text, "В шрифте должен быть хотя бы один набор. Удалить его нельзя");
    EXPECT_EQ(box.title, "Удаление");
    EXPECT_EQ(box.buttons, Buttons::ok);
    EXPECT_EQ(box.icon, Icon::none);
    EXPECT_EQ(f.e.lastset, 0);
    EXPECT_EQ(f.e.fontdata[0][5][2][3], 1);
}

TEST(Sets, DeleteAnsweredYesClosesTheGap)
{
    struct Case {
        int current;
        int newcurrent;
        std::vector<int> marks;  // sets 0..2 afterwards
    };
    const Case cases[] = {
        {1, 1, {10, 12, 13}},  // the middle: later sets move down, the number stays
        {3, 2, {10, 11, 12}},  // the last: nothing copied, the current set steps back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Fixture f;
        makesets(f.e, 3, c.current);
        f.dialogs.answers = {Answer::yes};
        f.e.delfont();
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text, "Удалить выбранный набор шрифта?");
        EXPECT_EQ(f.dialogs.boxes[0].title, "Удаление");
        EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesno);
        EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::none);
        EXPECT_EQ(f.e.lastset, 2);
        EXPECT_EQ(f.e.curset, c.newcurrent);
        for (int s = 0; s <= 2; ++s)
            EXPECT_EQ(mark(f.e, s), c.marks[s]);
        EXPECT_EQ(f.e.editbuf, f.e.fontdata[c.newcurrent][f.e.curchar]);
    }
}

TEST(Sets, DeleteAnsweredNoChangesNothingAndKeepsTheEdit)
{
    Fixture f;
    makesets(f.e, 3, 1);
    f.e.editbuf[0][0] = 1;  // not committed
    f.dialogs.answers = {Answer::no};
    f.e.delfont();
    EXPECT_EQ(f.e.lastset, 3);
    EXPECT_EQ(f.e.curset, 1);
    for (int s = 0; s <= 3; ++s)
        EXPECT_EQ(mark(f.e, s), s + 10);
    EXPECT_EQ(f.e.editbuf[0][0], 1);
}

TEST(Sets, DeleteThenAddGivesAnEmptySetNotTheDeletedOne)
{
    Fixture f;
    makesets(f.e, 3, 3);
    f.dialogs.answers = {Answer::yes};
    f.e.delfont();
    f.e.addfont();
    EXPECT_EQ(f.e.lastset, 3);
    EXPECT_EQ(mark(f.e, 3), 0);
}

TEST(Sets, StepsStopAtTheEndsWithoutWrapping)
{
    Fixture f;
    makesets(f.e, 2, 2);
    f.e.nextset();
    EXPECT_EQ(f.e.curset, 2);
    f.e.prevset();
    f.e.prevset();
    EXPECT_EQ(f.e.curset, 0);
    f.e.prevset();
    EXPECT_EQ(f.e.curset, 0);
    f.e.nextset();
    EXPECT_EQ(f.e.curset, 1);
    EXPECT_EQ(f.view.label2, "1");
}

TEST(Sets, AStepDropsAnUncommittedEditEvenWithAutomaticStoring)
{
    Fixture f;
    makesets(f.e, 1, 0);
    f.view.box2 = true;
    f.e.curchar = 5;
    f.e.refreshall();
    f.e.editbuf[6][6] = 1;
    f.e.nextset();
    EXPECT_EQ(f.e.curchar, 5);
    EXPECT_EQ(f.e.fontdata[0][5][6][6], 0);
    EXPECT_EQ(f.e.editbuf, f.e.fontdata[1][5]);
    EXPECT_EQ(f.e.editbuf[6][6], 0);
}

TEST(Sets, NoSetCommandTouchesChangedOrTheCharacter)
{
    for (const bool before : {false, true}) {
        Fixture f;
        makesets(f.e, 3, 1);
        f.e.curchar = 40;
        f.e.changed = before;
        f.dialogs.answers = {Answer::yes};
        f.e.addfont();
        f.e.delfont();
        f.e.prevset();
        f.e.nextset();
        EXPECT_EQ(f.e.changed, before);
        EXPECT_EQ(f.e.curchar, 40);
    }
}
