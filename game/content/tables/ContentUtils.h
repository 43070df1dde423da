#pragma once

#include "game/content/tables/ItemStack.h"
#include "game/content/tables/RandomReward.h"

#include <optional>
#include <string>
#include <vector>

namespace Content::Common
{

// One reward column group of a sheet: an id, an optional amount, and the id shown for a random reward.
struct RewardEntry
{
    std::string id;
    std::optional<int32_t> amount;
    std::string visibleId;
};

// The static and random rewards of a record.
struct Rewards
{
    std::vector<ItemStack> staticRewards;
    std::vector<RandomReward> randomRewards;
};

// Turns the reward columns of the sheets into item stacks and random rewards.
namespace ContentUtils
{
// Each entry in order through AddReward.
Rewards GetRewards(const std::vector<RewardEntry>& entries);
// Nothing for an empty id or an amount of 0 or less (a missing amount counts as 0); an id with
// ";" becomes a random reward, any other id a static stack.
void AddReward(const std::string& id, std::optional<int32_t> amount, const std::string& visibleId,
               std::vector<ItemStack>& staticRewards, std::vector<RandomReward>& randomRewards);
// One possible value per piece of the id split at ";" (pieces as they stand, empty ones too),
// each with the item's amount; shown as (visibleItemId, amount).
RandomReward GetRandomReward(const ItemStack& complexItem, const std::string& visibleItemId);
} // namespace ContentUtils

} // namespace Content::Common
