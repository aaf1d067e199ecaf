#pragma once

#include "font/font.h"

namespace rastrel {

// Whole-glyph transforms, in place. Apart from invert they only move bytes, so values
// other than 0 and 1 travel unchanged.
void invert(Glyph& g);       // 0 becomes 1, every other value 0
void vertmir(Glyph& g);      // left and right exchanged
void hormir(Glyph& g);       // top and bottom exchanged
void leftrotate(Glyph& g, Glyph& rotbuf);   // a quarter turn counter-clockwise
void rightrotate(Glyph& g, Glyph& rotbuf);  // a quarter turn clockwise; rotbuf keeps the glyph as it was
void sup(Glyph& g);          // the cyclic scrolls: what leaves one edge comes back at the other
void sdown(Glyph& g);
void sleft(Glyph& g);
void sright(Glyph& g);

}  // namespace rastrel
