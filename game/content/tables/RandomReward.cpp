/*
 * Draws one of a reward's possible stacks, answering an empty list itself before calling the
 * random helper.
 */
#include "game/content/tables/RandomReward.h"

#include "game/foundation/RandomExtensions.h"

namespace Content::Common
{

std::optional<ItemStack> RandomReward::GetRandom() const
{
    if (possibleValues.empty())
    {
        return std::nullopt;
    }
    return Utility::Extensions::GetRandom(possibleValues);
}

} // namespace Content::Common
