#pragma once

#include "game/foundation/EnumInfo.h"

#include <array>
#include <cstdint>

namespace Content
{

// The colour of blocks, weapons, enemies, objectives and coloured chests. `Colorless` blocks join
// a chain segment of any colour.
enum class BlockColor : int32_t
{
    Colorless = 0,
    Red = 1,
    Blue = 2,
    Cyan = 3,
    Green = 4,
    Purple = 5,
    Yellow = 6
};

// The named values of BlockColor, in ascending order.
constexpr auto EnumEntries(BlockColor)
{
    using E = Utility::EnumEntry<BlockColor>;
    return std::array{E{BlockColor::Colorless, "Colorless"}, E{BlockColor::Red, "Red"},
                      E{BlockColor::Blue, "Blue"},           E{BlockColor::Cyan, "Cyan"},
                      E{BlockColor::Green, "Green"},         E{BlockColor::Purple, "Purple"},
                      E{BlockColor::Yellow, "Yellow"}};
}

} // namespace Content
