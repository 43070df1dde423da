// Whole frames of the game's own screens at 540x960 with the software renderer: the world map as
// it stands after start-up, and the battle screen while turns are replayed. Every frame is drawn
// (a frame equal to the last one would otherwise not be drawn again). Each benchmark also draws
// one of its frames with nothing but SDL, the same calls on the same textures, and prints its
// own frame's time as a ratio of that bare frame.

#include "engine/core/UnobservedErrors.h"
#include "engine/io/PrefsStore.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlCallRecording.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/ArenaManager.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/foundation/MainThreadRunner.h"
#include "game/foundation/PrefsHandlerPrefs.h"
#include "game/foundation/PrefsManager.h"
#include "game/foundation/Singletons.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/battle/BattleWindow.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveManager.h"
#include "game/state/core/TimeManager.h"
#include "game/state/stages/StageManager.h"
#include "tests/support/ConfirmedAge.h"
#include "tests/support/FinishedTutorial.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

void ResetProcessState()
{
    Utility::Singletons::ResetForTests();
    State::InitManager::ResetForTests();
    State::SaveManager::ResetForTests();
    QOV::MainThreadRunner::ResetForTests();
    Bootstrap::StateSnapshot::ResetForTests();
    State::TimeManager::SetClock(nullptr);
}

// The whole game started on a fresh save in memory, drawn by the real renderer, up to the map.
class Game
{
public:
    Game()
    {
        ResetProcessState();
        Utility::PrefsManager::RegisterHandler(
            std::make_shared<Utility::PrefsHandlerPrefs>(Engine::PrefsStore::InMemory()));
        // A player who confirmed an age before: start-up goes past the age gate.
        TestSupport::SeedConfirmedAge();
        sprites.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites");
        Engine::Render::SdlRendererOptions options;
        options.width = 540;
        options.height = 960;
        renderer = std::make_unique<Engine::Render::SdlRenderer>(options, sprites);
        if (!renderer->Ok())
        {
            return;
        }
        runtime = std::make_unique<Engine::Runtime>();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        ui->SetSprites(&sprites);
        ui->SetMeasurer(&renderer->Measurer());
        ui->SetScreenSizeSource([this] { return renderer->OutputSize(); });
        ui->SetPresenter([this](const Engine::Render::DrawList& list)
                         { renderer->Render(list, Engine::Render::Color::Rgb(0x120d22)); });
        Bootstrap::GameComposition::Register(*runtime);
        runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
        for (int i = 0; i < 240 && State::InitManager::Current() != State::InitPhase::Completed; ++i)
        {
            Frame();
        }
        ready = State::InitManager::Current() == State::InitPhase::Completed;
        if (ready)
        {
            // The benchmark draws the ordinary screens, past the tutorial a new player begins.
            TestSupport::FinishTutorial();
        }
        Settle();
    }

    ~Game()
    {
        ui.reset();
        runtime.reset();
        renderer.reset();
        ResetProcessState();
        Utility::PrefsManager::RegisterHandler(nullptr);
    }

    // One frame, drawn whatever it holds.
    void Frame()
    {
        renderer->Invalidate();
        runtime->Step(1.0 / 60);
    }

    // Runs until no window opens or closes, then half a second more.
    void Settle()
    {
        for (int i = 0; i < 240 && Presentation::WindowManager::Instance()->IsBusy(); ++i)
        {
            Frame();
        }
        for (int i = 0; i < 30; ++i)
        {
            Frame();
        }
    }

    // The time of one bare SDL frame of the same calls as the next frame of the game.
    double BareFrameSeconds()
    {
        Engine::Render::SdlCallRecording calls;
        renderer->RecordNextFrame(&calls);
        Frame();
        renderer->RecordNextFrame(nullptr);
        const int repeats = 200;
        const auto start = Clock::now();
        for (int i = 0; i < repeats; ++i)
        {
            calls.Replay(renderer->Handle());
        }
        return std::chrono::duration<double>(Clock::now() - start).count() / repeats;
    }

    bool ready = false;
    Engine::Render::SpriteCatalogue sprites;
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::UI::UiSystem> ui;
};

void Report(benchmark::State& state, double ownSeconds, int64_t frames, double bareSeconds)
{
    const double perFrame = ownSeconds / static_cast<double>(std::max<int64_t>(1, frames));
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["bare_sdl_ms"] = bareSeconds * 1e3;
    state.counters["ratio"] = perFrame / bareSeconds;
}

void BM_MapFrame(benchmark::State& state)
{
    Game game;
    if (!game.ready)
    {
        state.SkipWithError("the game did not start");
        return;
    }
    double seconds = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        game.Frame();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    Report(state, seconds, frames, game.BareFrameSeconds());
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond);

void BM_BattleFrameDuringReplay(benchmark::State& state)
{
    Game game;
    if (!game.ready)
    {
        state.SkipWithError("the game did not start");
        return;
    }
    auto* stages = State::StageManager::Instance();
    State::Stage* stage = stages != nullptr ? stages->Find("1") : nullptr;
    if (stage == nullptr)
    {
        state.SkipWithError("no stage 1");
        return;
    }
    stages->AttemptStage(*stage);
    game.Settle();
    auto* battle = dynamic_cast<Presentation::Battle::BattleWindow*>(
        Presentation::WindowManager::Instance()->FindWindow(Presentation::WindowType::Battle));
    if (battle == nullptr || !battle->IsShown())
    {
        state.SkipWithError("the battle screen did not open");
        return;
    }
    State::ArenaManager& arena = *State::ArenaManager::Instance();
    // A turn to replay: a ten-cell chain of one colour; nobody falls, so the battle goes on.
    auto nextTurn = [&]
    {
        const State::BlockPtr red = State::Block::Make(State::BlockColor::Red, State::BlockStatus::None);
        for (State::Cell* cell : arena.Grid().GetCells())
        {
            cell->SetBlock(red);
        }
        for (auto& enemy : arena.enemies)
        {
            if (enemy)
            {
                enemy->healthCurrent = 1000000;
            }
        }
        arena.hero->healthCurrent = arena.hero->HealthMax();
        arena.hero->staminaCurrent = arena.hero->StaminaMax();
        State::GridManager& grid = arena.Grid();
        const std::vector<State::CellPos> snake{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
                                                {0, 5}, {1, 5}, {1, 4}, {1, 3}, {1, 2}};
        grid.ResetChain(true);
        for (size_t i = 0; i < snake.size(); ++i)
        {
            State::Cell* cell = grid.GetCell(snake[i].row, snake[i].col);
            if (!(i == 0 ? grid.TryStartCell(cell) : grid.TryChainCell(cell)))
            {
                break;
            }
        }
        grid.StopChain();
        battle->ActionPerformTurn();
    };
    double seconds = 0;
    int64_t frames = 0;
    double bare = 0;
    for (auto _ : state)
    {
        if (!battle->animationOngoing)
        {
            state.PauseTiming();
            nextTurn();
            game.Frame();
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        game.Frame();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (++frames == 30)
        {
            state.PauseTiming();
            bare = game.BareFrameSeconds();
            state.ResumeTiming();
        }
    }
    if (bare == 0)
    {
        bare = game.BareFrameSeconds();
    }
    Report(state, seconds, frames, bare);
}
BENCHMARK(BM_BattleFrameDuringReplay)->Unit(benchmark::kMillisecond);

} // namespace
