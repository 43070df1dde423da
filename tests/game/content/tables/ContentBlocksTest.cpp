/*
 * Checks that the block table takes its values from Blocks.txt by row id and that a missing row or
 * column stops the import. Both tests put sheet text into a SheetSource under that file name, run
 * Parse, then look at the filled data or at the reported issue.
 */
#include "game/content/tables/ContentBlocks.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Testing::SheetText;

namespace
{
const std::vector<std::string> Keys{"id", "type", "value"};
std::vector<std::vector<std::string>> AllRows()
{
    return {{"boost", "", "2"},        {"stamina_drain", "", "1"}, {"freeze", "", "3"},
            {"mana", "", ""},          {"multi", "", "4"},         {"rock", "", "5"},
            {"stamina_gain", "", "6"}, {"thorns", "", "7"},        {"boost", "", "99"}};
}
} // namespace

TEST(ContentBlocksTest, EachValueComesFromTheFirstRowOfItsId)
{
    SheetSource sheets;
    sheets.SetText("Blocks.txt", SheetText(Keys, AllRows()));
    ContentBlocks table;
    table.Parse(sheets);
    // boost is listed twice, with 2 and 99; the later row must not overwrite the first.
    EXPECT_EQ(table.data.boost, 2);
    EXPECT_EQ(table.data.drain, 1);
    EXPECT_EQ(table.data.freeze, 3);
    EXPECT_EQ(table.data.mana, 0); // an empty value
    EXPECT_EQ(table.data.stamina, 6);
    EXPECT_EQ(table.data.thorns, 7);
}

TEST(ContentBlocksTest, AMissingRowOrColumnFails)
{
    auto rows = AllRows();
    // Depends on the row order in AllRows, where rock has index 5.
    rows.erase(rows.begin() + 5); // rock
    SheetSource sheets;
    sheets.SetText("Blocks.txt", SheetText(Keys, rows));
    ContentBlocks table;
    auto issue = Testing::ImportFailure([&] { table.Parse(sheets); });
    EXPECT_EQ(issue.file, "Blocks.txt");
    EXPECT_NE(issue.message.find("rock"), std::string::npos);

    sheets.SetText("Blocks.txt", SheetText({"id", "type"}, {{"boost", ""}}));
    issue = Testing::ImportFailure([&] { table.Parse(sheets); });
    EXPECT_EQ(issue.line, 4);
    EXPECT_EQ(issue.key, "value");
}
