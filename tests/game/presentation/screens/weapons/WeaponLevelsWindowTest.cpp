/*
 * Opens the level table for the roster's first weapon and compares it row by row with that
 * weapon's content levels. The expected values are computed from the content, so changed numbers
 * there don't break the loop; the two closing checks do depend on what the content holds. The
 * weapon reaches the window through the data object given to Open, and the labels are read after
 * Settle.
 */
#include "WeaponScreensFixture.h"
#include "game/localization/LocalizationManager.h"

using Presentation::WindowType;

namespace
{

class WeaponLevelsWindowTest : public Testing::WeaponScreens
{
};

} // namespace

TEST_F(WeaponLevelsWindowTest, OneRowPerLevelMarkingWhatChangesAndItsPrice)
{
    auto& weapon = Roster().weapons.front();
    auto data = std::make_shared<WeaponLevelsWindow::Data>();
    data->weapon = &weapon;
    Windows().Open(WindowType::WeaponLevels, data, 0);
    Settle();
    auto& table = WindowOf<WeaponLevelsWindow>(WindowType::WeaponLevels);
    EXPECT_EQ(TextOf(table.nameLabel), QOV::Localization::LocalizationManager::GetText(weapon.Id()));
    // Catches a label that shows the raw text key instead of a translated name.
    EXPECT_NE(TextOf(table.nameLabel), weapon.Id());

    const auto& levels = weapon.content->levels;
    const auto& rows = table.levels.Instances();
    // Fatal on purpose: the loop below uses a row's index to read the levels, so a surplus row
    // would read past their end.
    ASSERT_EQ(rows.size(), levels.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = *rows[i];
        const auto& level = levels[i];
        // The first row has nothing to compare with, so all four marks are expected on it. The
        // null test comes first in each condition below and keeps the pointer from being followed.
        const auto* before = i > 0 ? &levels[i - 1] : nullptr;
        SCOPED_TRACE("level " + std::to_string(level.level));
        // Compares addresses: the row must point at the content's own level, not at a copy with
        // equal values.
        EXPECT_EQ(row.contentLevel, &level);
        EXPECT_EQ(TextOf(row.levelLabel), "Level " + std::to_string(level.level));
        EXPECT_EQ(TextOf(row.damageUpgradeLabel), std::to_string(level.damage));
        std::string stamina = "+";
        stamina += std::to_string(level.stamina);
        EXPECT_EQ(TextOf(row.staminaUpgradeLabel), stamina);
        EXPECT_EQ(Shown(row.damageUpgrade), before == nullptr || before->damage != level.damage);
        EXPECT_EQ(Shown(row.manaUpgrade), before == nullptr || before->mana != level.mana);
        EXPECT_EQ(Shown(row.staminaUpgrade), before == nullptr || before->stamina != level.stamina);
        EXPECT_EQ(Shown(row.abilityUpgrade), before == nullptr || before->power != level.power);
        EXPECT_EQ(row.abilityUpgradeLabel->LocalizationParams(),
                  State::Weapon::GetAbilityTranslation(*weapon.content, &level).parameters);

        // A cost carrying the weapon's own id is its shard price; a cost with another id counts as
        // soft currency. Zero means the level has no such cost, and then the label must be hidden.
        int shards = 0;
        int soft = 0;
        for (const auto& cost : level.costs)
        {
            (cost.id == weapon.Id() ? shards : soft) = cost.amount;
        }
        EXPECT_EQ(Shown(row.costShardLabel), shards > 0);
        EXPECT_EQ(Shown(row.costSoftLabel), soft > 0);
        if (shards > 0)
        {
            EXPECT_EQ(TextOf(row.costShardLabel), "<sprite name=shard>" + std::to_string(shards));
        }
        if (soft > 0)
        {
            EXPECT_EQ(TextOf(row.costSoftLabel), "<sprite name=soft>" + std::to_string(soft));
        }
    }
    // The content has rows that change only some values, so both sides of each mark are seen.
    EXPECT_FALSE(Shown(rows[1]->manaUpgrade));
    EXPECT_FALSE(Shown(rows[0]->costSoftLabel));
}
