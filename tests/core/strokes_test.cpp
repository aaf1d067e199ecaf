#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The centre of a cell, in grid pixels; cells outside 0..7 lie beside the grid.
double centre(int cell) { return 32.0 * cell + 16; }

Glyph cells(std::initializer_list<std::pair<int, int>> list)
{
    Glyph g{};
    for (auto [x, y] : list)
        g[x][y] = 1;
    return g;
}

// A stroke of the left button through the given cells, on an empty glyph.
Glyph stroke(std::initializer_list<std::pair<int, int>> path)
{
    Glyph glyph{};
    Stroke s(PaintButton::set);
    auto cell = path.begin();
    s.press(PaintButton::set, GridCell{cell->first, cell->second}, glyph);
    for (++cell; cell != path.end(); ++cell)
        s.moveTo(GridCell{cell->first, cell->second}, glyph);
    return glyph;
}

}  // namespace

TEST(Stroke, TwoPositionsPaintTheWholeLineBetweenThem)
{
    EXPECT_EQ(stroke({{0, 0}, {7, 7}}),
              cells({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
    EXPECT_EQ(stroke({{7, 0}, {0, 7}}),
              cells({{7, 0}, {6, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {1, 6}, {0, 7}}));
    EXPECT_EQ(stroke({{1, 6}, {1, 2}}), cells({{1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}}));
    // A shallow line: one cell in each column, rounded to the nearer row.
    EXPECT_EQ(stroke({{0, 0}, {7, 3}}), cells({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}));
    EXPECT_EQ(stroke({{3, 7}, {0, 0}}),
              cells({{3, 7}, {3, 6}, {2, 5}, {2, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}));
}

// However steep or shallow, the line is unbroken: every cell touches the one before it.
TEST(Stroke, ALineHasNoGaps)
{
    for (int x0 = 0; x0 < 8; x0 += 7)
        for (int x1 = 0; x1 < 8; ++x1)
            for (int y1 = 0; y1 < 8; ++y1) {
                const Glyph painted = stroke({{x0, 0}, {x1, y1}});
                const bool alongX = std::abs(x1 - x0) >= y1;
                int count = 0;
                for (int i = 0; i < 8; ++i) {
                    int inLine = 0;  // cells painted in this column (or row)
                    for (int j = 0; j < 8; ++j)
                        inLine += alongX ? painted[i][j] : painted[j][i];
                    const int lo = alongX ? std::min(x0, x1) : 0, hi = alongX ? std::max(x0, x1) : y1;
                    EXPECT_EQ(inLine, i >= lo && i <= hi ? 1 : 0) << x0 << "->" << x1 << "," << y1 << " at " << i;
                    count += inLine;
                }
                EXPECT_EQ(count, 1 + std::max(std::abs(x1 - x0), y1));
            }
}

// A line that leaves the grid is painted up to the edge and no further, nothing wraps round;
// one coming in from outside is painted from the edge.
TEST(Stroke, LinesAreClippedToTheGrid)
{
    EXPECT_EQ(stroke({{5, 2}, {20, 2}}), cells({{5, 2}, {6, 2}, {7, 2}}));
    EXPECT_EQ(stroke({{4, 4}, {12, 12}}), cells({{4, 4}, {5, 5}, {6, 6}, {7, 7}}));
    EXPECT_EQ(stroke({{2, 1}, {-6, 1}}), cells({{2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(stroke({{-3, 3}, {2, 3}}), cells({{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(stroke({{3, 0}, {3, -9}, {3, 10}}), cells({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}));
    EXPECT_EQ(stroke({{-5, 3}, {12, 3}}), cells({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}));
    EXPECT_EQ(stroke({{-4, -4}, {-1, 12}}), Glyph{});  // beside the grid all the way
    // From far to far: the line goes down a row at its middle; the grid starts there in the
    // first case and ends just before it in the second.
    EXPECT_EQ(stroke({{-100000, 3}, {100000, 4}}),
              cells({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}));
    EXPECT_EQ(stroke({{-99990, 3}, {100010, 4}}),
              cells({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}));
}

// Positions that no pointer reports break the line: only the next real cell is painted.
TEST(Stroke, NoLineFromOrToAnImpossiblePosition)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double far : {nan, std::numeric_limits<double>::infinity(), 1e300, -4294967296.0 * 32}) {
        Glyph glyph{};
        Stroke s(PaintButton::set);
        EXPECT_FALSE(s.press(PaintButton::set, Stroke::cellAt(far, centre(3)), glyph)) << far;
        EXPECT_TRUE(s.moveTo(Stroke::cellAt(centre(4), centre(3)), glyph));
        EXPECT_EQ(glyph, cells({{4, 3}})) << far;
        EXPECT_FALSE(s.moveTo(Stroke::cellAt(centre(2), far), glyph));
        EXPECT_TRUE(s.moveTo(Stroke::cellAt(centre(2), centre(6)), glyph));
        EXPECT_EQ(glyph, cells({{4, 3}, {2, 6}})) << far;
    }
}

// Only the cells painted since the box was last taken are drawn again: the box of the line,
// however far its ends, and none for a move beside the grid.
TEST(Stroke, ThePaintedCellsAreTheBoxOfTheLineSinceTheyWereLastTaken)
{
    Glyph glyph{};
    Stroke s(PaintButton::set);
    EXPECT_EQ(s.takePaintedCells(), std::nullopt);
    s.press(PaintButton::set, GridCell{1, 6}, glyph);
    EXPECT_EQ(s.takePaintedCells(), (CellBox{1, 6, 1, 6}));
    s.moveTo(GridCell{5, 2}, glyph);
    EXPECT_EQ(s.takePaintedCells(), (CellBox{2, 2, 5, 5}));  // after the cell it came from
    EXPECT_EQ(s.takePaintedCells(), std::nullopt);
    EXPECT_TRUE(s.moveTo(GridCell{5, -40}, glyph));  // straight up off the grid: (5, 1) and (5, 0)
    EXPECT_EQ(s.takePaintedCells(), (CellBox{5, 0, 5, 1}));
    EXPECT_FALSE(s.moveTo(GridCell{-3, -40}, glyph));
    EXPECT_EQ(s.takePaintedCells(), std::nullopt);
    s.moveTo(GridCell{-100000, 3}, glyph);
    s.moveTo(GridCell{100000, 4}, glyph);
    EXPECT_EQ(s.takePaintedCells(), (CellBox{0, 4, 7, 4}));
    s.press(PaintButton::none, GridCell{0, 0}, glyph);  // the middle button takes over: paints nothing
    EXPECT_EQ(s.button(), PaintButton::none);
    EXPECT_EQ(s.takePaintedCells(), (CellBox{0, 0, 0, 0}));
    EXPECT_EQ(glyph, cells({{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {5, 1}, {5, 0}, {0, 4}, {1, 4}, {2, 4},
                            {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}));
}

TEST(Strokes, TheRightButtonClearsAlongTheLineAndEachMoveRedrawsOnce)
{
    Fixture f;
    Glyph full{};
    for (auto& column : full)
        column.fill(1);
    showOnGrid(f.e, full);
    const int shown = f.view.gridShows;
    f.e.session.pressOnGrid(2, centre(0), centre(7));
    f.e.session.moveOnGrid(centre(7), centre(0));
    EXPECT_EQ(f.view.gridShows, shown + 2);
    Glyph want{};
    for (auto& column : want)
        column.fill(1);
    for (int i = 0; i < 8; ++i)
        want[i][7 - i] = 0;
    EXPECT_EQ(f.e.session.editedGlyph(), want);
}
