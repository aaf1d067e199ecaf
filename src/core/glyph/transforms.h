#pragma once

#include "font/font.h"

namespace rastrel {

// Whole-glyph transforms, in place. Apart from invert they only move bytes, so values
// other than 0 and 1 travel unchanged.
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

}  // namespace rastrel
namespace rastrel {
void embolden(Glyph& g);
void slant(Glyph& g);
void outline(Glyph& g);
void centreHorizontally(Glyph& g);
void shift(Glyph& g, int dx, int dy);
}  // namespace rastrel
