/*
 * Defines five glyph transforms with empty bodies, leaving the glyph unchanged.
 */
#include "glyph/transforms.h"
namespace rastrel {
void embolden(Glyph&) {}
void slant(Glyph&) {}
void outline(Glyph&) {}
void centreHorizontally(Glyph&) {}
void shift(Glyph&, int, int) {}
}  // namespace rastrel
