/*
 * Pins how rows of Chests.txt become chest records: the price, the kind and colour, and the split
 * between fixed and random rewards. A local Parse lays the given rows under the full column list,
 * runs the table on them and returns it. Cells are matched by position, so blanks must hold the
 * place of earlier columns, while a row may stop before the last one.
 */
#include "game/content/tables/ContentChests.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Common::ItemStack;
using Testing::SheetText;
using Type = ContentChests::ChestType;

namespace
{
const std::vector<std::string> Keys{"id",          "name_id",           "desc_id",   "type",
                                    "tier",        "cooldown",          "cost_soft", "cost_orbs",
                                    "reward_soft", "reward_hard",       "reward_eq", "reward_eq_amount",
                                    "reward_hero", "reward_hero_amount"};

ContentChests Parse(const std::vector<std::vector<std::string>>& rows)
{
    SheetSource sheets;
    sheets.SetText("Chests.txt", SheetText(Keys, rows));
    ContentChests table;
    table.Parse(sheets);
    return table;
}
} // namespace

TEST(ContentChestsTest, CostIsTheFirstCurrencyCellHoldingANumber)
{
    auto table = Parse({{"a", "", "", "ChGlobal", "", "", "", "30"},
                        {"b", "", "", "ChGlobal", "", "", "0", "30"},
                        {"c", "", "", "ChGlobal", "", "", "", ""},
                        {"d", "", "", "ChGlobal", "", "", "x", "5"}});
    EXPECT_EQ(table.data[0].cost, ItemStack("orbs", 30));
    // A written 0 is a price, so row b costs 0 soft and its 30 orbs do not count. In row a the
    // soft cell is empty, which lets the orbs cell decide.
    EXPECT_EQ(table.data[1].cost, ItemStack("soft", 0));
    EXPECT_EQ(table.data[2].cost, std::nullopt);
    // The text x is not a number, so the search moves on to the orbs cell and finds 5.
    EXPECT_EQ(table.data[3].cost, ItemStack("orbs", 5));
}

TEST(ContentChestsTest, TypeCellAndIdGiveKindAndColour)
{
    // The id matters only when the type cell is empty: tut_1 is Tutorial without a type but
    // Invalid with chred. That last case also shows that type names must match in case.
    struct Case
    {
        const char* id;
        const char* type;
        Type expected;
        BlockColor color;
    } cases[] = {{"x", "ChGlobal", Type::Normal, BlockColor::Colorless},
                 {"x", "ChHero", Type::Hot, BlockColor::Colorless},
                 {"x", "ChRed", Type::Hot, BlockColor::Red},
                 {"x", "ChCyan", Type::Hot, BlockColor::Cyan},
                 {"x", "ChYellow", Type::Hot, BlockColor::Yellow},
                 {"tut_1", "", Type::Tutorial, BlockColor::Colorless},
                 {"box_1", "", Type::Invalid, BlockColor::Colorless},
                 {"tut_1", "chred", Type::Invalid, BlockColor::Colorless}};
    for (const auto& c : cases)
    {
        auto table = Parse({{c.id, "", "", c.type}});
        EXPECT_EQ(table.data[0].type, c.expected) << c.id << " " << c.type;
        EXPECT_EQ(table.data[0].color, c.color) << c.id << " " << c.type;
    }
}

TEST(ContentChestsTest, CooldownDecidesTheAdUseAndRewardsKeepTheirOrder)
{
    auto table = Parse(
        {{"a", "a_name", "a_desc", "ChGlobal", "2", "8", "", "", "50", "5", "eq_1;eq_2", "3", "gawl", "4"},
         {"b", "", "", "ChGlobal", "", "", "", "", "", "", "", "", "h1;h2", "2"},
         {"tut_1", "", "", "", "", "", "", "", "10"}});
    const auto& a = table.data[0];
    EXPECT_EQ(a.name, "a_name");
    EXPECT_EQ(a.tier, 2);
    EXPECT_EQ(a.cooldownHours, 8);
    // A cooldown of 8 makes the ad a way to buy the chest; with an empty cooldown, as in row b,
    // the ad doubles it instead.
    EXPECT_TRUE(a.canBuyWithAd);
    EXPECT_FALSE(a.canDoubleWithAd);
    EXPECT_EQ(a.staticRewards, (std::vector<ItemStack>{{"soft", 50}, {"hard", 5}, {"gawl", 4}}));
    ASSERT_EQ(a.randomRewards.size(), 1u);
    // eq_1;eq_2 names two items, so the reward becomes a random one shown as eq_random with the
    // amount 3. The single id gawl stays a fixed reward.
    EXPECT_EQ(a.randomRewards[0].visibleItem, ItemStack("eq_random", 3));
    EXPECT_FALSE(table.data[1].canBuyWithAd);
    EXPECT_TRUE(table.data[1].canDoubleWithAd);
    EXPECT_EQ(table.data[1].randomRewards[0].visibleItem, ItemStack("hero_random", 2));
    EXPECT_FALSE(table.data[2].canDoubleWithAd); // a tutorial chest
}
