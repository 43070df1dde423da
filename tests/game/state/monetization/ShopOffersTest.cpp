#include "game/foundation/RecordJson.h"
#include "game/state/StateFixture.h"
#include "game/state/StateTestContent.h"
#include "game/state/monetization/ShopManager.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Hot offers, special offers and the ad offer of the shop manager, on the test clock with scripted
// draws.
namespace
{

using State::ShopManager;
using State::TimedOffer;
using OfferData = ShopManager::OfferData;
using OfferType = ShopManager::OfferType;
using SubType = ShopManager::OfferSubType;
using Content::Common::ItemStack;
using Content::Common::RandomReward;
using Utility::DateTime;

OfferData Timed(std::string id, OfferType type, SubType subType, int tier = -1, int hours = 24)
{
    OfferData offer;
    offer.groupId = id;
    offer.id = tier >= 0 ? id + "_" + std::to_string(tier) : id;
    offer.tier = tier;
    offer.type = type;
    offer.subType = subType;
    offer.currencyCost = ItemStack{"hard", 5};
    offer.staticRewards = {ItemStack{"soft", 100}};
    offer.durationHours = hours;
    return offer;
}

RandomReward HeroShards(int amount)
{
    return RandomReward{{"hero_shard", amount}, {{"knight", amount}, {"mage", amount}}};
}

class ShopOffersTest : public StateTest::StateFixture
{
protected:
    ShopOffersTest()
    {
        content.heroes = {StateTest::MakeHero("knight", {{0}, {1}, {2}}),
                          StateTest::MakeHero("mage", {{0}, {1}})};
        content.weapons = {StateTest::MakeWeapon("sword", {{0}, {1}}),
                           StateTest::MakeWeapon("axe", {{0}, {1}})};
        content.constants.startingHeroes = {"knight"};
        content.constants.startingWeapons = {"sword"};

        auto hotHero = Timed("hot_hero", OfferType::Hot, SubType::Hero);
        hotHero.randomRewards = {HeroShards(20)};
        auto hotEq = Timed("hot_eq", OfferType::Hot, SubType::Equipment);
        hotEq.randomRewards = {RandomReward{{"eq_shard", 20}, {{"sword", 20}, {"axe", 20}}}};
        offers = {Timed("soft_pack", OfferType::Simple, SubType::None, 1, 0), hotHero, hotEq};
        // Ladders of three tiers for each trigger.
        auto ladder = [this](const std::string& group, SubType subType, auto&& edit)
        {
            for (int tier = 1; tier <= 3; ++tier)
            {
                auto offer = Timed(group, OfferType::Special, subType, tier, 48);
                offer.currencyCost = ItemStack{"hard", tier};
                offer.randomRewards = {HeroShards(10 * tier)};
                edit(offer);
                offers.push_back(offer);
            }
        };
        ladder("stage_3", SubType::SpecialAll, [](OfferData& o) { o.extraStrVals = {{"trigger_val", "3"}}; });
        ladder("mix", SubType::SpecialMix, [](OfferData& o) { o.extraNumVals = {{"trigger_val", 5}}; });
        ladder("fail", SubType::SpecialFail,
               [](OfferData& o)
               {
                   o.extraNumVals = {{"trigger_val", 3}};
                   o.randomRewards.clear();
                   o.staticRewards = {{"mage", 7}, {"axe", 4}, {"soft", 50}};
               });
        ladder("new_eq", SubType::SpecialNewEq,
               [](OfferData& o)
               {
                   o.randomRewards.clear();
                   o.staticRewards = {{"sword", 9}};
               });

        adContent.cooldownHours = 5;
        for (int number = 1; number <= 3; ++number)
        {
            Content::ContentShop::AdOfferData::Tier tier;
            tier.number = number;
            tier.staticRewards = {ItemStack{"soft", 100 * number}};
            adContent.tiers.push_back(tier);
        }
    }

    void TearDown() override
    {
        ShopManager::SetRewardedAds({});
        StateFixture::TearDown();
    }

    ShopManager& Shop() { return *ShopManager::Instance(); }
    std::vector<std::shared_ptr<TimedOffer>>& Running() { return Shop().state->ongoingTimedOffers; }

