/*
 * Checks how Enemies.txt rows become enemy records, above all the debuff cells that pack an id and
 * a power into one text split by semicolons. One test covers the cells that are accepted, the
 * other the form that stops the import.
 */
#include "game/content/tables/ContentEnemies.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Testing::SheetText;

namespace
{
const std::vector<std::string> Keys{"id",           "health",      "melee_wait",    "melee_damage",
                                    "melee_debuff", "ranged_wait", "ranged_damage", "ranged_debuff"};
}

TEST(ContentEnemiesTest, DebuffCellsGiveIdAndPower)
{
    SheetSource sheets;
    sheets.SetText("Enemies.txt",
                   SheetText(Keys, {{"imp", "14", "1", "3", "thorns_single;2;x", "2", "2", ""},
                                    {"troll", "x", "2", "8", "freeze_row;0", "3", "2", "rock_row;"}}));
    ContentEnemies table;
    table.Parse(sheets);
    ASSERT_EQ(table.data.size(), 2u);
    const auto& imp = table.data[0];
    EXPECT_EQ(imp.health, 14);
    EXPECT_EQ(imp.melee.debuffId, "thorns_single");
    // thorns_single;2;x gives the power 2; the third piece is ignored.
    EXPECT_EQ(imp.melee.debuffPower, 2);
    EXPECT_EQ(imp.ranged.debuffId, "");
    EXPECT_EQ(imp.ranged.damage, 2);
    EXPECT_EQ(table.data[1].health, 0);
    // rock_row; has its separator with nothing after it, which reads as power 0 instead of
    // failing.
    EXPECT_EQ(table.data[1].ranged.debuffPower, 0);

    table.Parse(sheets); // parsing again replaces the records
    EXPECT_EQ(table.data.size(), 2u);
}

TEST(ContentEnemiesTest, ADebuffWithoutItsPowerFails)
{
    SheetSource sheets;
    sheets.SetText("Enemies.txt", SheetText(Keys, {{"imp", "14", "1", "3", "", "2", "2", ""},
                                                   {"witch", "20", "1", "3", "", "2", "2", "thorns_row"}}));
    ContentEnemies table;
    auto issue = Testing::ImportFailure([&] { table.Parse(sheets); });
    EXPECT_EQ(issue.file, "Enemies.txt");
    EXPECT_EQ(issue.line, 5);
    EXPECT_EQ(issue.key, "ranged_debuff");
}
