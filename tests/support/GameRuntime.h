#pragma once

#include "engine/core/UnobservedErrors.h"
#include "engine/scene/Runtime.h"
#include "game/foundation/MainThreadRunner.h"
#include "game/foundation/Singletons.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/TimeManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace Testing
{

// A fresh world for each test: a new runtime, and no singleton, start-up or queue state left over
// from the previous test. Frames run at 1/60 s.
class GameRuntimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProcessState();
        runtime = std::make_unique<Engine::Runtime>();
    }

    void TearDown() override
    {
        runtime.reset();
        ResetProcessState();
    }

    // Runs `count` frames of 1/60 s.
    void Frames(int count = 1) { runtime->StepFrames(count, 1.0 / 60.0); }

    static void ResetProcessState()
    {
        Utility::Singletons::ResetForTests();
        State::InitManager::ResetForTests();
        QOV::MainThreadRunner::ResetForTests();
        State::TimeManager::SetClock(nullptr);
    }

    std::unique_ptr<Engine::Runtime> runtime;
};

} // namespace Testing
