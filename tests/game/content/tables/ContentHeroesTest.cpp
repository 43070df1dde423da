/*
 * Checks that rows of HeroLevels.txt are attached to the heroes of Heroes.txt by id, keep their
 * sheet order and turn their cost cells into item stacks.
 */
#include "game/content/tables/ContentHeroes.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Common::ItemStack;
using Testing::SheetText;

TEST(ContentHeroesTest, LevelsJoinTheirHeroInSheetOrder)
{
    SheetSource sheets;
    sheets.SetText("Heroes.txt",
                   SheetText({"id", "type", "icon_extended"}, {{"gawl", "", ""}, {"fennic", "", ""}}));
    // The gawl rows are split by an unknown hero and run from level 2 to level 1, so neither
    // adjacency nor sorted levels can be assumed.
    sheets.SetText("HeroLevels.txt",
                   SheetText({"id", "level", "cost_shards", "cost_soft", "health", "stamina", "passive"},
                             {{"gawl", "2", "10", "150", "47", "12", "12"},
                              {"nobody", "1", "10", "0", "1", "1", "1"},
                              {"gawl", "1", "10", "", "40", "12", "10"},
                              {"fennic", "1", "0", "500", "34", "13", "8"}}));
    ContentHeroes table;
    table.Parse(sheets);
    ASSERT_EQ(table.data.size(), 2u);
    const auto& gawl = table.data[0];
    ASSERT_EQ(gawl.levels.size(), 2u);
    EXPECT_EQ(gawl.levels[0].level, 2); // not sorted
    // Shards are stored as an item named after the hero, ahead of the soft cost.
    EXPECT_EQ(gawl.levels[0].costs, (std::vector<ItemStack>{{"gawl", 10}, {"soft", 150}}));
    EXPECT_EQ(gawl.levels[1].costs, (std::vector<ItemStack>{{"gawl", 10}}));
    EXPECT_EQ(gawl.levels[0].passivePower, 12);
    // A cost of 0 shards adds no stack, just as the empty soft cell of gawl level 1 adds none.
    EXPECT_EQ(table.data[1].levels[0].costs, (std::vector<ItemStack>{{"soft", 500}}));
    ASSERT_EQ(sheets.Warnings().size(), 1u); // the row of an unknown hero is dropped
    EXPECT_EQ(sheets.Warnings()[0].line, 5);
}
