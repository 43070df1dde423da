#pragma once

#include <cstdint>
#include <limits>

namespace State
{

// Adds a change to an amount of a currency or an item, saturating at the limits of a 32-bit integer
// instead of wrapping: a saved amount can never flip sign through an overflow.
inline int AddSaturated(int amount, int change)
{
    auto sum = static_cast<int64_t>(amount) + static_cast<int64_t>(change);
    if (sum > std::numeric_limits<int>::max())
    {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min())
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

// The negation of an amount that cannot overflow (the lowest value becomes the highest).
inline int NegateSaturated(int amount)
{
    return amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
}

} // namespace State
