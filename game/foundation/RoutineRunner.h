#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "game/foundation/Singleton.h"

#include <cstdint>
#include <functional>

namespace QOV
{

// Starts and stops frame routines (work that resumes once per frame) without owning a scene
// object. A routine is a task started with a token that is cancelled when it is stopped or when
// the hidden RoutineRunnerBridge goes.
//
//   auto handle = QOV::RoutineRunner::StartRoutine([](Engine::CancellationToken token) -> Engine::Task<> {
//       while (true) { co_await Engine::Delay(1.0, token); Tick(); }
//   });
//   QOV::RoutineRunner::StopRoutine(handle);
class RoutineRunner
{
public:
    // A frame routine: started with the token that stops it.
    using Routine = std::function<Engine::Task<>(Engine::CancellationToken)>;
    // Identifies a running routine; 0 for none.
    using Handle = std::uint64_t;

    // Starts the routine on the bridge and returns its handle (0 for a null routine). Main thread.
    static Handle StartRoutine(Routine routine);
    // Stops the routine of `handle`; unknown handles are ignored. Main thread.
    static void StopRoutine(Handle handle);
    // Whether the routine of `handle` is still running.
    static bool IsRunning(Handle handle);
};

// The hidden object the routines run on; destroying it stops them all.
class RoutineRunnerBridge : public Singleton<RoutineRunnerBridge>
{
};

} // namespace QOV
