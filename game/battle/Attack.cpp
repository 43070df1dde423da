/*
 * Grows and shrinks a segment at its tail, keeping the cell list, status counts and colour in
 * step.
 */
#include "game/battle/Attack.h"

namespace State
{

void Attack::AddEffects(const Cell& cell)
{
    const BlockColor cellColor = cell.block ? cell.block->color : BlockColor::Colorless;
    const BlockStatus cellStatus = cell.block ? cell.block->status : BlockStatus::None;
    cells.push_back(cell.Pos());
    // Kept as a snapshot so RemoveEffects lowers the same status count even if the block has since
    // changed or gone.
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
    // Found again from the remaining cells: colourless then red falls back to Colorless when red
    // leaves.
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
