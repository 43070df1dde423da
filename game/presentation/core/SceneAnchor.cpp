/*
 * Connects a scene to the game's start-up. Awake registers the anchor with the scene manager, and
 * Start runs the sequencer's Init and ties StartAsync to the Cleanup phase. That task waits for
 * the phase, opens the initial window if the tutorial has ended, and completes once the window
 * manager is idle.
 */
#include "game/presentation/core/SceneAnchor.h"

#include "engine/core/Waits.h"
#include "game/presentation/core/SceneManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/InitManager.h"
#include "game/state/tutorial/TutorialManager.h"

namespace Presentation
{

SceneAnchor::SceneAnchor(std::vector<Engine::Ref<Window>> windows,
                         std::vector<Engine::Ref<Hideable>> hideables, WindowType initialWindow)
    : windowRegister(std::move(windows)), hideableRegister(std::move(hideables)),
      initialWindowType(initialWindow)
{
}

void SceneAnchor::Awake()
{
    if (auto* scenes = SceneManager::Instance())
    {
        scenes->Register(*this);
    }
}

void SceneAnchor::Start()
{
    if (auto* sequencer = State::InitManager::Instance())
    {
        sequencer->Init();
    }
    State::InitManager::WaitForAt(State::InitPhase::Cleanup, StartAsync());
}

Engine::Task<> SceneAnchor::StartAsync()
{
    if (initialWindowType == WindowType::None)
    {
        co_return;
    }
    WindowType initial = initialWindowType;
    co_await State::InitManager::WaitForStart(State::InitPhase::Cleanup);
    auto* tutorial = State::TutorialManager::Instance();
    // With no tutorial manager, or before the End phase, nothing is opened here, but the wait
    // below still runs.
    if (tutorial != nullptr && tutorial->Phase() == State::TutorialPhase::End)
    {
        WindowManager::Instance()->Open(initial, nullptr, 0);
    }
    co_await Engine::WaitUntil(
        []
        {
            // A missing manager counts as idle, so the wait can end without one.
            auto* windows = WindowManager::Instance();
            return windows == nullptr || !windows->IsBusy();
        });
}

} // namespace Presentation
