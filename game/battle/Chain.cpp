/*
 * Grows and shrinks the player's chain one cell at a time and keeps its segments and stamina cost
 * in step with its cells. Extend first checks what can be judged without a change, then books the
 * cell with AddEffects and takes it back with RemoveEffects if a rock or the stamina total forbids
 * it. TryShorten uses the same undo for the last cell. The cell list, the segment indices and the
 * costs run parallel, so changes at the end keep them aligned.
 */
#include "game/battle/Chain.h"

#include <algorithm>
#include <cstdlib>

namespace State
{

int Chain::IndexOf(const Cell* cell) const
{
    for (size_t i = 0; i < order.size(); ++i)
    {
        if (order[i] == cell)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Attack* Chain::GetCellAttack(const Cell* cell) const
{
    const int index = IndexOf(cell);
    return index < 0 ? nullptr : attacks[cellAttack[index]].get();
}

std::optional<BlockColor> Chain::GetAttackColor(const Cell* cell) const
{
    const Attack* attack = GetCellAttack(cell);
    if (attack == nullptr)
    {
        return std::nullopt;
    }
    return attack->color;
}

float Chain::GetCellMultiplier(const Cell* cell) const
{
    const Attack* attack = GetCellAttack(cell);
    return attack != nullptr && attack->IsLastCell(cell->Pos()) ? attack->Multiplier() : 0.0f;
}

Cell* Chain::GetPrev(const Cell* cell) const
{
    const int index = IndexOf(cell);
    return index > 0 ? order[index - 1] : nullptr;
}

// Diagonal neighbours count. The last cell itself would pass too, but Extend has refused it as
// InChain by then.
bool Chain::IsAdjacent(const Cell* cell) const
{
    return top != nullptr && std::abs(cell->row - top->row) <= 1 && std::abs(cell->col - top->col) <= 1;
}

// Colourless works as a wildcard on both sides, and a cell without a block counts as colourless.
bool Chain::CanExtendAttack(const Cell* cell, const Attack& attack)
{
    const BlockColor cellColor = cell->block ? cell->block->color : BlockColor::Colorless;
    return attack.color == BlockColor::Colorless || cellColor == BlockColor::Colorless || cellColor == attack.color;
}

bool Chain::CanLink(const Cell* cell) const
{
    return (!attacks.empty() && CanExtendAttack(cell, *attacks.back())) ||
           static_cast<int32_t>(attacks.size()) < host->ChainMaxAttacks();
}

void Chain::AddEffects(Cell* cell)
{
    const ParsedBlocks& blocks = content->Blocks();
    const Block none{};
    const Block& block = cell->block ? *cell->block : none;

    int32_t cost = content->Constants().blockStaminaCost;
    if (block.status == BlockStatus::Drain)
    {
        cost += blocks.drain;
    }
    // Replaces the whole cost, base included. With a block value of 3, stamina 8 of 10 and a chain
    // cost of 1 so far, the cost is max(-3, 8 - 10 - 1) = -3; at a chain cost of 0 it is only -2.
    if (block.status == BlockStatus::Stamina && block.color == BlockColor::Colorless)
    {
        // Gives back up to the block's value, never past the hero's maximum after the chain.
        cost = std::max(-blocks.stamina, host->ChainStaminaCurrent() - host->ChainStaminaMax() - stamina);
    }

    if (attacks.empty() || !CanExtendAttack(cell, *attacks.back()))
    {
        // The first segment pays no jump cost. With base 2 and growth 1 the second adds 2 and the
        // third adds 3.
        if (!attacks.empty())
        {
            cost += JumpBase() + JumpGrowth() * (static_cast<int32_t>(attacks.size()) - 1);
        }
        // A segment taken back and held by nothing else any more is as good as a new one.
        const auto unheld =
            std::find_if(spare.begin(), spare.end(), [](const AttackPtr& attack) { return attack.use_count() == 1; });
        if (unheld != spare.end())
        {
            attacks.push_back(std::move(*unheld));
            *unheld = std::move(spare.back());
            spare.pop_back();
        }
        else
        {
            attacks.push_back(std::make_shared<Attack>(*content));
        }
    }
    Attack& attack = *attacks.back();
    // Only noted here: the cell is still booked in full, so Extend can undo a rock and a lack of
    // stamina in the same way.
    if (block.status == BlockStatus::Rock && !attack.CanAcceptRocks())
    {
        rocked = true;
    }
    attack.AddEffects(*cell);
    cellAttack.push_back(static_cast<int32_t>(attacks.size()) - 1);
    staminaCosts.push_back(cost);
    stamina += cost;
}

// Undoes the last AddEffects. The cell list is left to the caller, since a refused cell never
// entered it.
void Chain::RemoveEffects()
{
    if (!attacks.empty())
    {
        attacks.back()->RemoveEffects();
        if (attacks.back()->Empty())
        {
            // A preview may still hold it; it is taken again only once nothing does.
            constexpr size_t spareMax = 16;
            if (spare.size() < spareMax)
            {
                spare.push_back(std::move(attacks.back()));
            }
            attacks.pop_back();
        }
    }
    if (!cellAttack.empty())
    {
        cellAttack.pop_back();
    }
    if (!staminaCosts.empty())
    {
        stamina -= staminaCosts.back();
        staminaCosts.pop_back();
    }
}

ChainRefusal Chain::Extend(Cell* cell)
{
    if (cell == nullptr)
    {
        return ChainRefusal::NoCell;
    }
    if (Contains(cell))
    {
        return ChainRefusal::InChain;
    }
    if (cell->block && cell->block->status == BlockStatus::Freeze)
    {
        return ChainRefusal::Frozen;
    }
    if (!order.empty() && !IsAdjacent(cell))
    {
        return ChainRefusal::NotNeighbour;
    }
    if (!order.empty() && !CanLink(cell))
    {
        return ChainRefusal::NoLaneLeft;
    }
    AddEffects(cell);
    // The total decides, not the cell's own cost: with stamina 5 and a chain at 4, a cell costing
    // 2 makes 6 and is refused.
    if (!rocked && host->ChainStaminaCurrent() >= stamina)
    {
        order.push_back(cell);
        top = cell;
        cell->LinkChanged();
        return ChainRefusal::None;
    }
    const ChainRefusal refusal = rocked ? ChainRefusal::RockFirst : ChainRefusal::NoStamina;
    // Left set, it would refuse every later cell.
    rocked = false;
    RemoveEffects();
    return refusal;
}

bool Chain::TryShorten(Cell* newTop)
{
    // The top is the last cell: the one before it is the one before last.
    if (top == nullptr || newTop == nullptr || order.size() < 2 || order[order.size() - 2] != newTop)
    {
        return false;
    }
    Cell* removed = top;
    RemoveEffects();
    order.pop_back();
    top = newTop;
    removed->LinkChanged();
    return true;
}

void Chain::Clear(bool sendEvent)
{
    // Without notices the cells' storage is kept for the next chain.
    std::vector<Cell*> former;
    if (sendEvent)
    {
        former.swap(order);
    }
    order.clear();
    attacks.clear();
    cellAttack.clear();
    staminaCosts.clear();
    top = nullptr;
    stamina = 0;
    rocked = false;
    // The notices come after everything is emptied, so handlers that ask the chain find it empty.
    if (sendEvent)
    {
        for (Cell* cell : former)
        {
            cell->LinkChanged();
        }
    }
}

} // namespace State
