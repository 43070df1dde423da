#pragma once

#include "game/foundation/EnumInfo.h"

#include <array>
#include <cstdint>

namespace Content
{

// The one status a block may carry: buffs (`Boost`, `Multi`, `Mana`), debuffs (`Drain`, `Freeze`,
// `Thorns`), and the colourless `Rock` obstacle and `Stamina` block.
enum class BlockStatus : int32_t
{
    None = 0,
    Boost = 1,
    Drain = 2,
    Freeze = 3,
    Multi = 4,
    Mana = 5,
    Rock = 6,
    Stamina = 7,
    Thorns = 8
};

// The named values of BlockStatus, in ascending order.
constexpr auto EnumEntries(BlockStatus)
{
    using E = Utility::EnumEntry<BlockStatus>;
    return std::array{E{BlockStatus::None, "None"},    E{BlockStatus::Boost, "Boost"},
                      E{BlockStatus::Drain, "Drain"},  E{BlockStatus::Freeze, "Freeze"},
                      E{BlockStatus::Multi, "Multi"},  E{BlockStatus::Mana, "Mana"},
                      E{BlockStatus::Rock, "Rock"},    E{BlockStatus::Stamina, "Stamina"},
                      E{BlockStatus::Thorns, "Thorns"}};
}

} // namespace Content
