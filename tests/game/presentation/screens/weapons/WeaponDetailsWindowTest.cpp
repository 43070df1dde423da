/*
 * Checks the weapon popup: what it shows, how paying for a level changes it and how it leafs
 * through a list. Most tests pick a weapon from the real roster by a property instead of a fixed
 * id, open the popup on it and compare the labels with the weapon's own getters. The popup redraws
 * itself when the roster changes but not when the inventory does, so a test that only gives items
 * must call Refresh before looking. The price and bar texts are also checked on a weapon built by
 * hand, whose numbers do not depend on the content.
 */
#include "WeaponScreensFixture.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/screens/weapons/WeaponShardBar.h"

#include <functional>

using Presentation::WindowType;
using Presentation::Screens::WeaponShardBar;

namespace
{

class WeaponDetailsWindowTest : public Testing::WeaponScreens
{
protected:
    // The first roster weapon that is locked, or whose ability has (or has not) a status.
    State::Weapon& First(const std::function<bool(const State::Weapon&)>& match)
    {
        // The result is a reference into the live roster, so a level changed through it is the one
        // the popup shows. When several weapons match, the first in roster order wins.
        for (auto& weapon : Roster().weapons)
        {
            if (match(weapon))
            {
                return weapon;
            }
        }
        // There is no reference to return without a match, so the exception fails the test and
        // says why.
        throw std::logic_error("no such weapon in the content");
    }

    State::Weapon& Locked()
    {
        // Level 0 means not owned yet; unlocking raises it to 1.
        return First([](const State::Weapon& w) { return w.Level() == 0; });
    }
};

} // namespace

TEST_F(WeaponDetailsWindowTest, ShowsTheWeaponItsAbilityAndTheNextLevel)
{
    auto& weapon = First([](const State::Weapon& w) { return w.Level() > 0; });
    auto& popup = OpenDetails(weapon);
    EXPECT_EQ(popup.weaponIcon->icon->Sprite(), "icon_weapon_" + weapon.Id());
    EXPECT_EQ(popup.nameLabel->LocalizationId(), weapon.Id());
    EXPECT_EQ(TextOf(popup.nameLabel), QOV::Localization::LocalizationManager::GetText(weapon.Id()));
    EXPECT_EQ(TextOf(popup.levelLabel), std::to_string(weapon.Level()));
    EXPECT_EQ(TextOf(popup.damageLabel), std::to_string(weapon.Damage()));
    EXPECT_EQ(TextOf(popup.manaLabel), std::to_string(weapon.ManaMax()));
    EXPECT_EQ(TextOf(popup.staminaLabel), std::to_string(weapon.StaminaRegen()));
    const auto ability = weapon.GetAbilityTranslation();
    EXPECT_EQ(popup.abilityLabel->LocalizationId(), ability.textId);
    EXPECT_EQ(popup.abilityLabel->LocalizationParams(), ability.parameters);

    // This check is fatal because the labels below belong to the upgrade block, which is hidden at
    // the last level.
    ASSERT_TRUE(Shown(popup.upgrade));
    EXPECT_EQ(TextOf(popup.damageUpgradeLabel), std::to_string(weapon.UpgradeDamage()));
    EXPECT_EQ(TextOf(popup.manaUpgradeLabel), std::to_string(weapon.UpgradeManaMax()));
    // The next level's stamina carries a plus sign, while the current value checked above does
    // not.
    EXPECT_EQ(TextOf(popup.staminaUpgradeLabel), "+" + std::to_string(weapon.UpgradeStaminaRegen()));
    // The upgrade line uses the same ability text, filled in with the next level's power.
    EXPECT_EQ(popup.abilityUpgradeLabel->LocalizationParams(),
              weapon.GetAbilityTranslation(weapon.UpgradeSkillPower()).parameters);
    EXPECT_EQ(popup.upgradeCostLabel->LocalizationId(), "upgrade_with_cost");
    EXPECT_EQ(TextOf(popup.upgradeCostLabel), "Upgrade " + WeaponDetailsWindow::CostText(weapon));
}

