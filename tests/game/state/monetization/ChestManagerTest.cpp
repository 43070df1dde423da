#include "game/state/monetization/ChestManager.h"

#include "game/foundation/RecordJson.h"
#include "game/state/StateFixture.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using ChestData = State::ChestManager::ChestData;
using ChestType = Content::ContentChests::ChestType;
using Content::Common::ItemStack;
using Utility::DateTime;

ChestData Chest(std::string id, ChestType type, int tier, int cooldownHours, std::optional<ItemStack> cost)
{
    ChestData chest;
    chest.id = std::move(id);
    chest.type = type;
    chest.tier = tier;
    chest.cooldownHours = cooldownHours;
    chest.cost = std::move(cost);
    chest.staticRewards = {ItemStack{"soft", 10}};
    chest.canBuyWithAd = cooldownHours > 0;
    return chest;
}

class ChestManagerTest : public StateTest::StateFixture
{
protected:
    ChestManagerTest()
    {
        content.constants.hotChestDuration = 24;
        content.constants.hotChestResetCost = ItemStack{"hard", 15};
        chests = {
            Chest("wooden", ChestType::Normal, 1, 4, ItemStack{"soft", 100}),
            Chest("golden", ChestType::Normal, 2, 0, ItemStack{"soft", 200}),
            Chest("hot_b1", ChestType::Hot, 2, 0, ItemStack{"hard", 5}),
            Chest("hot_a1", ChestType::Hot, 1, 0, ItemStack{"hard", 5}),
            Chest("hot_b2", ChestType::Hot, 2, 0, ItemStack{"hard", 5}),
            Chest("hot_a2", ChestType::Hot, 1, 0, ItemStack{"hard", 5}),
            Chest("hot_c1", ChestType::Hot, 3, 0, ItemStack{"hard", 5}),
            Chest("hot_c2", ChestType::Hot, 3, 0, ItemStack{"hard", 5}),
        };
    }

    State::ChestManager& Chests() { return *State::ChestManager::Instance(); }

    // Starts the state managers, then the chest manager (its Init after theirs, its Link last).
    void StartChests()
    {
        Start();
        Chests().Build(save, chests, content.constants.hotChestDuration, content.constants.hotChestResetCost);
        Chests().Link();
    }

    int Soft() { return currency().Soft()->Amount(); }
    int Hard() { return currency().Hard()->Amount(); }

    std::vector<std::string> HotIds()
    {
        std::vector<std::string> ids;
        for (const auto& hot : save.chestState->activeHotChests)
        {
            ids.push_back(hot.id);
        }
        return ids;
    }

    // Scripts the generator's integer draws (the picks of the hot set) for the rest of the test.
    void ScriptPicks(std::initializer_list<int> picks)
    {
        auto scripted = std::make_unique<Testing::ScriptedRandom>();
        scripted->ints = picks;
        random.emplace(std::move(scripted));
    }

    std::vector<ChestData> chests;
    std::optional<Engine::ScopedRandomSource> random;
};

} // namespace

TEST_F(ChestManagerTest, AChestWithACooldownIsFreeOncePerCooldown)
{
    now = DateTime(2026, 12, 18, 12, 0, 0);
    StartChests();
    int changes = 0;
    auto changed = State::ChestManager::ChestsChangedEvent.Subscribe([&] { ++changes; });

    std::vector<ItemStack> rewards;
    ASSERT_TRUE(Chests().TryBuyChest("wooden", rewards));
    EXPECT_EQ(rewards, (std::vector<ItemStack>{{"soft", 10}}));
    EXPECT_EQ(Soft(), StartingSoft + 10);
    EXPECT_EQ(Chests().GetChestCooldown("wooden"), DateTime(2026, 12, 18, 16, 0, 0));
    EXPECT_FALSE(Chests().IsChestBuyableWithAd("wooden"));

    // While it cools down it costs its price, and the cooldown keeps its end.
    now = DateTime(2026, 12, 18, 13, 0, 0);
    ASSERT_TRUE(Chests().TryBuyChest("wooden", rewards));
    EXPECT_EQ(Soft(), StartingSoft + 10 - 100 + 10);
    EXPECT_EQ(Chests().GetChestCooldown("wooden"), DateTime(2026, 12, 18, 16, 0, 0));
    EXPECT_EQ(changes, 2);

    // One second after its end the timer drops the cooldown and tells the screens.
    now = DateTime(2026, 12, 18, 16, 0, 1);
    Frames(2);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(save.chestState->chestCooldowns.empty());
    EXPECT_FALSE(Chests().GetChestCooldown("wooden"));
    EXPECT_TRUE(Chests().IsChestBuyableWithAd("wooden"));
    State::ChestManager::ChestsChangedEvent.Unsubscribe(changed);
}

