#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fakes.h"
#include "figures.h"
#include "glyph/transforms.h"
#include "render/textpreview.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace rastrel::bench {

void timePreviewRedraw(benchmark::State& state, const Editor& e)
{
    const PreviewText text = decodePreviewText(defaultPreviewText());
    Canvas preview(1, 1);
    int set = 0;
    for (auto _ : state) {
        const EditSession& s = e.session;
        drawSpectrumPreview(preview, text, glyphsWithEdited(e.document.font.set(set), s.currentCharacter(), s.editedGlyph()),
                            SpectrumColours{}, 2);
        set = (set + 1) % e.document.font.setCount();
        benchmark::DoNotOptimize(preview.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace rastrel::bench

namespace {

using namespace rastrel::bench;

void redrawAll(benchmark::State& state)
{
    Fixture f;
    fillFont(f.e.document.font, maxSets);
    int set = 0;
    for (auto _ : state) {
        // Another set shown with its stored glyph: everything drawn, as redrawAll draws it.
        showStored(f.e, set, 1);
        set = (set + 1) % maxSets;
        benchmark::DoNotOptimize(f.e.renderer.strip().data());
        benchmark::DoNotOptimize(f.e.renderer.grid().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(redrawAll);

void redrawGrid(benchmark::State& state)
{
    Fixture f;
    fillFont(f.e.document.font, maxSets);
    // The cost of the grid does not depend on the glyph: each cell is filled in ink or paper.
    showOnGrid(f.e, f.e.document.font.glyph(0, 33));
    for (auto _ : state) {
        f.e.session.redrawGrid();
        benchmark::DoNotOptimize(f.e.renderer.grid().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(redrawGrid);

// The text preview's redraw after a change: the default text at 2x, five rows.
void redrawPreview(benchmark::State& state)
{
    Fixture f;
    fillFont(f.e.document.font, maxSets);
    timePreviewRedraw(state, f.e);
}
BENCHMARK(redrawPreview);

// A tool over all 96 glyphs of a set in a font of 64 sets, one step of the history, the
// strip and the grid drawn once.
void selectionTool(benchmark::State& state)
{
    Fixture f;
    fillFont(f.e.document.font, maxSets);
    f.e.session.markSaved();
    f.e.session.selectAll();
    const int stripShows = f.view.stripShows;
    for (auto _ : state) {
        f.e.session.invert();
        benchmark::DoNotOptimize(f.e.renderer.strip().data());
        benchmark::ClobberMemory();
    }
    if (f.view.stripShows - stripShows != static_cast<int>(state.iterations()))
        state.SkipWithError("the strip was not drawn once a command");
}
BENCHMARK(selectionTool);

// Its floor: the same 96 glyphs inverted in place, the strip and the grid drawn once.
void invertSetAndDraw(benchmark::State& state)
{
    Font font;
    fillFont(font, maxSets);
    Renderer renderer;
    for (auto _ : state) {
        for (Glyph& glyph : font.set(1))
            invert(glyph);
        renderer.drawStrip(font.set(1), {}, 1);
        renderer.drawGrid(font.glyph(1, 1), {});
        benchmark::DoNotOptimize(renderer.strip().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(invertSetAndDraw);

// The floors: the same number of 32-bit pixel writes as the surfaces hold.
struct Surfaces {
    std::vector<std::uint32_t> strip = std::vector<std::uint32_t>(768 * 72);
    std::vector<std::uint32_t> grid = std::vector<std::uint32_t>(256 * 256);
};

void fillAll(benchmark::State& state)
{
    Surfaces s;
    std::uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        std::fill(s.strip.begin(), s.strip.end(), colour);
        std::fill(s.grid.begin(), s.grid.end(), colour);
        benchmark::DoNotOptimize(s.strip.data());
        benchmark::DoNotOptimize(s.grid.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillAll);

void fillGrid(benchmark::State& state)
{
    Surfaces s;
    std::uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        std::fill(s.grid.begin(), s.grid.end(), colour);
        benchmark::DoNotOptimize(s.grid.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillGrid);

// The preview of the default text at 2x is 512 x 80 pixels in a border of 32: 576 x 144.
void fillPreview(benchmark::State& state)
{
    std::vector<std::uint32_t> preview(576 * 144);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        std::fill(preview.begin(), preview.end(), colour);
        benchmark::DoNotOptimize(preview.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillPreview);

constexpr int dragMoves = 10000;

// One press and 10,000 moves over the grid, along a path that crosses every cell,
// with the button switching at times between painting and erasing.
void drag(benchmark::State& state)
{
    Fixture f;
    std::vector<std::pair<double, double>> path;
    for (int i = 0; i < dragMoves; ++i)
        path.emplace_back(std::fmod(i * 7.31, 256.0), std::fmod(i * 2.97 + i / 40 * 32.0, 256.0));
    for (auto _ : state) {
        f.e.session.pressOnGrid(1, 3.5, 3.5);
        int i = 0;
        for (const auto& [x, y] : path) {
            if (++i % 1000 == 0)
                f.e.session.pressOnGrid(i % 2000 == 0 ? 1 : 2, x, y);
            else
                f.e.session.moveOnGrid(x, y);
        }
        f.e.session.releaseOnGrid();
        benchmark::DoNotOptimize(f.e.renderer.grid().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drag)->Unit(benchmark::kMillisecond);

// A grid fill for every event of the drag.
void fillDrag(benchmark::State& state)
{
    Surfaces s;
    std::uint32_t colour = 0;
    for (auto _ : state) {
        for (int i = 0; i <= dragMoves; ++i) {
            ++colour;
            std::fill(s.grid.begin(), s.grid.end(), colour);
            benchmark::DoNotOptimize(s.grid.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(fillDrag)->Unit(benchmark::kMillisecond);

}  // namespace