TEST_F(WeaponDetailsWindowTest, TheStatusDescriptionShowsOnlyForAnAbilityWithAStatus)
{
    auto& plain =
        First([](const State::Weapon& w) { return w.AbilityStatus() == Content::BlockStatus::None; });
    auto& popup = OpenDetails(plain);
    EXPECT_FALSE(Shown(popup.symbolLabel));

    auto& boosted =
        First([](const State::Weapon& w) { return w.AbilityStatus() == Content::BlockStatus::Boost; });
    // The returned reference is ignored and popup is read again below, which relies on the window
    // manager keeping one window object for this type.
    OpenDetails(boosted);
    ASSERT_TRUE(Shown(popup.symbolLabel));
    EXPECT_EQ(popup.symbolLabel->LocalizationId(), "block_status_desc_boost");
    EXPECT_EQ(popup.symbolLabel->LocalizationParams(), std::vector<std::string>{"<sprite name=st_boost>"});
}

TEST_F(WeaponDetailsWindowTest, UnlockingAndUpgradingPayShardsAndCoinsAndRedrawThePopup)
{
    auto& weapon = Locked();
    auto& popup = OpenDetails(weapon);
    // Read before unlocking, because Costs() gives the price of the next level and changes once
    // the level does.
    const int unlockShards = weapon.Costs().front().amount;
    // A first level without a coin price is free to unlock once the shards are there.
    ASSERT_EQ(weapon.Costs().size(), 1u);
    // FREE speaks of coins only. The shards are still missing, so the button is off all the same.
    EXPECT_EQ(TextOf(popup.upgradeCostLabel), "Unlock FREE");
    EXPECT_FALSE(popup.upgradeButton->IsInteractable());
    // Calling the action directly goes past the disabled button and shows that the action checks
    // the price itself.
    popup.ActionUpgrade();
    EXPECT_EQ(weapon.Level(), 0);

    // The popup follows the roster, not the inventory: it is redrawn by hand here.
    Give(weapon.Id(), unlockShards + 40);
    popup.Refresh();
    EXPECT_TRUE(popup.upgradeButton->IsInteractable());
    popup.ActionUpgrade();
    EXPECT_EQ(weapon.Level(), 1);
    // Exactly the price was taken: unlockShards + 40 less unlockShards leaves 40.
    EXPECT_EQ(State::InventoryManager::Instance()->GetItem(weapon.Id()).GetAmount(), 40);
    // No Refresh is needed here, since the new level is a roster change.
    EXPECT_EQ(TextOf(popup.levelLabel), "1");
    EXPECT_EQ(popup.upgradeCostLabel->LocalizationId(), "upgrade_with_cost");

    // The next level costs shards and coins: without the coins the button stays off.
    const auto costs = weapon.Costs();
    ASSERT_EQ(costs.size(), 2u);
    // Held by reference, so the amount read after the upgrade is the current one.
    auto& soft = State::InventoryManager::Instance()->GetItem(costs[1].id);
    // Taking away the whole amount brings the coins to 0, whatever the fresh save began with.
    Give(costs[1].id, -soft.GetAmount());
    popup.Refresh();
    EXPECT_FALSE(popup.upgradeButton->IsInteractable());
    Give(costs[1].id, costs[1].amount + 5);
    popup.Refresh();
    // The 40 spare shards must cover costs[0] too; a higher shard price in the content would keep
    // the button off and stop the test here. The 5 extra coins are what remains after paying.
    ASSERT_TRUE(popup.upgradeButton->IsInteractable());
    popup.ActionUpgrade();
    EXPECT_EQ(weapon.Level(), 2);
    EXPECT_EQ(soft.GetAmount(), 5);
    EXPECT_EQ(State::InventoryManager::Instance()->GetItem(weapon.Id()).GetAmount(), 40 - costs[0].amount);
    EXPECT_EQ(TextOf(popup.damageLabel), std::to_string(weapon.Damage()));
}

TEST_F(WeaponDetailsWindowTest, AtTheLastLevelTheUpgradeBlockHidesAndTheBarCountsShardsOnly)
{
    auto& weapon = Locked();
    auto& popup = OpenDetails(weapon);
    Give(weapon.Id(), 12);
    // SetLevel raises the roster event after the shards were given, so the popup redraws with both
    // changes and needs no Refresh.
    SetLevel(weapon, weapon.content->levels.back().level);
    ASSERT_FALSE(weapon.CanUpgrade());
    EXPECT_FALSE(Shown(popup.upgrade));
    // With no next level there is no target to count towards, so the bar shows 12 alone.
    EXPECT_EQ(BarText(popup.shardBar), "<sprite name=shard> 12");
    // Going back to level 1 shows that the hidden block returns when a next level exists again.
    SetLevel(weapon, 1);
    EXPECT_TRUE(Shown(popup.upgrade));
}