TEST_F(ChestManagerTest, APurchaseThatCannotBeMadePaysNothing)
{
    StartChests();
    std::vector<ItemStack> rewards{{"stale", 1}};
    // Without a cooldown the price is always due: one golden chest is affordable, the second is not.
    ASSERT_TRUE(Chests().TryBuyChest("golden", rewards));
    EXPECT_EQ(Soft(), StartingSoft - 200 + 10);
    EXPECT_FALSE(Chests().TryBuyChest("golden", rewards));
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Soft(), StartingSoft - 200 + 10);

    EXPECT_FALSE(Chests().TryBuyChest("unknown", rewards));
    EXPECT_TRUE(Chests().OpenChest("unknown").empty());
    EXPECT_FALSE(Chests().IsChestBuyableWithAd("unknown"));
    EXPECT_EQ(Chests().GetChestData("unknown"), nullptr);
}

TEST_F(ChestManagerTest, TheHotSetHoldsOneChestPerTierEachBuyableOnce)
{
    ScriptPicks({0, 1, 0, 1, 1, 1});
    StartChests();
    // Tiers in their first order in the content: 2, 1, 3.
    EXPECT_EQ(HotIds(), (std::vector<std::string>{"hot_b1", "hot_a2", "hot_c1"}));
    EXPECT_EQ(Chests().GetHotChestResetTime(), now.AddHours(24));

    std::vector<ItemStack> rewards;
    EXPECT_FALSE(Chests().TryBuyChest("hot_a1", rewards)); // not in the set
    ASSERT_TRUE(Chests().TryBuyChest("hot_a2", rewards));
    EXPECT_EQ(Hard(), StartingHard - 5);
    EXPECT_FALSE(Chests().TryBuyChest("hot_a2", rewards)); // bought already
    EXPECT_EQ(Hard(), StartingHard - 5);
    auto info = Chests().GetHotChestInfo();
    EXPECT_EQ(info.buyStatus, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(info.resetCost, (ItemStack{"hard", 15}));

    // A paid roll the player cannot afford changes nothing; an affordable one pays and rolls anew.
    auto before = HotIds();
    currency().Hard()->ChangeAmount(-Hard() + 14);
    Chests().ResetHotChests(true);
    EXPECT_EQ(HotIds(), before);
    EXPECT_EQ(Hard(), 14);
    currency().Hard()->ChangeAmount(1);
    Chests().ResetHotChests(true);
    EXPECT_EQ(Hard(), 0);
    EXPECT_EQ(Chests().GetHotChestInfo().buyStatus, (std::vector<bool>{false, false, false}));
}

TEST_F(ChestManagerTest, TheSavedSetIsKeptUntilItsEndOrUntilTheContentDropsOneOfItsChests)
{
    ScriptPicks({0, 0, 0, 1, 1, 1, 1, 0, 1});
    StartChests();
    ASSERT_EQ(HotIds(), (std::vector<std::string>{"hot_b1", "hot_a1", "hot_c1"}));
    std::vector<ItemStack> rewards;
    ASSERT_TRUE(Chests().TryBuyChest("hot_b1", rewards));
    ASSERT_TRUE(Chests().TryBuyChest("wooden", rewards));

    // The record reads back whole; a restart before the end keeps the set and the cooldown.
    const std::string written = Utility::Serialization::RecordJson::Write(save);
    auto restart = [&](Utility::DateTime at)
    {
        now = at;
        save = Utility::Serialization::RecordJson::Read<State::SaveState>(written);
        ResetSaves();
        StartChests();
    };
    restart(now.AddHours(23));
    EXPECT_EQ(HotIds(), (std::vector<std::string>{"hot_b1", "hot_a1", "hot_c1"}));
    EXPECT_EQ(Chests().GetHotChestInfo().buyStatus, (std::vector<bool>{true, false, false}));

    // After the end a new set is rolled at start-up.
    restart(now.AddHours(2));
    EXPECT_EQ(HotIds(), (std::vector<std::string>{"hot_b2", "hot_a2", "hot_c2"}));
    EXPECT_FALSE(Chests().GetChestCooldown("wooden"));

    // Content that no longer has a chest of the set rolls a new one.
    chests.erase(chests.begin() + 3); // hot_a1
    restart(now.AddHours(-2));
    EXPECT_EQ(HotIds(), (std::vector<std::string>{"hot_b2", "hot_a2", "hot_c2"}));
}

TEST_F(ChestManagerTest, EveryChangeOfTheChestsQueuesASaveAndARefusalNone)
{
    StartChests();
    SaveQueued(); // whatever start-up asked for
    std::vector<ItemStack> rewards;
    ASSERT_TRUE(Chests().TryBuyChest("golden", rewards));
    EXPECT_TRUE(SaveQueued());
    ASSERT_FALSE(Chests().TryBuyChest("golden", rewards)); // unaffordable now
    EXPECT_FALSE(SaveQueued());
    EXPECT_FALSE(Chests().OpenChest("wooden").empty());
    EXPECT_TRUE(SaveQueued());
    Chests().ResetHotChests(true);
    EXPECT_TRUE(SaveQueued());
    EXPECT_EQ(Hard(), StartingHard - 15);
}
