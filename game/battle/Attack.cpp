/*
 * Keeps the running totals of one chain segment while cells join and leave at its end, and derives
 * mana and multiplier from those totals. AddEffects and RemoveEffects must mirror each other,
 * since cells, kinds, statuses and stackIndex all describe the same cells.
 */
#include "game/battle/Attack.h"

namespace State
{

int32_t Attack::Mana() const
{
    const int32_t rocks = Count(BlockStatus::Rock);
    // With five cells, one Rock and one Mana, this is 4 * blockMana + mana.
    return content->Constants().blockMana * (stackIndex - rocks) + Count(BlockStatus::Mana) * content->Blocks().mana;
}

float Attack::Multiplier() const
{
    // Single precision throughout, in this order: the shown multiplier and the damage depend on it.
    const int32_t plain = stackIndex - 1 - Count(BlockStatus::Rock) - Count(BlockStatus::Stamina);
    const float base = content->Constants().blockMultiplier * static_cast<float>(plain) + 1.0f;
    return base + static_cast<float>(Count(BlockStatus::Multi) * content->Blocks().multi);
}

void Attack::AddEffects(const Cell& cell)
{
    const BlockColor cellColor = cell.block ? cell.block->color : BlockColor::Colorless;
    const BlockStatus cellStatus = cell.block ? cell.block->status : BlockStatus::None;
    cells.push_back(cell.Pos());
    // Remembered so that removal undoes what was added, even if the cell's block has been replaced
    // since.
    kinds.emplace_back(cellColor, cellStatus);
    ++stackIndex;
    if (cellColor != BlockColor::Colorless)
    {
        color = cellColor;
    }
    ++statuses[static_cast<size_t>(cellStatus)];
}

void Attack::RemoveEffects()
{
    if (stackIndex == 0)
    {
        return;
    }
    const auto removed = kinds.back();
    cells.pop_back();
    kinds.pop_back();
    --stackIndex;
    // The removed cell may have been the only coloured one. Coloured cells of a segment agree, so
    // the first one found decides.
    color = BlockColor::Colorless;
    for (const auto& kind : kinds)
    {
        if (kind.first != BlockColor::Colorless)
        {
            color = kind.first;
            break;
        }
    }
    --statuses[static_cast<size_t>(removed.second)];
}

} // namespace State
