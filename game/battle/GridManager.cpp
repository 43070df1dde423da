/*
 * Builds the battle grid, tracks the chain the player draws on it and refills the grid once a
 * chain is accepted. A press starts newChain beside the current chain, and only its second cell
 * makes it replace the current one. AcceptChain drops blocks or replaces them in place, rolls new
 * ones, thaws frozen ones and then recomputes the colour weights that later rolls use. Blocks are
 * stored without cell notices, while moves and debuffs go to the host's log as records.
 */
#include "game/battle/GridManager.h"

#include "game/battle/BattleRandom.h"
#include "game/battle/GridConstants.h"

#include <algorithm>

namespace State
{

GridManager::GridManager(const BattleContent& content, GridHost& host, BattleHooks& hooks)
{
    Bind(content, host, hooks);
}

// Keeps pointers only, so all three objects must outlive their use here. The chains point to the
// old content and host, so the current one is rebuilt and a pending one dropped; the cells stay as
// they are.
void GridManager::Bind(const BattleContent& newContent, GridHost& newHost, BattleHooks& newHooks)
{
    content = &newContent;
    host = &newHost;
    hooks = &newHooks;
    chain = std::make_unique<Chain>(newContent, newHost);
    newChain.reset();
}

Cell* GridManager::GetCell(int32_t row, int32_t col) const
{
    const int32_t key = GetGridHash(row, col);
    if (key < 0 || key >= static_cast<int32_t>(grid.size()))
    {
        return nullptr;
    }
    return grid[key];
}

int32_t GridManager::GetChainIndex(const Cell* cell) const
{
    if (newChain && newChain->Contains(cell))
    {
        return 2;
    }
    return chain->Contains(cell) ? 1 : 0;
}

int32_t GridManager::GetCellDamage(const Cell* cell) const
{
    const Attack* attack = chain->GetCellAttack(cell);
    if (attack == nullptr || !attack->IsLastCell(cell->Pos()))
    {
        return 0;
    }
    return host->GridAttackDamage(*attack, BlockColor::Colorless);
}

bool GridManager::TryStartCell(Cell* cell)
{
    // Pressing the last cell resumes the current chain, so no second chain is started.
    if (cell != nullptr && cell == chain->top)
    {
        return true;
    }
    newChain = std::make_unique<Chain>(*content, *host);
    lastRefusal = newChain->Extend(cell);
    if (lastRefusal != ChainRefusal::None)
    {
        newChain.reset();
        return false;
    }
    EventChainChanged.Raise();
    return true;
}

bool GridManager::TryChainCell(Cell* cell)
{
    if (newChain)
    {
        lastRefusal = newChain->Extend(cell);
        // A refused second cell leaves both chains as they were, so another neighbour can still be
        // tried.
        if (lastRefusal != ChainRefusal::None)
        {
            return false;
        }
        chain->Clear(true);
        chain = std::move(newChain);
        EventChainChanged.Raise();
        EventChainStarted.Raise();
        return true;
    }
    lastRefusal = chain->Extend(cell);
    // Going back onto the cell before the last is first refused as InChain; the shortening turns
    // that into a success, so the refusal is wiped.
    if (lastRefusal == ChainRefusal::None || chain->TryShorten(cell))
    {
        lastRefusal = ChainRefusal::None;
        EventChainChanged.Raise();
        return true;
    }
    return false;
}

void GridManager::StopChain()
{
    // A single cell is not kept as a chain. An empty chain passes here too, so the change notice
    // is raised even then.
    if (chain->Count() <= 1)
    {
        chain->Clear(true);
        EventChainChanged.Raise();
    }
    if (newChain)
    {
        newChain->Clear(true);
        newChain.reset();
        EventChainChanged.Raise();
    }
}

void GridManager::ResetChain(bool sendEvent)
{
    chain->Clear(sendEvent);
    if (sendEvent)
    {
        EventChainChanged.Raise();
    }
}

void GridManager::Init(const ParsedStage& newStage)
{
    // Views bound to the old cells unbind before the cells go, whoever starts the battle.
    EventGridReleasing.Raise();
    stage = &newStage;
    // The old chain holds raw cell pointers, so it goes before cellStore frees the cells.
    chain = std::make_unique<Chain>(*content, *host);
    newChain.reset();
    cells.clear();
    cellStore.clear();
    grid.clear();
    battleColorWeights.fill(1.0f);

    const int32_t rows = std::max(0, Rows());
    const int32_t cols = std::max(0, Cols());
    grid.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols + 2), nullptr);
    for (int32_t row = 0; row < rows; ++row)
    {
        for (int32_t col = 0; col < cols; ++col)
        {
            cellStore.push_back(std::make_unique<Cell>(row, col));
            cells.push_back(cellStore.back().get());
            grid[GetGridHash(row, col)] = cells.back();
        }
    }
    battleColors = host->GridLoadoutColors();
    ApplyStageColorWeights();
    GenerateGrid(newStage);
}

