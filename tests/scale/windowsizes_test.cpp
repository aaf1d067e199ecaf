#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "app/window.h"
#include "scale/shownpicture.h"
#include "waiting.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Gives the area under the menu bar that size.
void resizeArea(Window& t, QSize area)
{
    t.w.resize(t.w.size() + area - t.w.centralWidget()->size());
    ASSERT_TRUE(becomes([&] { return t.w.centralWidget()->size(); }, area));
}

// The smallest window, the default one and a large one.
std::vector<QSize> sizesOf(Window& t) { return {t.w.centralWidget()->minimumSize(), {772, 363}, {1100, 560}}; }

// Where the cells of a picture are drawn along one side: in device pixels of the window, the
// left (or top) edge of the first cell and the distance from one cell to the next. The runs of
// ink and paper along a line through the middle of a row of cells alternate with the lines
// between cells, every cell and every line equally wide.
struct Cells {
    qreal first, pitch;
};

Cells gridCells(Window& t, const QImage& image, bool across)
{
    PictureWidget* grid = t.grid();
    const qreal at = grid->contentsRect().height() * 9 / 16.0;  // the middle of the fifth row
    const QPoint from = devicePoint(t, grid, QPointF(grid->contentsRect().topLeft()) + (across ? QPointF(0, at) : QPointF(at, 0)));
    std::vector<ColourRun> cells, lines;
    for (const ColourRun& r : through(t, image, grid, at, across)) {
        if (r.colour == paletteColour(7))
            lines.push_back(r);
        else if (isGlyphColour(r.colour))
            cells.push_back(r);
    }
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(cells.size(), 8u);
    if (lines.size() != 7 || cells.size() != 8)
        return {0, 1};
    for (std::size_t i = 1; i < 8; ++i) {
        EXPECT_EQ(cells[i].length, cells[1].length) << i;
        EXPECT_EQ(lines[i - 1].length, lines[0].length) << i;
    }
    EXPECT_EQ(cells[0].length, cells[1].length + lines[0].length);
    return {(across ? from.x() : from.y()) + qreal(cells[0].start), qreal(cells[0].length)};
}

// A point of the widget, from a device pixel of the window.
QPoint widgetPoint(Window& t, QWidget* widget, QPointF device)
{
    return (device / screenRatio(t) - QPointF(widget->mapTo(&t.w, QPoint(0, 0)))).toPoint();
}

}  // namespace

// At each size the grid's cells are equally large, larger in a larger window, and a click in
// the middle of a cell as drawn sets that cell.
TEST(WindowSizes, AClickOnTheGridSetsTheCellDrawnUnderIt)
{
    Window t;
    Glyph chequers{};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            chequers[x][y] = (x + y) % 2;
    qreal smaller = 0;
    for (const QSize area : sizesOf(t)) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height()).toStdString());
        resizeArea(t, area);
        showOnGrid(t.e, chequers);
        t.grid()->clearFocus();  // the clicks give it the focus, whose frame and cursor hide cell edges
        const QImage image = shown(t);
        const Cells across = gridCells(t, image, true), down = gridCells(t, image, false);
        EXPECT_EQ(across.pitch, down.pitch);
        EXPECT_GT(across.pitch, smaller);
        smaller = across.pitch;
        showOnGrid(t.e, Glyph{});
        for (const QPoint cell : {QPoint(2, 5), QPoint(7, 0), QPoint(0, 7)}) {
            const QPointF device(across.first + (cell.x() + 0.5) * across.pitch, down.first + (cell.y() + 0.5) * down.pitch);
            QTest::mouseClick(t.grid(), Qt::LeftButton, {}, widgetPoint(t, t.grid(), device));
        }
        int ink = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                ink += t.e.session.editedGlyph()[x][y];
        EXPECT_EQ(ink, 3);
        EXPECT_EQ(t.e.session.editedGlyph()[2][5], 1);
        EXPECT_EQ(t.e.session.editedGlyph()[7][0], 1);
        EXPECT_EQ(t.e.session.editedGlyph()[0][7], 1);
    }
}

// The marker round character 40 (row 1, column 8) shows where the characters are drawn; a
// click in the middle of one picks it.
TEST(WindowSizes, AClickOnTheStripPicksTheCharacterDrawnUnderIt)
{
    Window t;
    for (const QSize area : sizesOf(t)) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height()).toStdString());
        resizeArea(t, area);
        showStored(t.e, t.e.session.currentSet(), 40);
        const QImage image = shown(t);
        PictureWidget* strip = t.strip();
        const auto markerLines = [&](qreal at, bool across) {
            const QPoint from =
                devicePoint(t, strip, QPointF(strip->contentsRect().topLeft()) + (across ? QPointF(0, at) : QPointF(at, 0)));
            std::vector<qreal> found;
            for (const ColourRun& r : through(t, image, strip, at, across))
                if (r.colour == paletteColour(12))
                    found.push_back((across ? from.x() : from.y()) + r.start);
            return found;
        };
        const std::vector<qreal> columns = markerLines(strip->contentsRect().height() / 2.0, true);
        ASSERT_EQ(columns.size(), 2u);
        const qreal cell = columns[1] - columns[0];
        const qreal left = columns[0] - 8 * cell;
        const qreal middleOf40 = (left + 8.5 * cell) / screenRatio(t) - strip->mapTo(&t.w, QPoint(0, 0)).x() -
                                 strip->contentsRect().left();
        const std::vector<qreal> rows = markerLines(middleOf40, false);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1] - rows[0], cell);
        const qreal top = rows[0] - cell;
        for (const auto& [column, row] : {std::pair(2, 1), std::pair(31, 2), std::pair(0, 0)}) {
            const QPointF device(left + (column + 0.5) * cell, top + (row + 0.5) * cell);
            QTest::mouseClick(strip, Qt::LeftButton, {}, widgetPoint(t, strip, device));
            EXPECT_EQ(t.e.session.currentCharacter(), row * 32 + column) << column << ", " << row;
        }
    }
}
