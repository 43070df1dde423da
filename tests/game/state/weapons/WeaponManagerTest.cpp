/*
 * Tests how the weapon roster is built from content and save, and how an unlock is paid for and
 * announced. Weapons follow the content's order, while their levels live in the save record, so
 * tests check both sides. An upgrade spends shards and soft from the inventory and then raises its
 * events.
 */
#include "game/state/weapons/WeaponManager.h"

#include "game/state/StateFixture.h"
#include "game/state/StateTestContent.h"

#include <gtest/gtest.h>

namespace
{

using StateTest::MakeWeapon;

class WeaponManagerTest : public StateTest::StateFixture
{
protected:
    WeaponManagerTest()
    {
        // The bow's rows stand out of order on purpose, so a lookup by position instead of by
        // level would fail.
        content.weapons = {
            MakeWeapon("sword", {{1, 100, 10, 5}, {2, 140, 12, 6, 10, 500}}),
            MakeWeapon("bow", {{2, 90, 14, 8, 20, 900}, {1, 70, 12, 7, 5, 100}}),
        };
        content.constants.startingWeapons = {"sword"};
    }
};

TEST_F(WeaponManagerTest, FreshRosterFollowsTheContent)
{
    Start();

    ASSERT_EQ(weapons().weapons.size(), 2u);
    EXPECT_EQ(weapons().weapons[0].Id(), "sword");
    EXPECT_EQ(weapons().weapons[0].Level(), 1);
    EXPECT_EQ(weapons().weapons[1].Level(), 0);
    ASSERT_EQ(save.weaponState->weapons.size(), 2u);
    EXPECT_EQ(save.weaponState->weapons[1].id, "bow");
    // A locked weapon shows its level-1 values.
    EXPECT_EQ(weapons().weapons[1].DamageDisplay(), 70);
}

TEST_F(WeaponManagerTest, SavedLevelsAreKeptAndDebugResetQueuesASave)
{
    save.weaponState = std::make_shared<State::WeaponState>();
    // The saved order differs from the content's, so entries must be matched by id. The unknown
    // "club" is kept and still written, but gets no place in the roster.
    save.weaponState->weapons = {{"club", 4}, {"bow", 2}, {"sword", 0}};
    Start();

    EXPECT_EQ(weapons().weapons[0].Level(), 1); // starting weapon raised from 0
    EXPECT_EQ(weapons().weapons[1].Level(), 2);
    ASSERT_EQ(save.weaponState->weapons.size(), 3u);
    EXPECT_EQ(save.weaponState->weapons[0].id, "club");

    EXPECT_FALSE(SaveQueued());
    weapons().weapons[1].DebugReset();
    EXPECT_EQ(save.weaponState->weapons[1].level, 0);
    EXPECT_TRUE(SaveQueued());
}

TEST_F(WeaponManagerTest, UnlockPaysShardsAndSoftAndAnnounces)
{
    Start();
    auto& bow = weapons().weapons[1];
    inventory().RemoveAmount({"soft", StartingSoft});
    // The shards suffice, but 99 soft is one short of the 100 needed, so the attempt must change
    // nothing.
    inventory().AddAmount({{"bow", 5}, {"soft", 99}});
    EXPECT_FALSE(weapons().CanUpgradeWeapon(bow));
    weapons().UpgradeWeapon(bow);
    EXPECT_EQ(bow.Level(), 0);
    EXPECT_FALSE(SaveQueued());

    inventory().AddAmount({"soft", 1});
    std::vector<std::string> events;
    auto changed = State::WeaponManager::EventWeaponsChanged.Subscribe([&] { events.push_back("changed"); });
    auto unlocked = State::WeaponManager::EventWeaponUnlocked.Subscribe(
        [&](State::Weapon& weapon) { events.push_back("unlocked " + weapon.Id()); });
    weapons().UpgradeWeapon(bow);
    State::WeaponManager::EventWeaponsChanged.Unsubscribe(changed);
    State::WeaponManager::EventWeaponUnlocked.Unsubscribe(unlocked);

    EXPECT_EQ(bow.Level(), 1);
    EXPECT_EQ(bow.Damage(), 70);
    // Both prices are met exactly, 5 shards and 100 soft, so both balances end at 0.
    EXPECT_EQ(inventory().GetItem("bow").GetAmount(), 0);
    EXPECT_EQ(currency().Soft()->Amount(), 0);
    // The general change is announced before the unlock, and one upgrade raises each event once.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "unlocked bow"}));
    EXPECT_TRUE(SaveQueued());
}

} // namespace
