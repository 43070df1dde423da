/*
 * Covers the step from raw id, amount and visible-item triples to static and random rewards, then
 * the splitting, drawing and cloning of a random reward.
 */
#include "game/content/tables/ContentUtils.h"

#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace Content::Common;

TEST(ContentUtilsTest, RewardsSkipEmptyIdsAndAmountsNotAboveZero)
{
    auto rewards = ContentUtils::GetRewards({{"soft", 100, ""},
                                             {"", 5, "x"},
                                             {"hard", 0, "x"},
                                             {"orbs", std::nullopt, ""},
                                             {"fennic;brosk", 2, "hero_random"}});
    // An entry with an empty third field becomes a static reward. The second entry falls out for
    // its empty id, the next two for amounts of zero and nullopt.
    EXPECT_EQ(rewards.staticRewards, (std::vector<ItemStack>{{"soft", 100}}));
    ASSERT_EQ(rewards.randomRewards.size(), 1u);
    EXPECT_EQ(rewards.randomRewards[0].visibleItem, ItemStack("hero_random", 2));
    EXPECT_EQ(rewards.randomRewards[0].possibleValues, (std::vector<ItemStack>{{"fennic", 2}, {"brosk", 2}}));
}

TEST(ContentUtilsTest, RandomRewardKeepsEmptyPieces)
{
    auto reward = ContentUtils::GetRandomReward(ItemStack("a;;b", 3), "eq_random");
    EXPECT_EQ(reward.possibleValues, (std::vector<ItemStack>{{"a", 3}, {"", 3}, {"b", 3}}));

    // The scope takes ownership through the unique_ptr, and the raw pointer stays only to script
    // the draw: index 2 of a, empty, b is b.
    auto* source = new Testing::ScriptedRandom();
    Engine::ScopedRandomSource scope{std::unique_ptr<Engine::RandomSource>(source)};
    source->ints = {2};
    EXPECT_EQ(reward.GetRandom(), ItemStack("b", 3));
    EXPECT_EQ(RandomReward{}.GetRandom(), std::nullopt);
    auto copy = reward.Clone();
    copy.possibleValues[0].amount = 9;
    EXPECT_EQ(reward.possibleValues[0].amount, 3);
}
