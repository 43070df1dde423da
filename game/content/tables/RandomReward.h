#pragma once

#include "game/content/tables/ItemStack.h"

#include <optional>
#include <vector>

namespace Content::Common
{

// A reward drawn when it is granted: the stack shown for it and the stacks it may turn into.
struct RandomReward
{
    ItemStack visibleItem;
    std::vector<ItemStack> possibleValues;

    // One possible value drawn uniformly; none when there is none.
    std::optional<ItemStack> GetRandom() const;
    // A copy whose stacks can be changed without changing this reward's.
    RandomReward Clone() const { return *this; }

    bool operator==(const RandomReward&) const = default;
};

} // namespace Content::Common