    // Starts every manager and the shop (Init after theirs, Link last) with scripted draws.
    void StartShop(std::deque<int> draws = {})
    {
        Start();
        Random(std::move(draws));
        Shop().Build(save, offers, adContent);
        Shop().Link();
        SaveQueued();
    }

    void Random(std::deque<int> draws)
    {
        auto scripted = std::make_unique<Testing::ScriptedRandom>();
        scripted->ints = std::move(draws);
        random.reset();
        random.emplace(std::move(scripted));
    }

    std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        for (const auto& offer : Running())
        {
            ids.push_back(offer->id);
        }
        return ids;
    }

    std::vector<OfferData> offers;
    Content::ContentShop::AdOfferData adContent;
    std::optional<Engine::ScopedRandomSource> random;
};

} // namespace

TEST_F(ShopOffersTest, TheFirstLaunchStartsBothHotOffersAndTheAdLadderAndAnOfferRunsItsHours)
{
    now = DateTime(2026, 12, 18, 10, 0, 0);
    // Draws: the hero offer (of one), the hero, the weapon offer (of one), the weapon.
    StartShop({0, 1, 0, 0});
    ASSERT_EQ(Ids(), (std::vector<std::string>{"hot_hero", "hot_eq"}));
    EXPECT_EQ(Running()[0]->rewards, (std::vector<ItemStack>{{"mage", 20}, {"soft", 100}}));
    EXPECT_EQ(Shop().state->usedHotOfferRewards, (std::vector<std::string>{"mage", "sword"}));
    EXPECT_EQ(Shop().state->adOffer.tier, 0);
    EXPECT_EQ(Shop().state->adOffer.rewards, (std::vector<ItemStack>{{"soft", 100}}));
    EXPECT_EQ(Shop().GetActiveHotOffer(SubType::Hero), Running()[0]);

    // 24 hours from 10:00: it runs until 10:00 the next day, and its timer retires it a millisecond later.
    auto hero = Running()[0];
    EXPECT_EQ(static_cast<DateTime>(hero->endTime), DateTime(2026, 12, 19, 10, 0, 0));
    now = DateTime(2026, 12, 19, 10, 0, 0);
    Frames(2);
    EXPECT_FALSE(hero->finished);
    now = now.AddMilliseconds(2);
    Frames(2);
    EXPECT_TRUE(hero->finished);
    EXPECT_EQ(Ids(), std::vector<std::string>{});
    // A retired offer is refused.
    const int hard = currency().Hard()->Amount();
    EXPECT_FALSE(Shop().TryBuyOffer("hot_hero"));
    EXPECT_EQ(currency().Hard()->Amount(), hard);

    // Restarting the game does not start them again: a hot offer featured somebody.
    Shop().Build(save, offers, adContent);
    Shop().Link();
    EXPECT_TRUE(Running().empty());
}

TEST_F(ShopOffersTest, ABoughtHotOfferIsGoneAndTheBattlesAfterStartOneOfEachKindInTurn)
{
    StartShop({0, 0, 0, 0});
    ASSERT_TRUE(Shop().TryBuyOffer("hot_hero"));
    EXPECT_EQ(inventory().GetItem("knight").GetAmount(), 20);
    EXPECT_EQ(Shop().GetActiveHotOffer(SubType::Hero), nullptr);
    EXPECT_FALSE(Shop().TryBuyOffer("hot_hero")) << "bought once";
    Shop().DebugClearTimedOffers();

    // With none running, a return from battle starts only the hero offer, the next one the weapon offer.
    // The hero offer may not feature the knight again: the mage is the only value left (one draw).
    Random({0, 0, 0, 0});
    Shop().MarkReturnedFromBattle(true);
    ASSERT_EQ(Ids(), std::vector<std::string>{"hot_hero"});
    EXPECT_EQ(Running()[0]->rewards[0], (ItemStack{"mage", 20}));
    EXPECT_EQ(Shop().state->usedHotOfferRewards, (std::vector<std::string>{"sword", "mage"}));
    Shop().MarkReturnedFromBattle(true);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"hot_hero", "hot_eq"}));
    EXPECT_EQ(Running()[1]->rewards[0], (ItemStack{"axe", 20}));
    Shop().MarkReturnedFromBattle(true);
    EXPECT_EQ(Ids().size(), 2u);

    // Halving the times re-arms the timers; the old ones retire nothing when they fire.
    const DateTime start = now;
    Shop().DebugChangeTimedOfferTimes(0.5f);
    EXPECT_EQ(static_cast<DateTime>(Running()[0]->endTime), start.AddHours(12));
    now = start.AddHours(13);
    Frames(2);
    EXPECT_TRUE(Running().empty());
}

