#pragma once

#include "game/foundation/EnumInfo.h"

#include <array>
#include <cstdint>

namespace Content
{

// The target rule of a weapon ability: the first enemy, a random one, or all of them.
enum class AbilityTarget : int32_t
{
    First = 0,
    Random = 1,
    All = 2
};

// The named values of AbilityTarget, in ascending order.
constexpr auto EnumEntries(AbilityTarget)
{
    using E = Utility::EnumEntry<AbilityTarget>;
    return std::array{E{AbilityTarget::First, "First"}, E{AbilityTarget::Random, "Random"},
                      E{AbilityTarget::All, "All"}};
}

} // namespace Content