// Multiplies into the present weights, so it must run once on fresh ones; a second call would turn
// a stage weight of 2 into 4. The first entry for a colour counts, and colours without an entry
// keep their weight.
void GridManager::ApplyStageColorWeights()
{
    if (stage == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < battleColors.size(); ++i)
    {
        for (const auto& entry : stage->colorWeights)
        {
            if (entry.color == battleColors[i])
            {
                battleColorWeights[i] *= entry.weight;
                break;
            }
        }
    }
}

void GridManager::GenerateGrid(const ParsedStage& forStage)
{
    const int32_t rows = Rows();
    const int32_t cols = Cols();
    const std::optional<GridTemplate> layout = hooks->GetGridTemplate("stage_" + forStage.id);

    for (Cell* cell : cells)
    {
        cell->SetBlock(nullptr);
    }
    if (layout)
    {
        for (int32_t r = 0; r < layout->rows && r < rows; ++r)
        {
            for (int32_t c = 0; c < layout->cols && c < cols; ++c)
            {
                const size_t index = static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(layout->cols);
                if (index >= layout->blocks.size())
                {
                    continue;
                }
                const BlockTemplate& entry = layout->blocks[index];
                const bool wildStatus = entry.color == BlockColor::Colorless && entry.status != BlockStatus::None;
                const bool loadoutColor =
                    std::find(battleColors.begin(), battleColors.end(), entry.color) != battleColors.end();
                // Other entries, such as colours the loadout lacks, leave the cell empty to be
                // rolled below.
                if (wildStatus || loadoutColor)
                {
                    GetCell(r, c)->SetBlock(Block::Make(entry.color, entry.status));
                }
            }
        }
    }

    if (prototypeMode == PrototypeMode::Replacing)
    {
        std::vector<Cell*> shuffled = cells;
        // The neighbour rule sees only cells filled earlier, and the shuffle keeps those from
        // always lying on the same side.
        BattleRandom::Shuffle(shuffled);
        for (Cell* cell : shuffled)
        {
            host->GridAppendLog(std::make_shared<LogCellMove>(cell->Pos(), nullptr, 0));
            if (!cell->block)
            {
                GenerateCellContent(*cell, false, true);
            }
        }
    }
    else
    {
        // Bottom-up per column, so the neighbour rule sees the blocks below and to the left.
        for (int32_t col = 0; col < cols; ++col)
        {
            for (int32_t row = rows - 1; row >= 0; --row)
            {
                Cell* cell = GetCell(row, col);
                host->GridAppendLog(std::make_shared<LogCellMove>(cell->Pos(), nullptr, rows));
                if (!cell->block)
                {
                    GenerateCellContent(*cell, false, true);
                }
            }
        }
    }
    EventGridChanged.Raise();
}

// A colour outside the loadout weighs 0, which keeps it from being picked beside one with a
// positive weight.
float GridManager::ColorWeight(BlockColor color) const
{
    for (size_t i = 0; i < battleColors.size(); ++i)
    {
        if (battleColors[i] == color)
        {
            return battleColorWeights[i];
        }
    }
    return 0.0f;
}

// No colours give Colorless; lists of unequal length, or weights without a positive sum, give the
// first colour.
BlockColor GridManager::PickWeighted(const std::vector<BlockColor>& colors, const std::vector<float>& weights) const
{
    if (colors.empty())
    {
        return BlockColor::Colorless;
    }
    if (colors.size() != weights.size())
    {
        return colors.front();
    }
    return colors[BattleRandom::WeightedIndex(weights)];
}

float GridManager::PassiveChance() const
{
    // Whole-number percentage to a chance, in single precision like every hero passive.
    return static_cast<float>(host->GridHeroPassivePower()) / 100.0f;
}

