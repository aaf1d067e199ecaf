/*
 * Checks the Russian texts of the status bar, first as results of plain functions and then as they
 * reach the view. Set indexes go in from 0 and come out counted from 1, and a pointer position
 * becomes a cell or an empty text. The last test takes one editor through a chain of steps, so
 * each expected pair depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fakes.h"
#include "text/statustext.h"

using namespace rastrel;
using namespace rastrel::testing;

TEST(StatusText, TheSetIsCountedFromOneAmongTheSets)
{
    EXPECT_EQ(setPositionText(0, 1), "Набор 1 из 1");
    EXPECT_EQ(setPositionText(2, 3), "Набор 3 из 3");
    EXPECT_EQ(setPositionText(63, 64), "Набор 64 из 64");
}

TEST(StatusText, TheCharacterShowsItsCodeAndItself)
{
    // 32 gets a word and 127 only its number, as neither has a visible ASCII sign.
    const std::pair<int, const char*> cases[] = {
        {32, "Символ 32, пробел"}, {33, "Символ 33 «!»"}, {65, "Символ 65 «A»"},
        {96, "Символ 96 «`»"},     {126, "Символ 126 «~»"}, {127, "Символ 127"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(characterStatusText(code), text) << code;
}

// Grid pixels are 32 to a cell; the edges of the 256 x 256 grid belong to the cells inside.
TEST(StatusText, TheCellUnderThePointerOnlyOnTheGrid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A coordinate is divided by 32 and rounded down, so 100, 200 is cell 3, 6. Cutting -0.01 / 32
    // to an integer would give cell 0, hence the case just below zero; NaN, the infinities and
    // 1e300 have no integer value at all.
    const struct {
        double x, y;
        const char* text;
    } cases[] = {
        {0, 0, "Клетка 0, 0"},        {31.9, 0, "Клетка 0, 0"},     {32, 0, "Клетка 1, 0"},
        {100, 200, "Клетка 3, 6"},    {255.99, 255.99, "Клетка 7, 7"}, {0, 255, "Клетка 0, 7"},
        {256, 10, ""},                {10, 256, ""},                {-0.01, 10, ""},
        {10, -40, ""},                {nan, 10, ""},                {10, infinity, ""},
        {-infinity, -infinity, ""},   {1e300, 1e300, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridCellText(c.x, c.y), c.text) << c.x << ", " << c.y;
}

// The status bar follows every change of the place and of the count of sets.
TEST(StatusText, TheViewIsToldOfThePlaceAfterEveryMove)
{
    Fixture f;
    Editor& e = f.e;
    auto shown = [&f] { return std::make_pair(f.view.setStatus, f.view.characterStatus); };
    using Shown = std::pair<std::string, std::string>;
    EXPECT_EQ(shown(), (Shown{"Набор 1 из 1", "Символ 33 «!»"}));

    e.session.nextCharacter();
    EXPECT_EQ(shown(), (Shown{"Набор 1 из 1", "Символ 34 «\"»"}));
    e.session.addSet();
    EXPECT_EQ(shown(), (Shown{"Набор 2 из 2", "Символ 34 «\"»"}));
    e.session.addSet();
    e.session.previousSet();
    EXPECT_EQ(shown(), (Shown{"Набор 2 из 3", "Символ 34 «\"»"}));
    f.dialogs.answers = {Answer::yes};
    e.session.deleteSet();
    EXPECT_EQ(shown(), (Shown{"Набор 2 из 2", "Символ 34 «\"»"}));
    e.session.undo();
    EXPECT_EQ(shown(), (Shown{"Набор 2 из 3", "Символ 34 «\"»"}));
    // The strip has 32 characters to a row: 2 * 32 + 1 = 65, and 32 + 65 is code 97. The halves
    // aim at the middle of the cell.
    e.session.pickCharacterAt(Renderer::stripCellSide * 1.5, Renderer::stripCellSide * 2.5);  // row 2, column 1
    EXPECT_EQ(shown(), (Shown{"Набор 2 из 3", "Символ 97 «a»"}));
    e.session.previousCharacter();
    EXPECT_EQ(shown(), (Shown{"Набор 2 из 3", "Символ 96 «`»"}));

    e.commands.replaceDocument(std::vector<GlyphSet>(5));
    EXPECT_EQ(shown(), (Shown{"Набор 1 из 5", "Символ 33 «!»"}));
}
