/*
 * Checks the helpers that prepare folder names and filter rows for file dialogs. offeredFilters
 * decides which rows of the caller's table are shown and under what description, and qtNameFilters
 * turns the result into the strings Qt expects.
 */
#include <gtest/gtest.h>

#include "platform/filefilters.h"

using namespace rastrel;

TEST(Addslash, AppendsASlashOnlyWhereOneIsMissing)
{
    // An empty folder stays empty: a slash would turn a bare file name into one in the root.
    EXPECT_EQ(withTrailingSlash(""), "");
    EXPECT_EQ(withTrailingSlash("/"), "/");
    EXPECT_EQ(withTrailingSlash("/home/fonts/"), "/home/fonts/");
    EXPECT_EQ(withTrailingSlash("/home/fonts"), "/home/fonts/");
    EXPECT_EQ(withTrailingSlash("/home/fonts") + "demo.gly", "/home/fonts/demo.gly");
}

TEST(Filters, TheCallersTableIsOfferedInOrder)
{
    const FilterTable table{{"Шрифт Spectrum (GLY)", "*.gly"}, {"Все файлы", "*.*"}};
    const FilterTable offered = offeredFilters(table);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].description, "Шрифт Spectrum (GLY)");
    EXPECT_EQ(offered[0].pattern, "*.gly");
    EXPECT_EQ(offered[1].description, "Все файлы");
    EXPECT_EQ(offered[1].pattern, "*.*");
    // "*.*" becomes "*", because as a glob it would leave out names without a dot.
    EXPECT_EQ(qtNameFilters(table), (std::vector<std::string>{"Шрифт Spectrum (GLY) (*.gly)", "Все файлы (*)"}));
}

TEST(Filters, ShortRowsAreSkippedOrRenamedCountingCharactersNotBytes)
{
    const FilterTable table{
        {"Звёздочка", "*"},  // skipped
        {"Пусто", ""},       // skipped
        {"Ш", "*.gly"},      // one letter (two bytes): renamed
        {"", "*.tap"},       // renamed
        {"Картинки", "*.bmp;*.gif"},
    };
    // A pattern of one character or none drops its row, while a description that short is only
    // replaced, so three of the five rows remain.
    const FilterTable offered = offeredFilters(table);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].description, "Разные файлы");
    EXPECT_EQ(offered[0].pattern, "*.gly");
    EXPECT_EQ(offered[1].description, "Разные файлы");
    EXPECT_EQ(offered[1].pattern, "*.tap");
    EXPECT_EQ(qtNameFilters(table)[2], "Картинки (*.bmp *.gif)");
}

TEST(Filters, AnEmptyTableOffersAllFilesAndAllRowsSkippedOffersNothing)
{
    const FilterTable fallback = offeredFilters({});
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].description, "Все файлы");
    EXPECT_EQ(fallback[0].pattern, "*.*");
    // The fallback depends on the table being empty, not on the result being empty.
    EXPECT_TRUE(offeredFilters({{"Одна", "*"}, {"Другая", ""}}).empty());
    EXPECT_TRUE(qtNameFilters({{"Одна", "*"}}).empty());
}
