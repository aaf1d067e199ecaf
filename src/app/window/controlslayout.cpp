#include "window/controlslayout.h"

#include <QFrame>
#include <algorithm>
#include <cmath>
#include <limits>

#include "font/font.h"

namespace rastrel {

namespace {

constexpr QSize defaultArea(772, 363);
constexpr int stripTop = 24;                      // under the toolbar
constexpr int stripAcross = 32 * glyphSize;       // glyph pixels: 32 characters a row
constexpr int stripDown = 3 * glyphSize;          // 3 rows
constexpr int smallestStripPixel = 2;
constexpr QRect defaultGrid(256, 104, 256, 256);
constexpr int gapUnderStrip = 4;
constexpr int gapUnderGrid = 3;
constexpr int sideMargin = 8;                     // at least, beside the panels
constexpr int gridLeftOfMiddle = 2;               // where the grid has always stood

}  // namespace

ControlsLayout::ControlsLayout(QFrame* strip, QFrame* grid) : strip(strip), grid(grid) {}

void ControlsLayout::add(QWidget* control, QRect atDefault, Panel panel)
{
    placed.push_back({control, atDefault, panel});
    if (panel == Panel::set || panel == Panel::character)
        leftReach = std::max(leftReach, defaultGrid.left() - atDefault.left());
    else if (panel == Panel::glyph)
        rightReach = std::max(rightReach, atDefault.left() + atDefault.width() - (defaultGrid.left() + defaultGrid.width()));
}

QSize ControlsLayout::defaultSize() { return defaultArea; }

// Below the strip, whose picture is framed, with a pixel to spare on each side at a
// fractional scale.
int ControlsLayout::gridAreaTop(int stripPixel, int spare) const
{
    return stripTop + stripDown * stripPixel + 2 * (strip->frameWidth() + spare) + gapUnderStrip;
}

// The width the panels and margins take beside the grid.
int ControlsLayout::besidesGrid() const { return leftReach + rightReach + 2 * sideMargin; }

// At a fractional scale a picture's place may begin and end inside device pixels, and the
// picture would then show its pixels a device pixel smaller: its place there has a pixel to
// spare on each side.
ControlsLayout::Arrangement ControlsLayout::arrange(QSize area, qreal ratio) const
{
    const int spare = ratio == std::floor(ratio) ? 0 : 1;
    const int stripFrame = strip->frameWidth() + spare;
    const int gridFrame = grid->frameWidth() + spare;
    const int smallestGrid = glyphSize * smallestCell + 2 * gridFrame;
    Arrangement a{};
    // The strip as wide as fits, but never taking the height the smallest grid needs.
    a.stripPixel = std::max(smallestStripPixel, (area.width() - 2 * stripFrame) / stripAcross);
    while (a.stripPixel > smallestStripPixel &&
           gridAreaTop(a.stripPixel, spare) + smallestGrid + gapUnderGrid > area.height())
        --a.stripPixel;
    const QSize stripSize(stripAcross * a.stripPixel + 2 * stripFrame, stripDown * a.stripPixel + 2 * stripFrame);
    a.strip = QRect(QPoint(std::max(0, (area.width() - stripSize.width()) / 2), stripTop), stripSize);

    const int top = gridAreaTop(a.stripPixel, spare);
    const int height = area.height() - gapUnderGrid - top;
    const int fitting = std::min(height, area.width() - besidesGrid()) - 2 * gridFrame;
    a.gridCell = std::max(smallestCell, fitting / glyphSize);
    const int side = glyphSize * a.gridCell + 2 * gridFrame;
    // In the middle, unless the left panels would not fit beside it.
    const int left = std::max(sideMargin + leftReach, (area.width() - side) / 2 - gridLeftOfMiddle);
    a.grid = QRect(left, top, side, side);
    return a;
}

void ControlsLayout::apply(QSize area, qreal ratio) const
{
    const Arrangement a = arrange(area, ratio);
    strip->setGeometry(a.strip);
    grid->setGeometry(a.grid);
    // Each panel's top at the same fraction of the grid's height as at the default size.
    const auto panelTop = [this](Panel panel) {
        int top = std::numeric_limits<int>::max();
        for (const Placed& p : placed)
            if (p.panel == panel)
                top = std::min(top, p.atDefault.top());
        return top;
    };
    for (const Panel panel : {Panel::set, Panel::character, Panel::glyph}) {
        const int top = panelTop(panel);
        const int shownTop = a.grid.top() + (top - defaultGrid.top()) * a.grid.height() / defaultGrid.height();
        const int dx = panel == Panel::glyph ? a.grid.right() - defaultGrid.right() : a.grid.left() - defaultGrid.left();
        for (const Placed& p : placed)
            if (p.panel == panel)
                p.control->setGeometry(p.atDefault.translated(dx, shownTop - top));
    }
    for (const Placed& p : placed)
        if (p.panel == Panel::toolbar)
            p.control->setGeometry(p.atDefault);
}

// With room for the spare pixels of a fractional scale.
QSize ControlsLayout::minimumSize() const
{
    const int width = std::max(besidesGrid() + glyphSize * smallestCell + 2 * (grid->frameWidth() + 1),
                               stripAcross * smallestStripPixel + 2 * (strip->frameWidth() + 1));
    return {width, gridAreaTop(smallestStripPixel, 1) + glyphSize * smallestCell + 2 * (grid->frameWidth() + 1) +
                       gapUnderGrid};
}

QSize ControlsLayout::sizeForCell(int cell) const
{
    cell = std::max(smallestCell, cell);
    const int width = std::max({minimumSize().width(), besidesGrid() + glyphSize * cell,
                                (defaultArea.width() * cell + defaultCell / 2) / defaultCell});
    const int stripPixel = std::max(smallestStripPixel, (width - 2 * strip->frameWidth()) / stripAcross);
    return {width, gridAreaTop(stripPixel, 0) + glyphSize * cell + gapUnderGrid};
}

}  // namespace rastrel
