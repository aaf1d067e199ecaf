#include <gtest/gtest.h>

#include <vector>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Records the areas the session shows instead of the whole grid.
struct AreaView : FakeView {
    std::vector<PixelArea> areas;
    void showGridArea(const PixelArea& area) override { areas.push_back(area); }
};

struct AreaFixture {
    AreaView view;
    ScriptedDialogs dialogs;
    MemFiles files;
    Editor e{view, dialogs, files};
    AreaFixture() { e.start(); }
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
TEST(GridCell, PaintingDrawsAndShowsOnlyTheCellAndTheCanvasStaysWhole)
{
    const struct {
        int column, row;
    } cells[] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}, {3, 4}, {1, 6}};
    for (const auto& c : cells) {
        SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
        AreaFixture f;
        f.e.session.choosePalette(PaletteChoice::cyanOnBlue);
        f.view.areas.clear();
        f.view.gridShows = 0;
        f.e.session.pressOnGrid(1, c.column * 32 + 5, c.row * 32 + 30);
        EXPECT_EQ(f.view.areas, (std::vector<PixelArea>{{c.column * 32, c.row * 32, 32, 32}}));
        EXPECT_EQ(f.view.gridShows, 0);
        EXPECT_EQ(pixels(f.e.renderer.grid()), fullGrid(f.e.session.editedGlyph, f.e.session.colours));

        f.e.session.pressOnGrid(2, c.column * 32 + 31, c.row * 32);  // and cleared again
        EXPECT_EQ(f.view.areas.size(), 2u);
        EXPECT_EQ(pixels(f.e.renderer.grid()), fullGrid(Glyph{}, f.e.session.colours));
    }
}

// A drag across every cell leaves the canvas as one full redraw of the glyph would.
TEST(GridCell, ADragLeavesTheCanvasAsAFullRedraw)
{
    AreaFixture f;
    f.e.session.pressOnGrid(1, 0, 0);
    for (int i = 0; i < 200; ++i) {
        if (i % 50 == 0)
            f.e.session.pressOnGrid(i % 100 == 0 ? 2 : 1, (i * 37) % 256, (i * 13) % 256);
        f.e.session.moveOnGrid((i * 37) % 256, (i * 13) % 256);
    }
    f.e.session.releaseOnGrid();
    EXPECT_EQ(f.view.areas.size(), 205u);
    EXPECT_EQ(pixels(f.e.renderer.grid()), fullGrid(f.e.session.editedGlyph, f.e.session.colours));
}
