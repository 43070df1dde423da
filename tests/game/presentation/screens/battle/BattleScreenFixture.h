/*
 * Puts a headless runtime with a UI and one canvas on top of the battle fixture, so that screen
 * tests can step frames, and clears the singletons, init phase, main-thread runner and clock both
 * before and after each test.
 */
#pragma once

#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleFixture.h"
#include "game/foundation/MainThreadRunner.h"
#include "game/foundation/Singletons.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/TimeManager.h"

#include <memory>

namespace Testing
{

// A small battle (BattleFixture) in a headless world with a UI whose screen is 1080 × 1920.
class BattleScreenFixture : public BattleFixture
{
protected:
    void SetUp() override
    {
        Reset();
        runtime = std::make_unique<Engine::Runtime>();
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        ui->SetScreenSizeSource([] { return Engine::Render::Vec2{1080, 1920}; });
        canvas = &ui->Root().Add<Engine::UI::Widget>("Canvas");
        canvas->MakeCanvas();
    }
    void TearDown() override
    {
        // The UI was built on the runtime, so it must go first; the canvas pointer, which points
        // into the UI tree, is dead from here on.
        ui.reset();
        runtime.reset();
        Reset();
    }
    static void Reset()
    {
        Utility::Singletons::ResetForTests();
        State::InitManager::ResetForTests();
        QOV::MainThreadRunner::ResetForTests();
        State::TimeManager::SetClock(nullptr);
    }
    // Runs frames of a step in seconds.
    void Frames(int count, double step = 1.0 / 60.0) { runtime->StepFrames(count, step); }

    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::UI::UiSystem> ui;
    Engine::UI::Widget* canvas = nullptr;
};

} // namespace Testing
