#pragma once

#include "game/battle/BattleContent.h"
#include "game/battle/BattleHooks.h"
#include "engine/core/Event.h"
#include "game/battle/Chain.h"
#include "game/battle/LogAction.h"
#include "game/foundation/MonoSingleton.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace State
{

// What the grid needs from the arena: the hero, the loadout colours, kills, damage and the log.
class GridHost : public ChainHost
{
public:
    // The loadout hero's id ("" without a hero).
    virtual std::string_view GridHeroId() const = 0;
    // The hero level's passive strength, a whole-number percentage.
    virtual int32_t GridHeroPassivePower() const = 0;
    // Enemies killed since the last turn ended.
    virtual int32_t GridTurnKillCount() const = 0;
    // The colours of the four loadout weapons in slot order.
    virtual std::array<BlockColor, 4> GridLoadoutColors() const = 0;
    // Damage of a segment against an enemy colour.
    virtual int32_t GridAttackDamage(const Attack& attack, BlockColor enemyColor) const = 0;
    // Appends a record to the arena's action log.
    virtual void GridAppendLog(LogPtr record) = 0;
};

// The battle grid: its cells and blocks, the player's chain on it, generation, refill and debuffs.
// The process-wide grid is bound to the arena manager when the arena initialises; tests and tools
// make grids of their own with the binding constructor.
class GridManager : public Utility::MonoSingleton<GridManager>
{
public:
    // How chained blocks are refilled.
    enum class PrototypeMode : int32_t
    {
        Falling = 0,
        Replacing = 1,
    };

    // An unbound grid (the process-wide one); Bind it before use.
    GridManager() = default;
    // A grid bound to its content, arena and hooks.
    GridManager(const BattleContent& content, GridHost& host, BattleHooks& hooks);
    // Binds the grid to its content, arena and hooks and gives it an empty chain.
    void Bind(const BattleContent& content, GridHost& host, BattleHooks& hooks);

    // The cells in row-major order.
    const std::vector<Cell*>& GetCells() const { return cells; }
    // The cell at a position, or none outside the grid.
    Cell* GetCell(int32_t row, int32_t col) const;
    // Key of a position: col + row * (Cols + 2); out-of-grid neighbours map to keys no cell has.
    int32_t GetGridHash(int32_t row, int32_t col) const { return col + row * (Cols() + 2); }
    // Rows of the grid (constants).
    int32_t Rows() const { return content->Constants().gridRows; }
    // Columns of the grid (constants).
    int32_t Cols() const { return content->Constants().gridColumns; }
    // The current chain.
    const Chain& CurrentChain() const { return *chain; }
    // The tentative chain, or none.
    const Chain* NewChain() const { return newChain.get(); }
    // The loadout colours of this battle, in slot order.
    const std::array<BlockColor, 4>& BattleColors() const { return battleColors; }
    // The generation weight of each loadout colour.
    const std::array<float, 4>& BattleColorWeights() const { return battleColorWeights; }

    // 2 in the tentative chain, else 1 in the current chain, else 0.
    int32_t GetChainIndex(const Cell* cell) const;
    // The cell before this one in the current chain, or none.
    Cell* GetChainPrev(const Cell* cell) const { return chain->GetPrev(cell); }
    // The colour of the cell's segment in the current chain, or none.
    std::optional<BlockColor> GetAttackColor(const Cell* cell) const { return chain->GetAttackColor(cell); }
    // The multiplier shown on a segment's last cell; 0 elsewhere.
    float GetCellMultiplier(const Cell* cell) const { return chain->GetCellMultiplier(cell); }
    // The colour-neutral damage shown on a segment's last cell; 0 elsewhere.
    int32_t GetCellDamage(const Cell* cell) const;

    // Why the last cell that TryStartCell or TryChainCell refused was refused.
    ChainRefusal LastRefusal() const { return lastRefusal; }
    // The finger went down on a cell.
    bool TryStartCell(Cell* cell);
    // The finger entered another cell.
    bool TryChainCell(Cell* cell);
    // The finger was lifted.
    void StopChain();
    // Empties the current chain; with sendEvent the cells and the grid raise their notices.
    void ResetChain(bool sendEvent);

    // Battle start: new cells, weights from the stage, generated blocks.
    void Init(const ParsedStage& stage);
    // Puts a newly rolled block into the cell.
    void GenerateCellContent(Cell& cell, bool forceStaminaGain, bool initialGeneration);
    // Commits the current chain: blocks fall, new blocks are rolled, frozen blocks thaw.
    void AcceptChain();
    // Lays an enemy attack's debuff on the grid.
    void ApplyDebuff(const ParsedEnemyAttack& attack);
    // Weights from the colours on the grid, then the stage weights.
    void CalculateColorWeights();
    // Multiplies the weights by the stage's colour weights.
    void ApplyStageColorWeights();

    // The current or tentative chain changed.
    Engine::Event<> EventChainChanged;
    // A tentative chain has just replaced the current chain.
    Engine::Event<> EventChainStarted;
    // The grid was generated.
    Engine::Event<> EventGridChanged;
    // The cells are about to be freed and built anew: whoever holds one lets go of it now.
    Engine::Event<> EventGridReleasing;

    // How chained blocks are refilled (Falling unless a tool changes it).
    PrototypeMode prototypeMode = PrototypeMode::Falling;

private:
    void GenerateGrid(const ParsedStage& stage);
    BlockColor PickWeighted(const std::vector<BlockColor>& colors, const std::vector<float>& weights) const;
    float ColorWeight(BlockColor color) const;
    float PassiveChance() const;

    const BattleContent* content = nullptr;
    GridHost* host = nullptr;
    BattleHooks* hooks = nullptr;
    std::vector<std::unique_ptr<Cell>> cellStore;
    std::vector<Cell*> cells;
    // Cell by key (GetGridHash); empty entries for the spare columns.
    std::vector<Cell*> grid;
    std::unique_ptr<Chain> chain;
    std::unique_ptr<Chain> newChain;
    ChainRefusal lastRefusal = ChainRefusal::None;
    const ParsedStage* stage = nullptr;
    std::array<BlockColor, 4> battleColors{};
    std::array<float, 4> battleColorWeights{1, 1, 1, 1};
};

} // namespace State
