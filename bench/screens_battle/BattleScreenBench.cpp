// A frame's own work on the battle screen while a turn is replayed (update, tweens of the widgets,
// layout and the draw list; no rasterisation), on a 7 x 6 grid with six enemies and content made here.

#include "bench/battle/BattleBenchContent.h"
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

using BattleBench::BenchContent;
using BattleBench::Snake;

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
