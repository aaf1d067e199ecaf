#pragma once

#include <string>

namespace rastrel {

// The texts of the status bar.

// Where the set being edited is among the sets of the font, counted from 1 as a reader
// counts "k of N": "Набор 1 из 1" for the only set, whose number the set box shows as 0.
std::string setPositionText(int set, int setCount);

// The character being edited: its code and the character, "Символ 65 «A»"; the space is
// named, and 127, which prints nothing, is shown by its code alone.
std::string characterStatusText(int code);

// The cell of the grid under a position in grid pixels, its column and row counted from 0
// at the top left as the glyph's pixels are, "Клетка 3, 5"; empty off the 8 x 8 cells.
std::string gridCellText(double x, double y);

}  // namespace rastrel
