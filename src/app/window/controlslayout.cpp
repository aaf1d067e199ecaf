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

// Below the strip, whose picture is framed.
int ControlsLayout::gridAreaTop(int stripPixel) const
{
    return stripTop + stripDown * stripPixel + 2 * strip->frameWidth() + gapUnderStrip;
}

// The width the panels and margins take beside the grid.
int ControlsLayout::besidesGrid() const { return leftReach + rightReach + 2 * sideMargin; }

// At a fractional scale a picture's place may begin and end inside device pixels, and the
// picture would then show its pixels a device pixel smaller: its place there has a pixel to
// spare on each side where the window has room for it.
ControlsLayout::Arrangement ControlsLayout::arrange(QSize area, qreal ratio) const
{
    const bool fractional = ratio != std::floor(ratio);
    const int stripFrame = strip->frameWidth();
    const int gridFrame = grid->frameWidth();
    Arrangement a{};
    // The strip as wide as fits, but never taking the height the smallest grid needs.
    a.stripPixel = std::max(smallestStripPixel, (area.width() - 2 * stripFrame) / stripAcross);
    while (a.stripPixel > smallestStripPixel &&
           gridAreaTop(a.stripPixel) + glyphSize * smallestCell + 2 * gridFrame + gapUnderGrid > area.height())
        --a.stripPixel;
    QSize stripSize(stripAcross * a.stripPixel + 2 * stripFrame, stripDown * a.stripPixel + 2 * stripFrame);
    if (fractional && stripSize.width() + 2 <= area.width())
        stripSize += QSize(2, 2);
    a.strip = QRect(QPoint(std::max(0, (area.width() - stripSize.width()) / 2), stripTop), stripSize);

    const int top = gridAreaTop(a.stripPixel);
    const int fitting = std::min(area.height() - gapUnderGrid - top, area.width() - besidesGrid()) - 2 * gridFrame;
    a.gridCell = std::max(smallestCell, fitting / glyphSize);
    const int side = glyphSize * a.gridCell + 2 * gridFrame;
    // In the middle, unless the left panels would not fit beside it.
    const int left = std::max(sideMargin + leftReach, (area.width() - side) / 2 - gridLeftOfMiddle);
    a.grid = QRect(left, top, side, side);
    if (fractional)
        a.grid.adjust(-1, -1, 1, 1);  // into the gaps around it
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

QSize ControlsLayout::minimumSize() const
{
    const int width = std::max(besidesGrid() + glyphSize * smallestCell + 2 * grid->frameWidth(),
                               stripAcross * smallestStripPixel + 2 * strip->frameWidth());
    return {width, gridAreaTop(smallestStripPixel) + glyphSize * smallestCell + 2 * grid->frameWidth() + gapUnderGrid};
}

QSize ControlsLayout::sizeForCell(int cell) const
{
    cell = std::max(smallestCell, cell);
    const int width = std::max({minimumSize().width(), besidesGrid() + glyphSize * cell,
                                (defaultArea.width() * cell + defaultCell / 2) / defaultCell});
    const int stripPixel = std::max(smallestStripPixel, (width - 2 * strip->frameWidth()) / stripAcross);
    return {width, gridAreaTop(stripPixel) + glyphSize * cell + gapUnderGrid};
}

}  // namespace rastrel
