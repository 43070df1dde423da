#pragma once

#include "game/battle/BattleTypes.h"

#include <cstdint>
#include <memory>

namespace State
{

// What a cell holds: a colour and at most one status. Blocks are never changed: every change
// installs a new block, so a record that keeps a block keeps what it saw.
struct Block
{
    BlockColor color = BlockColor::Colorless;
    // Accepted chains a frozen block stays frozen; 0 for every other block.
    int32_t intensity = 0;
    BlockStatus status = BlockStatus::None;

    // Boost, Multi or Mana.
    bool HasBuff() const;
    // Drain, Freeze or Thorns.
    bool HasDebuff() const;
    // A buff or a debuff (Rock and Stamina are neither).
    bool HasStatus() const { return HasBuff() || HasDebuff(); }

    // A shared new block.
    static std::shared_ptr<const Block> Make(BlockColor color, BlockStatus status, int32_t intensity = 0);
};

using BlockPtr = std::shared_ptr<const Block>;

// The display colour of a block colour (red, green, blue, alpha).
struct DisplayColor
{
    float r = 0, g = 0, b = 0, a = 1;
};

// Display colours of the block colours.
class BlockColorExtensions
{
public:
    // The display colour; throws std::out_of_range naming "blockColor" for a value outside the enumeration.
    static DisplayColor ToColor(BlockColor blockColor);
};

} // namespace State
