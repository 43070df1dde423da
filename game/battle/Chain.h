#pragma once

#include "game/battle/Attack.h"
#include "game/battle/Cell.h"

#include <optional>
#include <vector>

namespace State
{

// What a chain needs to know of the battle to grow: the hero's stamina and the lane count.
class ChainHost
{
public:
    virtual ~ChainHost() = default;
    // The hero's current stamina.
    virtual int32_t ChainStaminaCurrent() const = 0;
    // The hero's maximum stamina.
    virtual int32_t ChainStaminaMax() const = 0;
    // How many segments the chain may have.
    virtual int32_t ChainMaxAttacks() const = 0;
};

// Why a cell cannot join a chain.
enum class ChainRefusal
{
    None,         // it joins
    NoCell,       // there is no cell there
    InChain,      // the cell is in the chain already
    Frozen,       // its block is frozen
    NotNeighbour, // it does not touch the chain's last cell
    NoLaneLeft,   // it starts another colour, and the chain has a segment for every lane already
    RockFirst,    // a rock comes before its segment holds enough blocks to carry it
    NoStamina,    // the hero's stamina does not pay for it
};

// The player's chain of neighbouring cells, divided into segments as it grows.
class Chain
{
public:
    Chain(const BattleContent& content, const ChainHost& host) : content(&content), host(&host) {}

    // The segments in chain order.
    std::vector<AttackPtr> attacks;
    // Total stamina cost (stamina blocks make parts of it negative).
    int32_t stamina = 0;
    // The last cell, none for an empty chain.
    Cell* top = nullptr;

    // The cells in chain order.
    const std::vector<Cell*>& Cells() const { return order; }
    // Number of cells.
    int32_t Count() const { return static_cast<int32_t>(order.size()); }
    // Whether the cell is in the chain.
    bool Contains(const Cell* cell) const { return IndexOf(cell) >= 0; }
    // The segment that holds the cell, or none.
    const Attack* GetCellAttack(const Cell* cell) const;
    // The colour of the cell's segment, or none outside the chain.
    std::optional<BlockColor> GetAttackColor(const Cell* cell) const;
    // The segment's multiplier on the segment's last cell; 0 elsewhere.
    float GetCellMultiplier(const Cell* cell) const;
    // The cell before this one; none for the first cell and cells outside the chain.
    Cell* GetPrev(const Cell* cell) const;
    // Extra cost of a second segment.
    int32_t JumpBase() const { return content->Constants().jumpStaminaCost; }
    // Growth of the extra cost per further segment.
    int32_t JumpGrowth() const { return content->Constants().jumpStaminaIncrement; }

    // Adds the cell at the end when allowed and affordable.
    bool TryExtend(Cell* cell) { return Extend(cell) == ChainRefusal::None; }
    // Adds the cell at the end when allowed and affordable; else says why not and changes nothing.
    ChainRefusal Extend(Cell* cell);
    // Takes the last cell back when newTop is the cell before it.
    bool TryShorten(Cell* newTop);
    // Empties the chain; with sendEvent each former cell raises its link notice.
    void Clear(bool sendEvent);

private:
    bool IsAdjacent(const Cell* cell) const;
    bool CanLink(const Cell* cell) const;
    static bool CanExtendAttack(const Cell* cell, const Attack& attack);
    void AddEffects(Cell* cell);
    void RemoveEffects();
    int IndexOf(const Cell* cell) const;

    const BattleContent* content;
    const ChainHost* host;
    std::vector<Cell*> order;
    // Segment index of each cell, parallel to order (one ahead while a cell is tried).
    std::vector<int32_t> cellAttack;
    std::vector<int32_t> staminaCosts;
    // Emptied segments kept for the next one a cell starts, so that trying chains allocates none.
    std::vector<AttackPtr> spare;
    bool rocked = false;
};

} // namespace State
