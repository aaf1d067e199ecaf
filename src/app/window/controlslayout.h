#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QFrame;
class QWidget;

namespace rastrel {

// Where the main window's controls stand in the area under its menu bar, at any size of it.
// At the default size every control stands where it always has. At any other the strip shows
// each glyph pixel as n x n pixels, the largest n that fits the width (3 at the default size),
// the grid's cells are the largest whole size that fits what is left, and the three panels
// beside the grid keep their sides: each as far from the grid's edge as before, its top at
// the same fraction of the grid's height, its controls at their own sizes.
class ControlsLayout {
public:
    enum class Panel { toolbar, set, character, glyph };  // the glyph panel stands right of the grid

    // The strip and the grid, each a picture inside its frame.
    ControlsLayout(QFrame* strip, QFrame* grid);

    // A control as it stands at the default size.
    void add(QWidget* control, QRect atDefault, Panel panel);

    struct Arrangement {
        int stripPixel;  // pixels of a glyph pixel in the strip
        int gridCell;    // pixels of a cell of the grid
        QRect strip, grid;
    };
    // At a screen scale of ratio device pixels to a pixel.
    Arrangement arrange(QSize area, qreal ratio = 1) const;
    // Puts every control where it stands in an area of that size.
    void apply(QSize area, qreal ratio) const;

    static QSize defaultSize();
    QSize minimumSize() const;
    // The size made for a grid of cells that large: the default size at 32, wider and higher
    // in step with the cell, never below the minimum.
    QSize sizeForCell(int cell) const;

    static constexpr int defaultCell = 32;
    static constexpr int smallestCell = 16;

private:
    int gridAreaTop(int stripPixel) const;
    int besidesGrid() const;

    struct Placed {
        QWidget* control;
        QRect atDefault;
        Panel panel;
    };
    QFrame* strip;
    QFrame* grid;
    std::vector<Placed> placed;
    // How far the panels reach out from the grid's sides at the default size.
    int leftReach = 0;
    int rightReach = 0;
};

}  // namespace rastrel
