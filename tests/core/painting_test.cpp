#include <gtest/gtest.h>

#include <limits>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

struct Paint : Fixture {
    Paint() { view = FakeView{}; }
    int setCells() const
    {
        int n = 0;
        for (const auto& column : e.session.editedGlyph())
            for (auto cell : column)
                n += cell != 0;
        return n;
    }
};

}  // namespace

// The drag as a sequence of events, with the expected paint button, cells and redraws after each.
TEST(Painting, StateTable)
{
    Paint f;
    auto& e = f.e;

    e.session.moveOnGrid(40, 40);  // idle: a move does nothing
    EXPECT_EQ(e.session.editedGlyph(), Glyph{});
    EXPECT_EQ(f.view.gridShows, 0);

    e.session.pressOnGrid(1, 40, 40);  // left press paints (1, 1)
    EXPECT_EQ(e.session.paintButton(), PaintButton::set);
    EXPECT_EQ(e.session.editedGlyph()[1][1], 1);
    EXPECT_EQ(f.view.gridShows, 1);

    e.session.moveOnGrid(80, 40);  // drag paints (2, 1)
    EXPECT_EQ(e.session.editedGlyph()[2][1], 1);
    e.session.moveOnGrid(81, 41);  // same cell again: written and redrawn again
    EXPECT_EQ(f.view.gridShows, 3);

    e.session.pressOnGrid(2, 80, 40);  // right pressed during the drag: now erasing
    EXPECT_EQ(e.session.paintButton(), PaintButton::clear);
    EXPECT_EQ(e.session.editedGlyph()[2][1], 0);
    e.session.moveOnGrid(40, 40);
    EXPECT_EQ(e.session.editedGlyph()[1][1], 0);

    e.session.releaseOnGrid();  // releasing either button ends the drag
    EXPECT_EQ(e.session.paintButton(), PaintButton::none);
    EXPECT_EQ(f.view.gridShows, 5);
    e.session.moveOnGrid(200, 200);
    EXPECT_EQ(f.setCells(), 0);
    EXPECT_EQ(f.view.gridShows, 5);

    // A move that reports no button still paints while a drag is recorded.
    e.session.pressOnGrid(1, -100, -100);  // off the grid: paints nothing
    e.session.moveOnGrid(0, 0);
    EXPECT_EQ(e.session.editedGlyph()[0][0], 1);

    EXPECT_TRUE(e.document.modified);  // the painted glyph, unstored
    EXPECT_FALSE(e.document.fontDiffersFromSaved());
    EXPECT_EQ(f.view.stripShows, 0);
    EXPECT_EQ(e.document.font.glyph(0, 1), Glyph{});
}

TEST(Painting, RightButtonClearsAnyValue)
{
    Paint f;
    setOnGrid(f.e, 3, 4, 7);
    f.e.session.pressOnGrid(2, 3 * 32 + 5, 4 * 32 + 5);
    EXPECT_EQ(f.e.session.editedGlyph()[3][4], 0);
    setOnGrid(f.e, 3, 4, 7);
    f.e.session.pressOnGrid(1, 3 * 32 + 5, 4 * 32 + 5);
    EXPECT_EQ(f.e.session.editedGlyph()[3][4], 1);
}

TEST(Painting, MiddleButtonRedrawsWithoutChangingACell)
{
    Paint f;
    setOnGrid(f.e, 2, 2);
    f.view = FakeView{};
    const Glyph before = f.e.session.editedGlyph();
    f.e.session.pressOnGrid(4, 70, 70);
    f.e.session.moveOnGrid(10, 10);
    EXPECT_EQ(f.e.session.editedGlyph(), before);
    EXPECT_EQ(f.view.gridShows, 2);
    f.e.session.moveOnGrid(-10, 10);
    EXPECT_EQ(f.view.gridShows, 2);
}

TEST(Painting, CellBoundariesAndPositionsOutsideTheGrid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y;
        int cx, cy;  // -1: outside, nothing painted or redrawn
    };
    const Case cases[] = {
        {31.9, 0, 0, 0},   {32, 0, 1, 0},    {255.9, 0, 7, 0},  {0, 255.9, 0, 7}, {255.9, 255.9, 7, 7},
        {256, 0, -1, -1},  {0, 256, -1, -1}, {-0.5, 0, -1, -1}, {0, -0.5, -1, -1}, {-0.25, 10, -1, -1},
        {nan, 10, -1, -1}, {10, nan, -1, -1}, {inf, 10, -1, -1}, {-inf, 10, -1, -1}, {1e300, 10, -1, -1},
        {10, -1e300, -1, -1}, {4294967296.0 * 32, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        Paint f;
        f.e.session.pressOnGrid(1, c.x, c.y);
        EXPECT_EQ(f.e.session.paintButton(), PaintButton::set);  // a press outside still starts the drag
        if (c.cx < 0) {
            EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
            EXPECT_EQ(f.view.gridShows, 0);
        } else {
            EXPECT_EQ(f.setCells(), 1);
            EXPECT_EQ(f.e.session.editedGlyph()[c.cx][c.cy], 1);
            EXPECT_EQ(f.view.gridShows, 1);
        }
    }
}

TEST(Painting, DragOutAndBackInPaintsOnlyInside)
{
    Paint f;
    f.e.session.pressOnGrid(1, 250, 10);
    f.e.session.moveOnGrid(260, 10);
    f.e.session.moveOnGrid(300, 50);
    f.e.session.moveOnGrid(250, 50);
    f.e.session.releaseOnGrid();  // released inside or out, the drag is over
    f.e.session.moveOnGrid(230, 10);
    EXPECT_EQ(f.setCells(), 2);
    EXPECT_EQ(f.e.session.editedGlyph()[7][0], 1);
    EXPECT_EQ(f.e.session.editedGlyph()[7][1], 1);
}
