// Start-up of the whole composition to the phase Completed, headless at a fixed step (no drawing),
// and the main-thread queue's drain.

#include "engine/io/PrefsStore.h"
#include "engine/scene/Runtime.h"
#include "game/bootstrap/GameComposition.h"
#include "game/bootstrap/StateSnapshot.h"
#include "game/foundation/MainThreadRunner.h"
#include "game/foundation/PrefsHandlerPrefs.h"
#include "game/foundation/PrefsManager.h"
#include "game/foundation/Singletons.h"
#include "game/state/core/InitManager.h"
#include "game/state/core/SaveManager.h"
#include "tests/support/ConfirmedAge.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// Starts the whole game again and again in one process and counts the frames until it reports
// Completed; a second benchmark fills and drains the main-thread queue. Both lean on this reset,
// because the game's state lives in process-wide objects that would otherwise carry over from one
// start to the next. Preferences are kept in memory.
void ResetProcessState()
{
    Utility::Singletons::ResetForTests();
    State::InitManager::ResetForTests();
    State::SaveManager::ResetForTests();
    QOV::MainThreadRunner::ResetForTests();
    Bootstrap::StateSnapshot::ResetForTests();
}

void BM_StartupToCompleted(benchmark::State& state)
{
    Utility::PrefsManager::RegisterHandler(
        std::make_shared<Utility::PrefsHandlerPrefs>(Engine::PrefsStore::InMemory()));
    int64_t frames = 0;
    for (auto _ : state)
    {
        ResetProcessState();
        // A player who confirmed an age before: start-up goes past the age gate.
        TestSupport::SeedConfirmedAge();
        {
            Engine::Runtime runtime;
            Bootstrap::GameComposition::Register(runtime);
            runtime.SetActiveScene(runtime.LoadScene(Bootstrap::GameComposition::startScene));
            // The count runs on over all passes, so the limit of 1000000 frames is for the whole
            // run; it ends the wait if start-up never completes.
            while (State::InitManager::Current() != State::InitPhase::Completed && frames < 1000000)
            {
                runtime.Step(1.0 / 60.0);
                ++frames;
            }
        }
    }
    ResetProcessState();
    Utility::PrefsManager::RegisterHandler(nullptr);
    // Divided by the number of passes when reported: 360 frames over 3 starts show as 120.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToCompleted)->Unit(benchmark::kMicrosecond);

void BM_MainThreadQueueDrain(benchmark::State& state)
{
    ResetProcessState();
    Engine::Runtime runtime;
    runtime.Step(1.0 / 60.0);
    int64_t sum = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 1000; ++i)
        {
            // The jobs hold sum by reference, so they must be drained while it lives. Each pass
            // adds 0 to 999, which is 499500.
            QOV::MainThreadRunner::Enqueue([&sum, i] { sum += i; });
        }
        QOV::MainThreadRunner::Drain();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MainThreadQueueDrain)->Unit(benchmark::kMicrosecond);
} // namespace
