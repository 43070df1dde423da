#pragma once

#include "engine/core/SharedTask.h"
#include "engine/core/Task.h"
#include "game/foundation/MonoSingleton.h"
#include "game/state/core/InitPhase.h"

#include <functional>
#include <string>

namespace State
{

// Brings the game up: first the project set-up (the registered steps, in order), then the phases of
// InitPhase in ascending order. A part with start-up work hands the sequencer an already running
// task for the phase at which the sequence must wait for it (WaitForAt); a phase ends when every
// task registered for it has finished, awaited in registration order. The phase state is static and
// shared by the whole process; Init and DebugDelay are called on the singleton instance.
// A task that fails stops the sequence at its phase (Current() stays there, Last() at the phase
// before); its error is reported once to Engine::UnobservedErrors and Failed() turns true. A failed
// task of a later phase is reported only if the sequence reaches that phase.
//
//   State::InitManager::WaitForAt(State::InitPhase::Save, LoadAsync());   // LoadAsync() runs already
//   co_await State::InitManager::WaitForEnd(State::InitPhase::ManagerLink);
class InitManager : public Utility::MonoSingleton<InitManager>
{
public:
    // Starts the sequence on the first call; every later call does nothing.
    void Init();
    // Joins `phase` with a running task; throws InvalidPhaseException unless `phase` is later than Current().
    static void WaitForAt(InitPhase phase, Engine::SharedTask<> task);
    // The one shared awaitable that completes once Current() has reached `phase` (tested once per frame).
    static Engine::SharedTask<> WaitForStart(InitPhase phase);
    // The one shared awaitable that completes once Last() has reached `phase` (tested once per frame).
    static Engine::SharedTask<> WaitForEnd(InitPhase phase);
    // The phase the sequence is in (whose tasks it awaits).
    static InitPhase Current();
    // The last phase whose tasks have all finished.
    static InitPhase Last();
    // Whether the sequence has been started.
    static bool Started();
    // Whether the sequence stopped on a failed task (Current() is the phase it stopped at).
    static bool Failed();
    // Holds `phase` for `seconds` of scaled game time once it starts (a developer's tool).
    void DebugDelay(InitPhase phase, int seconds);

    // Adds a step of the project set-up; the steps run in the order added, before the first phase.
    static void AddProjectStep(std::string name, std::function<void()> step);
    // Sets what runs after the last phase (the composition opens the first screen there).
    static void SetCompletion(std::function<void()> completion);
    // Forgets all phase state, steps and the completion (tests only).
    static void ResetForTests();

private:
    static Engine::Task<> AsyncInit();
    static void ProjectInit();
};

} // namespace State
