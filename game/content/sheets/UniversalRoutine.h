#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>

namespace QOV::GoogleDriveAccess::Internal
{

// A frame routine with a finish action: the routine runs on the current frame loop, and when it
// ends on its own the finish action runs. Stopping it ends the routine at its next wait and skips
// the finish action.
class UniversalRoutine
{
public:
    // A routine: a task started with the token that stops it.
    using Routine = std::function<Engine::Task<>(Engine::CancellationToken)>;

    // Stops the routine.
    ~UniversalRoutine();
    UniversalRoutine(const UniversalRoutine&) = delete;
    UniversalRoutine& operator=(const UniversalRoutine&) = delete;

    // A new wrapper, not started yet (so that its owner can keep it before its first step runs).
    static std::shared_ptr<UniversalRoutine> Create(std::function<void()> finishAction = {});
    // A new wrapper, already started: the routine runs to its end, then the finish action runs.
    static std::shared_ptr<UniversalRoutine> Start(Routine routine, std::function<void()> finishAction = {});
    // Starts the routine of a wrapper made with Create (once).
    void Run(Routine routine);
    // Stops the routine; the finish action is not called.
    void Stop();
    // Calls the finish action (when set), then stops.
    void Finish();
    // Whether the routine is still running.
    bool IsRunning() const;
    // A routine that ends once `time` seconds of real (unscaled) time have passed.
    static Engine::Task<> WaitForRealSeconds(double time, Engine::CancellationToken token = {});

private:
    struct State;
    explicit UniversalRoutine(std::shared_ptr<State> state) : state(std::move(state)) {}
    static Engine::Task<> Proxy(std::shared_ptr<State> state, Routine routine);

    std::shared_ptr<State> state;
};

} // namespace QOV::GoogleDriveAccess::Internal