// The rolls come in a fixed order: stamina, neighbour rule, colour, then mana. A forced stamina
// block makes no draw at all, and a rolled one ends the sequence after the first.
void GridManager::GenerateCellContent(Cell& cell, bool forceStaminaGain, bool initialGeneration)
{
    const ParsedConstants& constants = content->Constants();
    bool stamina = forceStaminaGain;
    if (!forceStaminaGain)
    {
        stamina = BattleRandom::Roll() < constants.staminaGainChance;
    }
    if (stamina)
    {
        cell.SetBlock(Block::Make(BlockColor::Colorless, BlockStatus::Stamina));
        return;
    }

    BlockColor color = BlockColor::Colorless;
    if (BattleRandom::Roll() < constants.adjacentChance)
    {
        std::vector<BlockColor> around;
        for (const auto& [dr, dc] : GridConstants::Directions)
        {
            const Cell* neighbour = GetCell(cell.row + dr, cell.col + dc);
            if (neighbour != nullptr && neighbour->block && neighbour->block->color != BlockColor::Colorless)
            {
                // Repeats stay in the list, so three red neighbours and one blue, all at weight 1,
                // give red in 3 of 4 picks.
                around.push_back(neighbour->block->color);
            }
        }
        // Without a coloured neighbour the block stays colourless.
        if (!around.empty())
        {
            std::vector<float> weights;
            weights.reserve(around.size());
            for (BlockColor c : around)
            {
                const bool inLoadout = std::find(battleColors.begin(), battleColors.end(), c) != battleColors.end();
                weights.push_back(!inLoadout ? 0.0f : constants.adjacentUseColorAdjustment ? ColorWeight(c) : 1.0f);
            }
            color = PickWeighted(around, weights);
        }
    }
    else
    {
        color = PickWeighted(std::vector<BlockColor>(battleColors.begin(), battleColors.end()),
                             std::vector<float>(battleColorWeights.begin(), battleColorWeights.end()));
    }

    BlockStatus status = BlockStatus::None;
    // Short-circuiting draws this roll only for that hero and only after the initial fill.
    if (!initialGeneration && host->GridHeroId() == BattleIds::Fennic && BattleRandom::Roll() < PassiveChance())
    {
        status = BlockStatus::Mana;
    }
    cell.SetBlock(Block::Make(color, status));
}

void GridManager::AcceptChain()
{
    const ParsedConstants& constants = content->Constants();
    float chance = 0.0f;
    if (host->GridHeroId() == BattleIds::Liselle)
    {
        chance = PassiveChance();
    }
    const int32_t kills = host->GridTurnKillCount();
    if (kills > 0)
    {
        // With a kill chance of 0.2 and 0.1 per further kill, three kills add 0.2 + 0.1 * 2 = 0.4.
        chance += constants.staminaKillChance + constants.staminaMultiKillChance * static_cast<float>(kills - 1);
    }
    // Rolled once, before any block is rolled.
    const float roll = BattleRandom::Roll();

    std::vector<Cell*> refill;
    if (prototypeMode == PrototypeMode::Replacing)
    {
        for (Cell* cell : chain->Cells())
        {
            host->GridAppendLog(std::make_shared<LogCellMove>(cell->Pos(), nullptr, 0));
            refill.push_back(cell);
        }
    }
    else
    {
        const int32_t rows = Rows();
        // Going up from the bottom, fill is the lowest free row, so no block is overwritten before
        // it is read. In a column of five with rows 2 and 4 chained, row 3 falls by 1 to row 4,
        // rows 1 and 0 fall by 2 to rows 3 and 2, and then rows 1 and 0 are refilled.
        for (int32_t col = 0; col < Cols(); ++col)
        {
            int32_t fill = rows - 1;
            int32_t chained = 0;
            for (int32_t row = rows - 1; row >= 0; --row)
            {
                Cell* cell = GetCell(row, col);
                if (chain->Contains(cell))
                {
                    ++chained;
                    continue;
                }
                Cell* destination = GetCell(fill, col);
                destination->SetBlock(cell->block);
                --fill;
                if (chained > 0)
                {
                    host->GridAppendLog(std::make_shared<LogCellMove>(destination->Pos(), destination->block, chained));
                }
            }
            for (int32_t row = fill; row >= 0; --row)
            {
                Cell* cell = GetCell(row, col);
                host->GridAppendLog(std::make_shared<LogCellMove>(cell->Pos(), nullptr, chained));
                refill.push_back(cell);
            }
        }
    }

    // Old blocks must go before any roll: the neighbour rule would still read them, and the loop
    // below fills empty cells only.
    for (Cell* cell : refill)
    {
        cell->SetBlock(nullptr);
    }
    // This gives at most one sure stamina block per chain; the cells rolled after it may still
    // turn into stamina by their own roll.
    if (chance > roll && !refill.empty())
    {
        GenerateCellContent(*refill[BattleRandom::Index(static_cast<int>(refill.size()))], true, false);
    }
    for (Cell* cell : refill)
    {
        if (!cell->block)
        {
            GenerateCellContent(*cell, false, false);
        }
    }
    // Only now, because the loops above still ask the chain which cells to refill.
    ResetChain(false);

    // Thaw: no notice and no record; the view redraws the grid when the replay ends.
    for (Cell* cell : cells)
    {
        const BlockPtr& block = cell->block;
        if (block && block->status == BlockStatus::Freeze)
        {
            // A block at 2 goes to 1 now and loses the status with the next accepted chain,
            // keeping its colour.
            cell->SetBlock(block->intensity > 1 ? Block::Make(block->color, BlockStatus::Freeze, block->intensity - 1)
                                                : Block::Make(block->color, BlockStatus::None));
        }
    }
    CalculateColorWeights();
}