TEST_F(ShopOffersTest, AHotOfferWhoseEveryValueIsBannedDoesNotStart)
{
    offers[1].randomRewards = {RandomReward{{"hero_shard", 5}, {{"knight", 5}}}};
    Start();
    save.shopState = std::make_shared<State::ShopManagerState>();
    save.shopState->usedHotOfferRewards = {"knight"};
    Random({0, 0, 0});
    Shop().Build(save, offers, adContent);
    Shop().Link();
    Shop().MarkReturnedFromBattle(true);
    EXPECT_TRUE(Running().empty());
    EXPECT_EQ(Shop().state->usedHotOfferRewards, std::vector<std::string>{"knight"});
    // The special counters still moved.
    EXPECT_EQ(Shop().state->specials.lossesInRow, 0);
}

TEST_F(ShopOffersTest, TheTriggersCountTheirBattlesAndStartTheirPairs)
{
    StartShop({0, 0, 0, 0});
    Shop().DebugClearTimedOffers();
    EXPECT_EQ(Shop().specialOfferLossInRowTriggerMatchCount, 3);
    EXPECT_EQ(Shop().specialOfferHeroTriggerMatchCount, 5);
    Random(std::deque<int>(200, 0));

    // Defeats in a row: two, a victory, then three start the failure pair after the third. Its hero and
    // weapon rewards become those of the best level (the knight, the sword), amounts kept.
    for (bool won : {false, false, true, false, false})
    {
        Shop().UpdateSpecialOfferTriggerValues("", {}, won);
        Shop().StartTriggeredSpecialOffers();
    }
    EXPECT_TRUE(Running().empty());
    Shop().UpdateSpecialOfferTriggerValues("", {}, false);
    Shop().StartTriggeredSpecialOffers();
    ASSERT_EQ(Ids(), (std::vector<std::string>{"fail_1", "fail_2"}));
    EXPECT_EQ(Running()[0]->rewards, (std::vector<ItemStack>{{"knight", 7}, {"sword", 4}, {"soft", 50}}));
    EXPECT_EQ(Shop().state->specials.lossesInRow, 0);
    Shop().DebugClearTimedOffers();

    // The fifth battle with the knight starts its pair and resets its count; the mage counts apart.
    for (int battle = 0; battle < 5; ++battle)
    {
        Shop().UpdateSpecialOfferTriggerValues("knight", {"sword"}, true);
        if (battle < 3)
        {
            Shop().UpdateSpecialOfferTriggerValues("mage", {}, true);
        }
        Shop().StartTriggeredSpecialOffers();
    }
    EXPECT_EQ(Ids(), (std::vector<std::string>{"mix_1", "mix_2"}));
    EXPECT_EQ(Shop().state->specials.usedHeroes.At("knight"), 0);
    EXPECT_EQ(Shop().state->specials.usedHeroes.At("mage"), 3);
    // No SpecialEq content: the weapon counter is reset though nothing starts.
    EXPECT_EQ(Shop().specialOfferWeaponTriggerMatchCount, 0);
    EXPECT_EQ(Shop().state->specials.usedWeapons.At("sword"), 0);
    // A running group does not start again.
    for (int battle = 0; battle < 5; ++battle)
    {
        Shop().UpdateSpecialOfferTriggerValues("knight", {}, true);
    }
    Shop().StartTriggeredSpecialOffers();
    EXPECT_EQ(Ids().size(), 2u);
    Shop().DebugClearTimedOffers();

    // The first completion of stage "3" starts its pair through the stage event; other stages nothing.
    State::StageManager::EventFirstDone.Raise("2");
    EXPECT_TRUE(Running().empty());
    State::StageManager::EventFirstDone.Raise("3");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"stage_3_1", "stage_3_2"}));
    Shop().DebugClearTimedOffers();

    // A weapon unlock puts the weapon in place of every weapon reward; a hero no offer can reward starts
    // nothing.
    Shop().MarkWeaponUnlocked("axe");
    ASSERT_EQ(Ids(), (std::vector<std::string>{"new_eq_1", "new_eq_2"}));
    EXPECT_EQ(Running()[1]->rewards, (std::vector<ItemStack>{{"axe", 9}}));
    Shop().DebugClearTimedOffers();
    Shop().MarkHeroUnlocked("archer");
    EXPECT_TRUE(Running().empty());

    // The running pairs, numbered in order of first appearance.
    Shop().StageFirstDone("3");
    Shop().StartSpecialOfferForHeroUsage("mage");
    auto pairs = Shop().GetActiveSpecialOffers();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].id, "mix");
    EXPECT_EQ(pairs[1].number, 2);
    EXPECT_EQ(pairs[1].suboffers[1]->id, "mix_2");
}