TEST_F(WeaponDetailsWindowTest, TheShardBarAndThePriceFollowTheNextLevelsCosts)
{
    Content::ContentWeapons::ParsedWeapon content;
    content.id = "w";
    // Each entry begins with its level number and ends with the costs of reaching it. A cost under
    // the weapon's own id is paid in shards, and "soft" in coins.
    content.levels = {{1, 1, 1, 1, 1, {{"w", 10}}},
                      {2, 1, 1, 1, 1, {{"w", 8}, {"soft", 120}}},
                      {3, 1, 1, 1, 1, {{"soft", 50}}}};
    State::WeaponState roster;
    roster.weapons.push_back({"w", 0});
    State::Weapon weapon(content, roster, 0);
    struct Case
    {
        int level, shards, current, max;
        std::string bar, price;
    };
    // The level is the current one and the price is that of the next: at level 1 with 9 shards,
    // level 2 asks for 8 shards and 120 coins, so the bar reads 9 / 8 without being capped. Where
    // the next level has no shard price, or there is no next level, max is 1 and the text drops
    // it.
    for (const Case& c : {Case{0, 4, 4, 10, "<sprite name=shard> 4 / 10", "FREE"},
                          Case{1, 9, 9, 8, "<sprite name=shard> 9 / 8", "<sprite name=soft> 120"},
                          // A next level priced without shards: the count alone.
                          Case{2, 3, 3, 1, "<sprite name=shard> 3", "<sprite name=soft> 50"},
                          Case{3, 7, 7, 1, "<sprite name=shard> 7", "FREE"}})
    {
        roster.weapons[0].level = c.level;
        // The level was written straight into the roster entry, so the weapon must look up its
        // levels again before it is read.
        weapon.RefreshLevels();
        const auto view = WeaponShardBar::Of(weapon, c.shards);
        EXPECT_EQ(view.current, c.current) << c.level;
        EXPECT_EQ(view.max, c.max) << c.level;
        EXPECT_EQ(view.text, c.bar) << c.level;
        EXPECT_EQ(WeaponDetailsWindow::CostText(weapon), c.price) << c.level;
    }
}

TEST_F(WeaponDetailsWindowTest, LeafingWrapsAroundTheListAndInfoOpensTheLevelTable)
{
    struct Case
    {
        size_t index, count;
        int delta;
        size_t expected;
    };
    // The index wraps at both ends: in a list of 3, 2 + 1 gives 0 and 0 - 1 gives 2. A list of one
    // stays at 0 either way.
    for (const Case& c : {Case{0, 3, 1, 1}, Case{2, 3, 1, 0}, Case{0, 3, -1, 2}, Case{1, 3, -1, 0},
                          Case{0, 1, 1, 0}, Case{0, 1, -1, 0}})
    {
        EXPECT_EQ(WeaponDetailsWindow::Step(c.index, c.count, c.delta), c.expected)
            << c.index << " of " << c.count;
    }

    auto& list = OpenList();
    ASSERT_GE(list.currentWeapons.size(), 2u);
    const auto order = list.currentWeapons;
    // Starting on the last weapon makes Next wrap to the front and Back wrap to the end again.
    auto& popup = OpenDetails(*order.back(), order);
    popup.ActionNext();
    Settle();
    EXPECT_EQ(popup.weapon, order.front());
    // Leafing changes the weapon but keeps the list and its order.
    EXPECT_EQ(popup.list, order);
    popup.ActionBack();
    Settle();
    EXPECT_EQ(popup.weapon, order.back());

    popup.ActionInfo();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::WeaponLevels));
    // The table opens for the weapon the popup shows after leafing.
    EXPECT_EQ(WindowOf<WeaponLevelsWindow>(WindowType::WeaponLevels).weapon, order.back());
}
