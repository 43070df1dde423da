/*
 * Checks how two one-row sheets, Constants.txt and ConstantsRemote.txt, are merged into a single
 * constants record. The Sheets helper builds a valid pair in which just the colour multiplier
 * varies, and each test parses it as it is or after replacing one sheet. Soft problems show up as
 * warnings on the SheetSource while the parse goes on; a sheet without data fails the whole table.
 */
#include "game/content/tables/ContentConstants.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Testing::SheetText;

namespace
{

// The values in Sheets are matched to these names by position, so adding or moving a name here
// needs the same change in the row there.
const std::vector<std::string> Keys{"grid_columns",
                                    "grid_rows",
                                    "start_stamina",
                                    "block_cost",
                                    "next_cost",
                                    "next_cost_inc",
                                    "block_multiplier",
                                    "color_multiplier",
                                    "block_mana",
                                    "adjacent_chance",
                                    "color_chance_adjustment",
                                    "adjacent_use_color_adjustment",
                                    "stamina_gain_chance",
                                    "stamina_chance",
                                    "stamina_multi_chance",
                                    "start_soft",
                                    "start_hard",
                                    "start_eq",
                                    "start_hero",
                                    "revive_timer"};
const std::vector<std::string> RemoteKeys{"hot_deals_duration", "hot_deals_reset_cost", "orb_daily_limit",
                                          "ad_rewards_timer"};

// The second row of Constants.txt, with 9 and 9, is there to be ignored: reading it would turn the
// 6 columns and 7 rows into 9 and 9.
SheetSource Sheets(const std::string& colorMultiplier)
{
    SheetSource sheets;
    sheets.SetText(
        "Constants.txt",
        SheetText(Keys, {{"6",  "7", "12", "1",  "2",  "1",   "0.25", colorMultiplier, "1",        "35",
                          "35", "1", "2",  "20", "10", "500", "30",   "eq_1;;eq_2",    "sir_gawl", "10"},
                         {"9", "9"}}));
    sheets.SetText("ConstantsRemote.txt", SheetText(RemoteKeys, {{"24", "20", "60", "5"}}));
    return sheets;
}

} // namespace

TEST(ContentConstantsTest, ReadsTheFirstRowOfEachSheet)
{
    auto sheets = Sheets("2");
    ContentConstants table;
    table.Parse(sheets);
    const auto& c = table.data;
    EXPECT_EQ(c.gridColumns, 6);
    EXPECT_EQ(c.gridRows, 7);
    EXPECT_FLOAT_EQ(c.blockMultiplier, 0.25f);
    EXPECT_FLOAT_EQ(c.weaknessMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(c.adjacentChance, 0.35f);        // percent
    EXPECT_FLOAT_EQ(c.colorChanceAdjustment, 35.0f); // not divided
    EXPECT_TRUE(c.adjacentUseColorAdjustment);
    EXPECT_FLOAT_EQ(c.staminaKillChance, 0.2f);
    // The empty piece between the two semicolons is kept as an empty id, so eq_2 stays third.
    EXPECT_EQ(c.startingWeapons, (std::vector<std::string>{"eq_1", "", "eq_2"}));
    EXPECT_EQ(c.startingHeroes, (std::vector<std::string>{"sir_gawl"}));
    // Neither sheet has a column for starting orbs, so the field is 0 and no warning is raised.
    EXPECT_EQ(c.startingOrbs, 0);
    // The cell holds just the number 20; the currency hard is added by the table.
    EXPECT_EQ(c.hotChestResetCost, Common::ItemStack("hard", 20));
    EXPECT_EQ(c.orbDailyLimit, 60);
    EXPECT_TRUE(sheets.Warnings().empty());
}

TEST(ContentConstantsTest, ColorMultiplierIsAWholeNumber)
{
    // All three texts end as 0 with one warning. 1.5 is not cut down to 1, and a written 0 is
    // warned about like an empty cell.
    for (const char* text : {"1.5", "0", ""})
    {
        auto sheets = Sheets(text);
        ContentConstants table;
        table.Parse(sheets);
        EXPECT_FLOAT_EQ(table.data.weaknessMultiplier, 0.0f) << text;
        ASSERT_EQ(sheets.Warnings().size(), 1u) << text;
        EXPECT_EQ(sheets.Warnings()[0].key, "color_multiplier");
        EXPECT_EQ(sheets.Warnings()[0].line, 4);
    }
}

TEST(ContentConstantsTest, ASheetWithoutDataFails)
{
    auto sheets = Sheets("2");
    // Setting a name again replaces its text. Constants.txt stays valid and would give 6 columns,
    // so the last check shows that a failure in one sheet keeps the values of the other out of
    // data.
    sheets.SetText("ConstantsRemote.txt", SheetText(RemoteKeys, {}));
    ContentConstants table;
    auto issue = Testing::ImportFailure([&] { table.Parse(sheets); });
    EXPECT_EQ(issue.file, "ConstantsRemote.txt");
    EXPECT_NE(issue.message.find("over capacity"), std::string::npos);
    EXPECT_EQ(table.data.gridColumns, 0); // nothing is stored for a failed table
}
