#pragma once

#include "engine/core/SharedTask.h"
#include "game/foundation/RoutineRunner.h"
#include "game/foundation/Singleton.h"

#include <cstddef>
#include <functional>

namespace QOV
{

// Hands work from any thread to the main thread: a first-in first-out queue of actions that the
// per-frame MainThreadRunnerBridge drains completely once per frame. Work that a drained action
// queues runs in the same drain. The bridge is created on the main thread at the first use.
//
//   QOV::MainThreadRunner::Enqueue([=] { OnAdClosed(placement); });   // from the SDK's thread
class MainThreadRunner
{
public:
    // Queues an action (a null action queues a wrapper that does nothing); any thread.
    static void Enqueue(std::function<void()> action);
    // Queues the start of a frame routine on the routine runner; any thread.
    static void Enqueue(RoutineRunner::Routine routine);
    // Queues an action; the task ends with true after it has run, or with its error.
    static Engine::SharedTask<bool> EnqueueAsync(std::function<void()> action);
    // Runs queued actions until the queue is empty; an action that throws ends the drain (reported
    // as an unobserved error) and leaves the rest for the next frame. Main thread (the bridge).
    static void Drain();
    // Number of queued actions; any thread.
    static std::size_t PendingCount();
    // Drops the queue and the bridge request (tests only).
    static void ResetForTests();

private:
    static void Append(std::function<void()> wrapper);
};

// The hidden per-frame object that drains the main-thread queue.
class MainThreadRunnerBridge : public Singleton<MainThreadRunnerBridge>
{
protected:
    void Update() override { MainThreadRunner::Drain(); }
};

} // namespace QOV