TEST_F(ShopOffersTest, TheLadderClimbsOnlyWithTheHigherSuboffer)
{
    StartShop({0, 0, 0, 0});
    Shop().DebugClearTimedOffers();
    Random(std::deque<int>(50, 0));
    struct Case
    {
        std::optional<int> stored;
        std::vector<std::string> pair;
    };
    for (const Case& c :
         {Case{std::nullopt, {"mix_1", "mix_2"}}, Case{0, {"mix_1", "mix_2"}}, Case{-4, {"mix_1", "mix_2"}},
          Case{2, {"mix_2", "mix_3"}}, Case{3, {"mix_2", "mix_3"}}})
    {
        Shop().state->specials.tierPerType.Clear();
        if (c.stored)
        {
            Shop().state->specials.tierPerType.Set(SubType::SpecialMix, *c.stored);
        }
        std::vector<std::string> ids;
        for (const auto* offer : Shop().GetSpecialOfferSuboffers(
                 SubType::SpecialMix, [](const OfferData&) { return true; }, false))
        {
            ids.push_back(offer->id);
        }
        EXPECT_EQ(ids, c.pair) << (c.stored ? *c.stored : -99);
    }

    // Buying the high suboffer of the 1-2 pair stores 2; the low one of the next 2-3 pair keeps 2,
    // closes nothing (the popup's rule: the high one stays buyable) and retires the group once both are
    // bought.
    Shop().state->specials.tierPerType.Clear();
    Shop().StartSpecialOfferForHeroUsage("knight");
    ASSERT_TRUE(Shop().TryBuyOffer("mix_2"));
    EXPECT_EQ(Shop().state->specials.tierPerType.At(SubType::SpecialMix), 2);
    EXPECT_EQ(Shop().GetActiveSpecialOffers().size(), 1u);
    ASSERT_TRUE(Shop().TryBuyOffer("mix_1"));
    EXPECT_TRUE(Running().empty());
    Shop().StartSpecialOfferForHeroUsage("knight");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"mix_2", "mix_3"}));
    ASSERT_TRUE(Shop().TryBuyOffer("mix_2"));
    EXPECT_EQ(Shop().state->specials.tierPerType.At(SubType::SpecialMix), 2);
}

TEST_F(ShopOffersTest, EmptyContentMakesEveryOperationDoNothing)
{
    offers.clear();
    adContent.tiers.clear();
    StartShop();
    Shop().MarkReturnedFromBattle(false);
    Shop().StageFirstDone("3");
    Shop().MarkHeroUnlocked("knight");
    Shop().MarkWeaponUnlocked("sword");
    Shop().StartSpecialOfferForFailures();
    Shop().StartSpecialOffer("g", {});
    Shop().WatchAdOffer();
    Shop().AdOfferWatched();
    EXPECT_TRUE(Running().empty());
    EXPECT_TRUE(Shop().state->adOffer.rewards.empty());
    EXPECT_EQ(Shop().GetAdOfferInfo().maxTier, 0);
}

// The rewarded ads of the ad offer: scripted answers, and a reward that the test hands over when it likes.
class AdOfferTest : public ShopOffersTest
{
protected:
    void SetUp() override
    {
        ShopOffersTest::SetUp();
        ShopManager::SetRewardedAds({[this] { return adReady; },
                                     [this](const std::string& type, std::function<void()> reward)
                                     {
                                         types.push_back(type);
                                         pendingReward = std::move(reward);
                                         return adReady;
                                     }});
        changed = ShopManager::AdOfferChangedEvent.SubscribeScoped([this] { ++changes; });
    }

