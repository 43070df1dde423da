// The battle rules' costs: the preview of a 10-cell chain, a committed turn, a pass, the
// simulator's chain search and a whole simulated battle, on a 7 x 6 grid with content made here.

#include "bench/battle/BattleBenchContent.h"
#include "engine/core/Random.h"
#include "game/battle/ArenaManager.h"
#include "tools/battlesim/BattleSimulator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace State;

using BattleBench::BenchContent;
using BattleBench::Snake;

// Overwrites whatever the random fill left, so the colours under the snake no longer depend on the
// seed. Every cell is given the same block pointer.
void PaintRed(GridManager& grid)
{
    const BlockPtr red = Block::Make(BlockColor::Red, BlockStatus::None);
    for (Cell* cell : grid.GetCells())
    {
        cell->SetBlock(red);
    }
}

// The chain is drawn once, before the loop, so an iteration times PrepareTurn alone on a chain
// that is already in place.
void BM_PrepareTurnTenCellChain(benchmark::State& state)
{
    Engine::Random::Seed(1);
    BenchContent content(1000000);
    Tools::BattleSimulator simulator(content.Sim());
    simulator.SetRecording(false);
    std::string error;
    simulator.Start("bench", error);
    PaintRed(simulator.Arena().Grid());
    simulator.Draw(Snake);
    for (auto _ : state)
    {
        simulator.Arena().PrepareTurn();
        benchmark::DoNotOptimize(simulator.Arena().hero->healthNext);
    }
}
BENCHMARK(BM_PrepareTurnTenCellChain);

// Drawing the chain (ten extensions, each with its preview) and committing it.
void BM_DrawAndPerformTurnTenCellChain(benchmark::State& state)
{
    Engine::Random::Seed(2);
    BenchContent content(1000000);
    Tools::BattleSimulator simulator(content.Sim());
    simulator.SetRecording(false);
    std::string error;
    simulator.Start("bench", error);
    ArenaManager& arena = simulator.Arena();
    for (auto _ : state)
    {
        // A committed turn changes the grid and the stamina, so both are put back before the same
        // chain is drawn again. These two resets are part of the measured time.
        PaintRed(arena.Grid());
        arena.hero->staminaCurrent = 40;
        simulator.Draw(Snake);
        arena.PerformTurn();
        benchmark::DoNotOptimize(arena.actionLogs.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawAndPerformTurnTenCellChain);

// Nothing is drawn, so each PerformTurn commits an empty chain. The battle is not restarted
// between iterations: what one pass changes carries over into the next.
void BM_PerformTurnPass(benchmark::State& state)
{
    Engine::Random::Seed(3);
    BenchContent content(1000000);
    Tools::BattleSimulator simulator(content.Sim());
    simulator.SetRecording(false);
    std::string error;
    simulator.Start("bench", error);
    for (auto _ : state)
    {
        simulator.Arena().PerformTurn();
        benchmark::DoNotOptimize(simulator.Arena().actionLogs.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PerformTurnPass);

// A whole battle: ten enemies, chains from a small search (200 chains a turn), weapons fired when full.
void BM_SimulatedBattle(benchmark::State& state)
{
    BenchContent content(60);
    uint64_t seed = 10;
    int64_t turns = 0;
    for (auto _ : state)
    {
        // Seeding before the simulator is built makes the whole battle follow from its number: the
        // first uses 10, the second 11. Two runs with equal iteration counts play the same
        // battles.
        Engine::Random::Seed(seed++);
        Tools::BattleSimulator simulator(content.Sim());
        simulator.SetRecording(false);
        std::string error;
        simulator.Start("bench", error);
        // A battle ends when the outcome names an end; the limit of 200 turns bounds one that
        // neither side wins.
        while (simulator.Outcome().end.empty() && simulator.Outcome().turns < 200)
        {
            // A true result leaves the battle at once, without a search or a further turn.
            if (simulator.FireFullWeapons())
            {
                break;
            }
            // When the search finds no chain, nothing is drawn and Turn receives the empty chain.
            const auto chain = simulator.FindChain(200, 8);
            if (!chain.empty())
            {
                simulator.Draw(chain);
            }
            simulator.Turn(chain);
        }
        turns += simulator.Outcome().turns;
    }
    // For example, 120 turns over 10 battles give 12 turns per battle. The second counter is
    // divided by the measured time instead of the iterations.
    state.counters["turns/battle"] = benchmark::Counter(static_cast<double>(turns) / static_cast<double>(state.iterations()));
    state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedBattle)->Unit(benchmark::kMillisecond);

} // namespace
