// A frame's own work on the battle screen while a turn is replayed (update, tweens of the widgets,
// layout and the draw list; no rasterisation), on a 7 x 6 grid with six enemies and content made here.

#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/ArenaManager.h"
#include "game/foundation/Singletons.h"
#include "game/presentation/screens/battle/BattleWindow.h"
#include "game/state/core/InitManager.h"
#include "tools/battlesim/BattleSimulator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace State;

struct BenchContent
{
    ParsedConstants constants;
    ParsedBlocks blocks;
    std::vector<ParsedEnemy> enemies;
    std::vector<ParsedHero> heroes;
    std::vector<ParsedWeapon> weapons;
    std::vector<ParsedStage> stages;
    BattleContent battle;

    explicit BenchContent(int enemyHealth)
    {
        constants.gridRows = 7;
        constants.gridColumns = 6;
        constants.blockStaminaCost = 1;
        constants.jumpStaminaCost = 2;
        constants.jumpStaminaIncrement = 1;
        constants.blockMultiplier = 0.5f;
        constants.weaknessMultiplier = 2.0f;
        constants.blockMana = 1;
        constants.adjacentChance = 0.35f;
        constants.colorChanceAdjustment = 0.2f;
        constants.adjacentUseColorAdjustment = true;
        constants.staminaGainChance = 0.03f;
        constants.staminaKillChance = 0.1f;
        constants.staminaMultiKillChance = 0.05f;
        blocks = {3, 2, 2, 2, 1, 3, 3, 4};
        ParsedEnemy grunt;
        grunt.id = "grunt";
        grunt.health = enemyHealth;
        grunt.melee = {1, 4, "freeze_single", 2};
        grunt.ranged = {2, 3, "thorns_single", 2};
        enemies.push_back(grunt);
        ParsedHero hero;
        hero.id = "knight";
        hero.levels.push_back({1, 100000, 40, 10, {}});
        heroes.push_back(hero);
        const BlockColor colors[] = {BlockColor::Red, BlockColor::Blue, BlockColor::Green, BlockColor::Yellow};
        const char* abilities[] = {"dmg", "add", "cleanse", "stamina_regen"};
        for (int i = 0; i < 4; ++i)
        {
            ParsedWeapon weapon;
            weapon.id = "w" + std::to_string(i);
            weapon.type = colors[i];
            weapon.abilityMain = abilities[i];
            weapon.abilityStatus = BlockStatus::Boost;
            weapon.abilityTarget = AbilityTarget::All;
            weapon.levels.push_back({1, 12, 1, 8, 10, {}});
            weapons.push_back(weapon);
        }
        ParsedStage stage;
        stage.id = "bench";
        stage.formation = {2, 2, 2};
        for (int i = 0; i < 10; ++i)
        {
            stage.enemies.push_back({"grunt", colors[i % 4]});
        }
        stages.push_back(stage);
        battle.constants = &constants;
        battle.blocks = &blocks;
        battle.enemies = &enemies;
    }

    Tools::SimContent Sim() const
    {
        Tools::SimContent sim;
        sim.battle = battle;
        sim.heroes = &heroes;
        sim.weapons = &weapons;
        sim.stages = &stages;
        sim.startingHeroes = {"knight"};
        sim.startingWeapons = {"w0", "w1", "w2", "w3"};
        return sim;
    }
};

// Ten connected cells: row 0 left to right, then row 1 back from column 5 to 2.
const std::vector<CellPos> Snake{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {1, 4}, {1, 3}, {1, 2}};

void BM_BattleFrameDuringReplay(benchmark::State& state)
{
    Utility::Singletons::ResetForTests();
    State::InitManager::ResetForTests();
    Engine::Random::Seed(3);
    BenchContent content(1000000);
    Tools::BattleSimulator simulator(content.Sim());
    simulator.SetRecording(false);
    std::string error;
    simulator.Start("bench", error);
    ArenaManager& arena = simulator.Arena();
    {
        Engine::Runtime runtime;
        Engine::UI::UiSystem ui(runtime);
        ui.SetScreenSizeSource([] { return Engine::Render::Vec2{1080, 1920}; });
        auto& canvas = ui.Root().Add<Engine::UI::Widget>("Canvas");
        canvas.MakeCanvas();
        auto& rect = canvas.Add<Engine::UI::Widget>("Battle");
        rect.Stretch();
        auto& window = rect.GetNode().AddComponent<Presentation::Battle::BattleWindow>();
        window.Build();
        window.SetArena(&arena);
        window.SetData(nullptr);
        window.OnOpen();
        int64_t frames = 0;
        for (auto _ : state)
        {
            if (!window.animationOngoing)
            {
                // A new turn to replay: a ten-cell chain of one colour, fought.
                state.PauseTiming();
                const BlockPtr red = Block::Make(BlockColor::Red, BlockStatus::None);
                for (Cell* cell : arena.Grid().GetCells())
                {
                    cell->SetBlock(red);
                }
                simulator.Draw(Snake);
                window.ActionPerformTurn();
                state.ResumeTiming();
            }
            runtime.StepFrames(1, 1.0 / 60.0);
            ++frames;
        }
        state.counters["frames"] = static_cast<double>(frames);
        window.OnClose();
    }
    Utility::Singletons::ResetForTests();
}
BENCHMARK(BM_BattleFrameDuringReplay)->Unit(benchmark::kMicrosecond);

} // namespace