    void WatchOne()
    {
        ASSERT_TRUE(Shop().CanWatchAdOffer());
        Shop().WatchAdOffer();
        ASSERT_TRUE(pendingReward);
        auto reward = std::move(pendingReward);
        pendingReward = nullptr;
        reward();
    }

    bool adReady = true;
    std::vector<std::string> types;
    std::function<void()> pendingReward;
    Engine::ScopedSubscription changed;
    int changes = 0;
};

TEST_F(AdOfferTest, ThreeAdsPayTheThreeTiersThenTheCoolDownResetsTheLadder)
{
    StartShop({0, 0, 0, 0});
    const int soft = currency().Soft()->Amount();
    WatchOne();
    WatchOne();
    EXPECT_EQ(Shop().GetAdOfferInfo().rewards, (std::vector<ItemStack>{{"soft", 300}}));
    WatchOne();
    EXPECT_EQ(currency().Soft()->Amount(), soft + 600);
    EXPECT_EQ(types, (std::vector<std::string>{"ad_offer", "ad_offer", "ad_offer"}));
    EXPECT_EQ(changes, 4); // the reset at start-up, then three ads
    auto info = Shop().GetAdOfferInfo();
    EXPECT_EQ(info.currentTier, 3);
    EXPECT_EQ(info.maxTier, 3);
    ASSERT_TRUE(info.cooldownDate);
    EXPECT_EQ(*info.cooldownDate, now.AddHours(5));
    EXPECT_FALSE(Shop().CanWatchAdOffer());
    Shop().WatchAdOffer();
    EXPECT_FALSE(pendingReward) << "no ad while cooling down";
    EXPECT_TRUE(SaveQueued());

    // Closed during the cool-down, started before its end: the "ad_offer" timer resets at the end.
    now = now.AddHours(4);
    Shop().Build(save, offers, adContent);
    Shop().Link();
    EXPECT_EQ(Shop().state->adOffer.tier, 3);
    now = now.AddHours(1).AddSeconds(1);
    Frames(2);
    EXPECT_EQ(Shop().state->adOffer.tier, 0);
    EXPECT_EQ(Shop().state->adOffer.rewards, (std::vector<ItemStack>{{"soft", 100}}));
    EXPECT_FALSE(Shop().GetAdOfferInfo().cooldownDate);

    // Closed during the cool-down, started after its end: reset at start-up.
    WatchOne();
    WatchOne();
    WatchOne();
    now = now.AddHours(6);
    Shop().Build(save, offers, adContent);
    Shop().Link();
    EXPECT_EQ(Shop().state->adOffer.tier, 0);

    // A refused ad changes nothing.
    adReady = false;
    EXPECT_FALSE(Shop().CanWatchAdOffer());
}

TEST_F(AdOfferTest, ARewardAfterTheShopClosedStillPaysAndOneAfterARestartIsDropped)
{
    StartShop({0, 0, 0, 0});
    Shop().WatchAdOffer();
    // The shop screen is long gone; the reward still climbs the ladder.
    auto reward = std::move(pendingReward);
    Frames(10);
    reward();
    EXPECT_EQ(Shop().state->adOffer.tier, 1);

    // A reward for the record before a rebuild goes nowhere.
    Shop().WatchAdOffer();
    reward = std::move(pendingReward);
    Shop().Build(save, offers, adContent);
    Shop().Link();
    reward();
    EXPECT_EQ(Shop().state->adOffer.tier, 1);
}

TEST_F(AdOfferTest, ASaveFromBeforeTheAdOfferSetsItUpAsNew)
{
    Start();
    auto old = Utility::Serialization::RecordJson::Read<State::SaveState>(R"({"shopState":{}})");
    save.shopState = old.shopState;
    Random({0, 0, 0, 0});
    Shop().Build(save, offers, adContent);
    Shop().Link();
    EXPECT_EQ(Shop().state->adOffer.tier, 0);
    EXPECT_EQ(Shop().state->adOffer.rewards, (std::vector<ItemStack>{{"soft", 100}}));
    EXPECT_TRUE(Shop().CanWatchAdOffer());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"hot_hero", "hot_eq"}));
}
