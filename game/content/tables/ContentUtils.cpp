/*
 * Sorts reward columns into fixed stacks and random rewards. GetRewards feeds its entries to
 * AddReward, which appends to the caller's two lists and leaves ids with several pieces to
 * GetRandomReward.
 */
#include "game/content/tables/ContentUtils.h"

#include "game/foundation/StringExtensions.h"

namespace Content::Common::ContentUtils
{

Rewards GetRewards(const std::vector<RewardEntry>& entries)
{
    Rewards rewards;
    for (const auto& entry : entries)
    {
        AddReward(entry.id, entry.amount, entry.visibleId, rewards.staticRewards, rewards.randomRewards);
    }
    return rewards;
}

void AddReward(const std::string& id, std::optional<int32_t> amount, const std::string& visibleId,
               std::vector<ItemStack>& staticRewards, std::vector<RandomReward>& randomRewards)
{
    // Neither list is cleared here, so repeated calls can gather several column groups into the
    // same lists.
    int32_t value = amount.value_or(0);
    if (id.empty() || value <= 0)
    {
        return;
    }
    if (id.find(';') != std::string::npos)
    {
        // For id "a;b", amount 3 and visible id "c", this adds a reward shown as 3 of "c" with
        // possible values 3 of "a" and 3 of "b".
        randomRewards.push_back(GetRandomReward(ItemStack(id, value), visibleId));
    }
    else
    {
        staticRewards.emplace_back(id, value);
    }
}

RandomReward GetRandomReward(const ItemStack& complexItem, const std::string& visibleItemId)
{
    RandomReward reward;
    reward.visibleItem = ItemStack(visibleItemId, complexItem.amount);
    // Split keeps every piece; an empty id still yields its one (empty) piece.
    auto pieces = Utility::Extensions::Split(complexItem.id, ';');
    if (pieces.empty())
    {
        pieces.emplace_back();
    }
    for (auto piece : pieces)
    {
        reward.possibleValues.emplace_back(std::string(piece), complexItem.amount);
    }
    return reward;
}

} // namespace Content::Common::ContentUtils
