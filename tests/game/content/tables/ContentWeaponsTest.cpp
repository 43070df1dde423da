/*
 * Feeds two small sheets held in memory through the weapon parser and checks the parsed rows and
 * the collected warnings. Weapon rows come from the first sheet, and level rows are joined to them
 * by id. Odd values in a row fall back to defaults, so the parse goes on and questionable rows
 * surface as warnings.
 */
#include "game/content/tables/ContentWeapons.h"

#include "SheetText.h"

#include <gtest/gtest.h>

using namespace Content;
using Testing::SheetText;

TEST(ContentWeaponsTest, TheAbilityParameterNamesAStatusOrATarget)
{
    SheetSource sheets;
    sheets.SetText("Weapons.txt", SheetText({"id", "type", "icon_extended", "ability"},
                                            {{"a", "red", "1", "dmg;all"},
                                             {"b", "Blue", "0", "add;Freeze;extra"},
                                             {"c", "nocolour", "", "cleanse"},
                                             {"d", "Cyan", "", "mana_regen"},
                                             {"e", "Cyan", "", "mana_regen;random"}}));
    sheets.SetText(
        "WeaponLevels.txt",
        SheetText({"id", "level", "cost_shards", "cost_soft", "damage", "stamina", "mana", "power"},
                  {{"a", "1", "10", "0", "4", "1", "9", "12"}, {"z", "1", "1", "1", "1", "1", "1", "1"}}));
    ContentWeapons table;
    table.Parse(sheets);
    ASSERT_EQ(table.data.size(), 5u);
    const auto& a = table.data[0];
    EXPECT_EQ(a.type, BlockColor::Red);
    EXPECT_TRUE(a.isExtended);
    EXPECT_EQ(a.abilityMain, "dmg");
    EXPECT_EQ(a.abilityStatus, BlockStatus::None);
    EXPECT_EQ(a.abilityTarget, AbilityTarget::All);
    ASSERT_EQ(a.levels.size(), 1u);
    EXPECT_EQ(a.levels[0].mana, 9);
    // The shard cost is stored under the weapon's own id, and the soft cost of 0 leaves no stack.
    EXPECT_EQ(a.levels[0].costs, (std::vector<Common::ItemStack>{{"a", 10}}));
    EXPECT_EQ(table.data[1].abilityStatus, BlockStatus::Freeze);
    // The word "extra" is no target, so the default First stands.
    EXPECT_EQ(table.data[1].abilityTarget, AbilityTarget::First);
    EXPECT_EQ(table.data[2].type, BlockColor::Colorless);
    EXPECT_EQ(table.data[2].abilityStatus, BlockStatus::None);
    EXPECT_EQ(table.data[2].abilityTarget, AbilityTarget::First);
    EXPECT_EQ(table.data[4].abilityTarget, AbilityTarget::Random);

    // The mana ability without a target and the level row of an unknown weapon are pointed out.
    ASSERT_EQ(sheets.Warnings().size(), 2u);
    EXPECT_EQ(sheets.Warnings()[0].file, "Weapons.txt");
    EXPECT_EQ(sheets.Warnings()[0].line, 7);
    EXPECT_EQ(sheets.Warnings()[0].key, "ability");
    EXPECT_EQ(sheets.Warnings()[1].file, "WeaponLevels.txt");
}
