/*
 * Checks how the hero roster is built from content and save record, and what an upgrade takes and
 * announces. The roster follows the order of the content, while levels live in the save record,
 * which gains missing heroes at start. Upgrades are paid from the inventory, where a hero's shards
 * are items under the hero's own id.
 */
#include "game/state/heroes/HeroManager.h"

#include "game/state/StateFixture.h"
#include "game/state/StateTestContent.h"

#include <gtest/gtest.h>

namespace
{

using StateTest::MakeHero;

class HeroManagerTest : public StateTest::StateFixture
{
protected:
    HeroManagerTest()
    {
        // Rows hold level, health, stamina, passive power, shard cost and soft cost. The mage's
        // rows stand in reverse, so a lookup by position would give wrong values.
        content.heroes = {
            MakeHero("knight", {{1, 100, 10, 5}, {2, 140, 12, 6, 10, 500}}),
            MakeHero("mage", {{2, 90, 14, 8, 20, 900}, {1, 70, 12, 7, 5, 100}}),
        };
        content.constants.startingHeroes = {"knight"};
    }
};

TEST_F(HeroManagerTest, FreshRosterFollowsTheContent)
{
    Start();

    ASSERT_EQ(heroes().heroes.size(), 2u);
    EXPECT_EQ(heroes().heroes[0].Id(), "knight");
    EXPECT_EQ(heroes().heroes[0].Level(), 1);
    EXPECT_EQ(heroes().heroes[1].Level(), 0);
    ASSERT_EQ(save.heroState->heroes.size(), 2u);
    EXPECT_EQ(save.heroState->heroes[1].id, "mage");
    // A locked hero shows its level-1 values.
    EXPECT_EQ(heroes().heroes[1].HealthMaxDisplay(), 70);
}

TEST_F(HeroManagerTest, SavedLevelsAreKeptAndStartingHeroesAtLeastOne)
{
    save.heroState = std::make_shared<State::HeroState>();
    // The order differs from the content's, so levels come out right only if entries are matched
    // by id.
    save.heroState->heroes = {{"ghost", 4}, {"mage", 2}, {"knight", 0}};
    Start();

    EXPECT_EQ(heroes().heroes[0].Level(), 1); // starting hero raised from 0
    EXPECT_EQ(heroes().heroes[1].Level(), 2);
    // An entry the content no longer has stays in the record.
    ASSERT_EQ(save.heroState->heroes.size(), 3u);
    EXPECT_EQ(save.heroState->heroes[0].id, "ghost");
}

TEST_F(HeroManagerTest, UnlockPaysShardsAndSoftAndAnnounces)
{
    Start();
    auto& mage = heroes().heroes[1];
    // Emptying soft first makes the balance exact: 99 is one short of the mage's price of 100,
    // while 5 shards are enough.
    inventory().RemoveAmount({"soft", StartingSoft});
    inventory().AddAmount({{"mage", 5}, {"soft", 99}});
    EXPECT_FALSE(heroes().CanUpgradeHero(mage));
    // `UpgradeHero` checks the price itself, so a refused call changes no level and queues no
    // save.
    heroes().UpgradeHero(mage);
    EXPECT_EQ(mage.Level(), 0);
    EXPECT_FALSE(SaveQueued());

    inventory().AddAmount({"soft", 1});
    std::vector<std::string> events;
    auto changed = State::HeroManager::EventHeroesChanged.Subscribe([&] { events.push_back("changed"); });
    auto unlocked = State::HeroManager::EventHeroUnlocked.Subscribe(
        [&](State::Hero& hero) { events.push_back("unlocked " + hero.Id()); });
    heroes().UpgradeHero(mage);
    // The events are static and the handlers capture the local `events`, so they must be removed
    // before the test ends.
    State::HeroManager::EventHeroesChanged.Unsubscribe(changed);
    State::HeroManager::EventHeroUnlocked.Unsubscribe(unlocked);

    EXPECT_EQ(mage.Level(), 1);
    EXPECT_EQ(mage.HealthMax(), 70);
    EXPECT_EQ(inventory().GetItem("mage").GetAmount(), 0);
    EXPECT_EQ(currency().Soft()->Amount(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "unlocked mage"}));
    EXPECT_TRUE(SaveQueued());
}

TEST_F(HeroManagerTest, LastLevelCannotBeUpgraded)
{
    Start();
    auto& knight = heroes().heroes[0];
    inventory().AddAmount({{"knight", 10}, {"soft", 500}});
    heroes().UpgradeHero(knight);
    EXPECT_EQ(knight.Level(), 2);
    EXPECT_EQ(currency().Soft()->Amount(), StartingSoft);

    // With more than enough of both, only the missing level 3 row can refuse the upgrade. The 100
    // shards left at the end show that nothing was taken.
    inventory().AddAmount({{"knight", 100}, {"soft", 5000}});
    EXPECT_FALSE(knight.CanUpgrade());
    EXPECT_FALSE(heroes().CanUpgradeHero(knight));
    heroes().UpgradeHero(knight);
    EXPECT_EQ(knight.Level(), 2);
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 100);
}

} // namespace
