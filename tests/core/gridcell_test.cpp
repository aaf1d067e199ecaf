#include <gtest/gtest.h>

#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Records the cells the session shows instead of the whole grid.
struct CellsView : FakeView {
    struct Cells {
        int left, top, right, bottom;
        friend bool operator==(const Cells&, const Cells&) = default;
    };
    std::vector<Cells> shown;
    void showGridCells(int left, int top, int right, int bottom) override { shown.push_back({left, top, right, bottom}); }
};

struct CellsFixture {
    CellsView view;
    ScriptedDialogs dialogs;
    MemFiles files;
    MemClipboard clipboard;
    MemSettings settings;
    Editor e{view, dialogs, files, clipboard, settings};
    CellsFixture() { e.start(); }
};

// The grid canvas as a full redraw of the glyph draws it.
std::vector<std::uint32_t> fullGrid(const Glyph& glyph, Colours colours)
{
    Renderer renderer;
    renderer.drawGrid(glyph, colours);
    const Canvas& grid = renderer.grid();
    return {grid.data(), grid.data() + grid.width() * grid.height()};
}

std::vector<std::uint32_t> pixels(const Canvas& canvas)
{
    return {canvas.data(), canvas.data() + canvas.width() * canvas.height()};
}

}  // namespace

// Corners, edges and the middle: the cells with and without the lines over them.
TEST(GridCell, APressShowsOnlyItsCellAndTheCanvasStaysWhole)
{
    const struct {
        int column, row;
    } cells[] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}, {3, 4}, {1, 6}};
    for (const auto& c : cells) {
        SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
        CellsFixture f;
        f.e.session.choosePalette(PaletteChoice::cyanOnBlue);
        f.view.gridShows = 0;
        f.e.session.pressOnGrid(1, c.column * 32 + 5, c.row * 32 + 30);
        EXPECT_EQ(f.view.shown, (std::vector<CellsView::Cells>{{c.column, c.row, c.column, c.row}}));
        EXPECT_EQ(f.view.gridShows, 0);
        EXPECT_EQ(pixels(f.e.renderer.grid()), fullGrid(f.e.session.editedGlyph(), f.e.session.colours()));

        f.e.session.pressOnGrid(2, c.column * 32 + 31, c.row * 32);  // and cleared again
        EXPECT_EQ(f.view.shown.size(), 2u);
        EXPECT_EQ(pixels(f.e.renderer.grid()), fullGrid(Glyph{}, f.e.session.colours()));
    }
}

// A drag across the grid, with lines filled between its positions, leaves the canvas as
// one full redraw of the glyph would.
TEST(GridCell, ADragLeavesTheCanvasAsAFullRedraw)
{
    CellsFixture f;
    f.e.session.pressOnGrid(1, 0, 0);
    for (int i = 0; i < 200; ++i) {
        if (i % 50 == 0)
            f.e.session.pressOnGrid(i % 100 == 0 ? 2 : 1, (i * 37) % 256, (i * 13) % 256);
        f.e.session.moveOnGrid((i * 37) % 256, (i * 13) % 256);
    }
    f.e.session.releaseOnGrid();
    EXPECT_GT(f.view.shown.size(), 200u);
    EXPECT_EQ(pixels(f.e.renderer.grid()), fullGrid(f.e.session.editedGlyph(), f.e.session.colours()));
}
