/*
 * Builds the Russian texts of the status bar from plain numbers, leaving the step from pixels to a
 * cell to Stroke::cellAt.
 */
#include "text/statustext.h"

#include "font/font.h"
#include "session/stroke.h"

namespace rastrel {

std::string setPositionText(int set, int setCount)
{
    return "Набор " + std::to_string(set + 1) + " из " + std::to_string(setCount);
}

std::string characterStatusText(int code)
{
    const std::string text = "Символ " + std::to_string(code);
    if (code == ' ')
        return text + ", пробел";
    // Past this test only 33..126 remain, so the cast below yields one printable ASCII character.
    if (code < ' ' || code > '~')
        return text;
    return text + " «" + std::string(1, static_cast<char>(code)) + "»";
}

std::string gridCellText(double x, double y)
{
    const auto cell = Stroke::cellAt(x, y);
    // cellAt also reports cells beyond the grid, so its result needs this range check.
    if (!cell || cell->x < 0 || cell->x >= glyphSize || cell->y < 0 || cell->y >= glyphSize)
        return "";
    return "Клетка " + std::to_string(cell->x) + ", " + std::to_string(cell->y);
}

}  // namespace rastrel
