#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cmath>
#include <vector>

#include "app/window.h"
#include "scale/shownpicture.h"

using namespace rastrel;
using namespace rastrel::testing;

// With the glyph a checkerboard, a line through a row (or column) of cells alternates ink
// and paper cells, each cell but the first starting with its grid line: in device pixels
// all eight cells are equally wide and all seven lines are.
TEST(FractionalScale, EveryCellOfTheGridIsEquallyWide)
{
    Window t;
    ASSERT_NE(screenRatio(t), 1.0) << "run with QT_SCALE_FACTOR set";
    Glyph chequers{};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            chequers[x][y] = (x + y) % 2;
    showOnGrid(t.e, chequers);
    const QImage image = shown(t);
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "across" : "down");
        // Through the fifth row of cells: the middle of the widget is the middle of the picture.
        std::vector<int> lineWidths, cellWidths;
        for (const ColourRun& r : through(t, image, t.grid(), 128 + 16, across)) {
            if (r.colour == paletteColour(7))
                lineWidths.push_back(r.length);
            else if (isGlyphColour(r.colour))
                cellWidths.push_back(r.length);
        }
        ASSERT_EQ(lineWidths.size(), 7u);
        ASSERT_EQ(cellWidths.size(), 8u);
        for (int w : lineWidths)
            EXPECT_EQ(w, lineWidths[0]);
        EXPECT_EQ(cellWidths[0], cellWidths[1] + lineWidths[0]);  // the first cell has no line on its left
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(cellWidths[i], cellWidths[1]) << i;
    }
}

// Every glyph a set of vertical stripes one pixel wide: along the middle row of the strip
// every glyph pixel is as wide as the next, but where a separator covers part of one.
TEST(FractionalScale, EveryPixelOfTheStripIsEquallyWide)
{
    Window t;
    ASSERT_NE(screenRatio(t), 1.0) << "run with QT_SCALE_FACTOR set";
    Glyph stripes{};
    for (int x = 0; x < 8; x += 2)
        stripes[x].fill(1);
    for (int c = 0; c < charactersPerSet; ++c)
        t.e.document.font.glyph(0, c) = stripes;
    t.e.session.redrawAll();
    const QImage image = shown(t);
    const std::vector<ColourRun> line = through(t, image, t.strip(), 36, true);
    int separators = 0, pixels = 0, separatorWidth = -1, pixelWidth = -1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].colour == paletteColour(7)) {
            ++separators;
            separatorWidth = separatorWidth < 0 ? line[i].length : separatorWidth;
            EXPECT_EQ(line[i].length, separatorWidth) << i;
        } else if (isGlyphColour(line[i].colour) && i > 0 && isGlyphColour(line[i - 1].colour)) {
            ++pixels;
            pixelWidth = pixelWidth < 0 ? line[i].length : pixelWidth;
            EXPECT_EQ(line[i].length, pixelWidth) << i;
        }
    }
    EXPECT_EQ(separators, 31);
    EXPECT_EQ(pixels, 32 * 7);
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i - 1].colour == paletteColour(7)) {
            EXPECT_EQ(line[i].length + separatorWidth, pixelWidth) << i;
        }
    }
}

// The mouse finds the character under it where the picture is drawn: the marker round
// character 40 (row 1, column 8) shows where the cells are, and a press in the middle of
// "B" (row 1, column 2) picks it.
TEST(FractionalScale, APressPicksTheCharacterDrawnUnderIt)
{
    Window t;
    ASSERT_NE(screenRatio(t), 1.0) << "run with QT_SCALE_FACTOR set";
    showStored(t.e, t.e.session.currentSet(), 40);
    const QImage image = shown(t);
    const auto markerLines = [&](qreal at, bool across) {
        std::vector<int> found;
        for (const ColourRun& r : through(t, image, t.strip(), at, across))
            if (r.colour == paletteColour(12))
                found.push_back(r.start);
        return found;
    };
    const std::vector<int> columns = markerLines(36, true);
    ASSERT_EQ(columns.size(), 2u);
    const qreal cell = columns[1] - columns[0];  // device pixels from canvas x 192 to 216
    const qreal left = columns[0] - 8 * cell;    // canvas x 0
    const std::vector<int> rows = markerLines((left + 8.5 * cell) / screenRatio(t), false);
    ASSERT_EQ(rows.size(), 2u);
    const qreal top = rows[0] - cell;  // canvas y 0
    const QPointF device(left + 2.5 * cell, top + 1.5 * cell);
    QTest::mouseClick(t.strip(), Qt::LeftButton, {},
                      (device / screenRatio(t) + QPointF(t.strip()->contentsRect().topLeft())).toPoint());
    EXPECT_EQ(t.e.session.currentCharacter(), 34);
}