void GridManager::CalculateColorWeights()
{
    // Runs parallel to battleColors, so a loadout of more than four colours would not fit.
    std::array<int32_t, 4> counts{};
    for (const Cell* cell : cells)
    {
        if (!cell->block || cell->block->color == BlockColor::Colorless)
        {
            continue;
        }
        for (size_t i = 0; i < battleColors.size(); ++i)
        {
            if (battleColors[i] == cell->block->color)
            {
                ++counts[i];
            }
        }
    }
    const float adjustment = content->Constants().colorChanceAdjustment;
    for (size_t i = 0; i < battleColors.size(); ++i)
    {
        // Colours common on the grid become rarer: at an adjustment of 0.5, no block gives 1 and
        // four blocks give 1 / (0.5 * 4 + 1) = 1/3. Each weight is set afresh, so the stage
        // weights below are multiplied in just once.
        battleColorWeights[i] = 1.0f / (adjustment * static_cast<float>(counts[i]) + 1.0f);
    }
    ApplyStageColorWeights();
}

void GridManager::ApplyDebuff(const ParsedEnemyAttack& attack)
{
    const std::string& id = attack.debuffId;
    const int32_t power = attack.debuffPower;
    const int32_t freeze = content->Blocks().freeze;

    enum class Pick
    {
        Single,
        Row,
        Column
    };
    BlockStatus status = BlockStatus::None;
    Pick pick = Pick::Single;
    if (id == "rock_single") { status = BlockStatus::Rock; pick = Pick::Single; }
    else if (id == "rock_row") { status = BlockStatus::Rock; pick = Pick::Row; }
    else if (id == "rock_column") { status = BlockStatus::Rock; pick = Pick::Column; }
    else if (id == "stamina_drain") { status = BlockStatus::Drain; pick = Pick::Single; }
    else if (id == "freeze_single") { status = BlockStatus::Freeze; pick = Pick::Single; }
    else if (id == "freeze_row") { status = BlockStatus::Freeze; pick = Pick::Row; }
    else if (id == "freeze_column") { status = BlockStatus::Freeze; pick = Pick::Column; }
    else if (id == "thorns_single") { status = BlockStatus::Thorns; pick = Pick::Single; }
    else if (id == "thorns_row") { status = BlockStatus::Thorns; pick = Pick::Row; }
    else if (id == "thorns_column") { status = BlockStatus::Thorns; pick = Pick::Column; }
    else
    {
        return;
    }

    const bool rock = status == BlockStatus::Rock;
    auto coloured = [](const Cell* cell) { return cell->block && cell->block->color != BlockColor::Colorless; };
    std::vector<Cell*> targets;
    if (pick == Pick::Single)
    {
        for (Cell* cell : cells)
        {
            // Rocks may land on a cell that is not a rock yet, even an empty or colourless one;
            // the other debuffs need a coloured block without the same status.
            const bool qualifies =
                rock ? !(cell->block && cell->block->status == BlockStatus::Rock)
                     : coloured(cell) && cell->block->status != status;
            if (qualifies)
            {
                targets.push_back(cell);
            }
        }
        BattleRandom::Shuffle(targets);
        if (!rock)
        {
            // Cells without a status come first, still in random order within each group. With
            // power 3, two such cells and five others, both are hit and one of the others.
            std::stable_partition(targets.begin(), targets.end(),
                                  [](const Cell* cell) { return !cell->block->HasStatus(); });
        }
        if (power < static_cast<int32_t>(targets.size()))
        {
            targets.resize(static_cast<size_t>(std::max(0, power)));
        }
    }
    else
    {
        const int32_t limit = pick == Pick::Row ? Rows() : Cols();
        // A roll that gives exactly the limit matches no cell.
        const auto line = static_cast<int32_t>(BattleRandom::Roll() * static_cast<float>(limit));
        for (Cell* cell : cells)
        {
            const bool onLine = pick == Pick::Row ? cell->row == line : cell->col == line;
            // Power plays no part here, and cells that have the status already are hit again,
            // which sets a frozen block back to its full count.
            if (onLine && (rock || coloured(cell)))
            {
                targets.push_back(cell);
            }
        }
    }

    for (Cell* cell : targets)
    {
        // A rock takes the cell's colour away, and the test also avoids reading the block of a
        // cell that may hold none.
        const BlockColor color = rock ? BlockColor::Colorless : cell->block->color;
        cell->SetBlock(Block::Make(color, status, status == BlockStatus::Freeze ? freeze : 0));
    }
    for (Cell* cell : targets)
    {
        host->GridAppendLog(std::make_shared<LogCellDebuff>(cell->Pos()));
    }
}

} // namespace State
