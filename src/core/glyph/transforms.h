#pragma once

#include "font/font.h"

namespace rastrel {

// Whole-glyph transforms, in place. Apart from invert and outline they only move or copy
// bytes, so values other than 0 and 1 travel unchanged.
void invert(Glyph& g);         // 0 becomes 1, every other value 0
void flipLeftRight(Glyph& g);  // the menu's vertical mirror: the left and right columns exchanged
void flipTopBottom(Glyph& g);  // the menu's horizontal mirror: the top and bottom rows exchanged
void rotateLeft(Glyph& g);     // a quarter turn counter-clockwise
void rotateRight(Glyph& g);    // a quarter turn clockwise
// The cyclic scrolls: what leaves one edge comes back at the other.
void scrollUp(Glyph& g);
void scrollDown(Glyph& g);
void scrollLeft(Glyph& g);
void scrollRight(Glyph& g);

// Bold: each row ORed with itself one pixel to the right. A clear pixel takes the value of
// its left neighbour when that is ink; ink keeps its value; what would pass the right edge
// is dropped, so column 0 gains nothing and column 7 only what column 6 brings.
void embolden(Glyph& g);
// Oblique: rows 0..2 move one pixel right, rows 3..4 stay, rows 5..7 move one pixel left,
// a shear of one pixel every three rows, symmetric about the line between rows 3 and 4.
// What passes an edge is dropped; the column left behind is clear.
void slant(Glyph& g);
// Outline: ink (1) exactly at the clear pixels that touch ink among their eight neighbours,
// diagonals included; the original ink becomes clear. Outside the cell counts as clear.
void outline(Glyph& g);
// The ink's columns moved as one block so that it starts at column (8 - width) / 2: the empty
// columns on either side equal, the odd one on the right. An empty glyph stays as it is.
void centreHorizontally(Glyph& g);
// Every pixel moved dx columns (positive to the right) and dy rows (positive down), not
// cyclic: what passes an edge is dropped, what comes in is clear. A move of 8 or more empties.
void shift(Glyph& g, int dx, int dy);

}  // namespace rastrel
