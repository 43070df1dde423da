#pragma once

#include "game/battle/BattleContent.h"
#include "game/battle/Cell.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace State
{

// One segment of a chain: consecutive cells whose colours agree (colourless cells join any
// colour). Each segment strikes the enemies of one lane.
class Attack
{
public:
    explicit Attack(const BattleContent& content) : content(&content) {}

    // The segment's cells in order.
    std::vector<CellPos> cells;
    // Count of the segment's cells per status.
    std::array<int32_t, 9> statuses{};
    // Colour of the coloured cells; Colorless while there are none.
    BlockColor color = BlockColor::Colorless;
    // Number of cells.
    int32_t stackIndex = 0;

    // No cell.
    bool Empty() const { return stackIndex == 0; }
    // Whether the position is the segment's last cell.
    bool IsLastCell(CellPos pos) const { return stackIndex > 0 && cells[stackIndex - 1] == pos; }
    // Long enough to take a rock.
    bool CanAcceptRocks() const { return stackIndex >= content->Blocks().rock; }
    // Cells of one status.
    int32_t Count(BlockStatus status) const { return statuses[static_cast<size_t>(status)]; }
    // Mana the segment gives the weapons of its colour.
    int32_t Mana() const
    {
        const int32_t rocks = Count(BlockStatus::Rock);
        return content->Constants().blockMana * (stackIndex - rocks) +
               Count(BlockStatus::Mana) * content->Blocks().mana;
    }
    // Damage multiplier of the segment (single precision).
    float Multiplier() const
    {
        // Single precision throughout, in this order: the shown multiplier and the damage depend on it.
        const int32_t plain = stackIndex - 1 - Count(BlockStatus::Rock) - Count(BlockStatus::Stamina);
        const float base = content->Constants().blockMultiplier * static_cast<float>(plain) + 1.0f;
        return base + static_cast<float>(Count(BlockStatus::Multi) * content->Blocks().multi);
    }

    // Takes the cell as the segment's next cell.
    void AddEffects(const Cell& cell);
    // Takes the last cell back.
    void RemoveEffects();

private:
    const BattleContent* content;
    // Colour and status of each cell when it joined.
    std::vector<std::pair<BlockColor, BlockStatus>> kinds;
};

using AttackPtr = std::shared_ptr<Attack>;

} // namespace State
