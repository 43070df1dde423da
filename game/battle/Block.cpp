/*
 * Sorts statuses into buffs and debuffs, builds the shared blocks that cells hold, and maps block
 * colours to display colours.
 */
#include "game/battle/Block.h"

#include <stdexcept>

namespace State
{

bool Block::HasBuff() const
{
    return status == BlockStatus::Boost || status == BlockStatus::Multi || status == BlockStatus::Mana;
}

bool Block::HasDebuff() const
{
    return status == BlockStatus::Drain || status == BlockStatus::Freeze || status == BlockStatus::Thorns;
}

std::shared_ptr<const Block> Block::Make(BlockColor color, BlockStatus status, int32_t intensity)
{
    // The braces follow the member order of Block, with intensity before status, unlike the
    // parameter order.
    return std::make_shared<const Block>(Block{color, intensity, status});
}

DisplayColor BlockColorExtensions::ToColor(BlockColor blockColor)
{
    switch (blockColor)
    {
    case BlockColor::Colorless: return {1, 1, 1, 1};
    case BlockColor::Red: return {1, 0, 0, 1};
    case BlockColor::Blue: return {0, 0, 1, 1};
    case BlockColor::Cyan: return {0, 1, 1, 1};
    case BlockColor::Green: return {0, 1, 0, 1};
    case BlockColor::Purple: return {1, 0, 1, 1};
    case BlockColor::Yellow: return {1, 0.92156863f, 0.015686275f, 1};
    }
    // Reached when no case matches, so a new colour needs its own case above.
    throw std::out_of_range("blockColor");
}

} // namespace State
