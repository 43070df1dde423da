// The simulator on the packaged content, as `battlesim --all` plays it: every stage, several
// seeds, chains from the search, weapons fired when full. The search grows and previews its chains
// itself and scores them with weapons filled, stamina and the hero's fall in view; the first
// search (every chain from the first cells, 4000 a turn, the arena's preview and the plain score)
// plays the same battles as the reference: the benchmark prints both players' turns a second,
// their ratio, their victories, and each stage where the search wins fewer battles than the
// reference. Forty seeds a stage, so that one battle's luck moves a stage's count less. Times are
// the thread's processor time.

#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/content/tables/ContentBlocks.h"
#include "game/content/tables/ContentConstants.h"
#include "game/content/tables/ContentEnemies.h"
#include "game/content/tables/ContentHeroes.h"
#include "game/content/tables/ContentStages.h"
#include "game/content/tables/ContentWeapons.h"
#include "tools/battlesim/BattleSimulator.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace
{

struct Played
{
    std::vector<int> wins; // per stage
    int64_t turns = 0;
    double seconds = 0;
};

// The processor time of this thread: a busy machine slows the wall clock more than this.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Played PlayAll(const Tools::SimContent& content, int runs, bool reference)
{
    Played played;
    const double start = CpuSeconds();
    for (const auto& stage : *content.stages)
    {
        int wins = 0;
        for (int run = 0; run < runs; ++run)
        {
            Engine::Random::Seed(static_cast<uint64_t>(1 + run));
            Tools::BattleSimulator simulator(content);
            simulator.SetRecording(false);
            simulator.SetReferenceSearch(reference);
            std::string error;
            if (!simulator.Start(stage.id, error))
            {
                continue;
            }
            simulator.PlayAuto(200);
            wins += simulator.Outcome().victoryMain ? 1 : 0;
            played.turns += simulator.Outcome().turns;
        }
        played.wins.push_back(wins);
    }
    played.seconds = CpuSeconds() - start;
    return played;
}

void BM_AllStagesAutoPlay(benchmark::State& state)
{
    Engine::Resources::SetRoot(RC_RESOURCE_DIR);
    const auto* constants = Content::ContentConstants::Instance();
    const auto* blocks = Content::ContentBlocks::Instance();
    const auto* enemies = Content::ContentEnemies::Instance();
    const auto* heroes = Content::ContentHeroes::Instance();
    const auto* weapons = Content::ContentWeapons::Instance();
    const auto* stages = Content::ContentStages::Instance();
    if (!constants || !blocks || !enemies || !heroes || !weapons || !stages)
    {
        state.SkipWithError("the packaged content tables are missing");
        return;
    }
    Tools::SimContent content;
    content.battle.constants = &constants->data;
    content.battle.blocks = &blocks->data;
    content.battle.enemies = &enemies->data;
    content.heroes = &heroes->data;
    content.weapons = &weapons->data;
    content.stages = &stages->data;
    content.startingHeroes = constants->data.startingHeroes;
    content.startingWeapons = constants->data.startingWeapons;

    const auto runs = static_cast<int>(state.range(0));
    Played search;
    Played reference;
    for (auto _ : state)
    {
        search = PlayAll(content, runs, false);
        reference = PlayAll(content, runs, true);
    }
    int searchWins = 0;
    int referenceWins = 0;
    int fewer = 0;
    for (size_t i = 0; i < stages->data.size(); ++i)
    {
        searchWins += search.wins[i];
        referenceWins += reference.wins[i];
        if (search.wins[i] < reference.wins[i])
        {
            ++fewer;
            std::printf("stage %s: the search wins %d of %d, the reference %d\n", stages->data[i].id.c_str(),
                        search.wins[i], runs, reference.wins[i]);
        }
    }
    const double searchRate = static_cast<double>(search.turns) / search.seconds;
    const double referenceRate = static_cast<double>(reference.turns) / reference.seconds;
    state.counters["turns/s"] = searchRate;
    state.counters["ref_turns/s"] = referenceRate;
    state.counters["ratio"] = searchRate / referenceRate;
    state.counters["wins"] = searchWins;
    state.counters["ref_wins"] = referenceWins;
    state.counters["stages_fewer"] = fewer;
}
BENCHMARK(BM_AllStagesAutoPlay)->Arg(40)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
