#include "game/state/core/InitManager.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/core/Waits.h"
#include "game/state/core/InvalidPhaseException.h"

#include <map>
#include <utility>
#include <vector>

namespace State
{

namespace
{
struct ProjectStep
{
    std::string name;
    std::function<void()> run;
};

struct Sequence
{
    InitPhase current = InitPhase::Start;
    InitPhase last = InitPhase::Start;
    bool started = false;
    bool failed = false;
    std::map<InitPhase, std::vector<Engine::SharedTask<>>> dictTask;
    std::map<InitPhase, Engine::SharedTask<>> dictPhaseStart;
    std::map<InitPhase, Engine::SharedTask<>> dictPhaseEnd;
    std::vector<ProjectStep> projectSteps;
    std::function<void()> completion;
};

Sequence& State()
{
    // Kept for the whole process on purpose: tasks still registered at exit are never reported.
    static auto* sequence = new Sequence();
    return *sequence;
}

Engine::Task<> WaitForPhase(InitPhase phase, bool end)
{
    co_await Engine::WaitUntil(
        [phase, end] {
            return static_cast<int32_t>(end ? State().last : State().current) >= static_cast<int32_t>(phase);
        });
}

Engine::SharedTask<> PhaseAwaitable(std::map<InitPhase, Engine::SharedTask<>>& map, InitPhase phase, bool end)
{
    auto found = map.find(phase);
    if (found != map.end())
    {
        return found->second;
    }
    Engine::SharedTask<> awaitable(WaitForPhase(phase, end));
    map.emplace(phase, awaitable);
    return awaitable;
}

Engine::Task<> DelayAt(InitPhase phase, int seconds)
{
    co_await InitManager::WaitForStart(phase);
    co_await Engine::Delay(static_cast<double>(seconds)); // seconds of scaled game time
}
} // namespace

void InitManager::Init()
{
    if (State().started)
    {
        return;
    }
    State().started = true;
    AsyncInit().Forget();
}

void InitManager::WaitForAt(InitPhase phase, Engine::SharedTask<> task)
{
    Sequence& sequence = State();
    if (static_cast<int32_t>(phase) <= static_cast<int32_t>(sequence.current))
    {
        throw InvalidPhaseException(sequence.current, phase);
    }
    sequence.dictTask[phase].push_back(std::move(task));
}

Engine::SharedTask<> InitManager::WaitForStart(InitPhase phase)
{
    return PhaseAwaitable(State().dictPhaseStart, phase, false);
}

Engine::SharedTask<> InitManager::WaitForEnd(InitPhase phase)
{
    return PhaseAwaitable(State().dictPhaseEnd, phase, true);
}

InitPhase InitManager::Current()
{
    return State().current;
}

InitPhase InitManager::Last()
{
    return State().last;
}

bool InitManager::Started()
{
    return State().started;
}

bool InitManager::Failed()
{
    return State().failed;
}

void InitManager::DebugDelay(InitPhase phase, int seconds)
{
    WaitForAt(phase, DelayAt(phase, seconds));
}

void InitManager::AddProjectStep(std::string name, std::function<void()> step)
{
    State().projectSteps.push_back(ProjectStep{std::move(name), std::move(step)});
}

void InitManager::SetCompletion(std::function<void()> completion)
{
    State().completion = std::move(completion);
}

void InitManager::ResetForTests()
{
    Sequence& sequence = State();
    // Registered tasks that failed are dropped as seen, so that no stale report reaches the next test.
    for (auto& [phase, tasks] : sequence.dictTask)
    {
        for (auto& task : tasks)
        {
            if (task.IsCompleted())
            {
                try
                {
                    task.GetResult();
                }
                catch (...)
                {
                }
            }
        }
    }
    sequence = Sequence();
}

void InitManager::ProjectInit()
{
    // Copied, so that a step that adds steps cannot invalidate the walk.
    auto steps = State().projectSteps;
    for (auto& step : steps)
    {
        if (step.run)
        {
            step.run();
        }
    }
}

Engine::Task<> InitManager::AsyncInit()
{
    try
    {
        ProjectInit();
    }
    catch (...)
    {
        State().failed = true;
        Engine::UnobservedErrors::Report(std::current_exception());
        co_return;
    }

    for (int32_t value = static_cast<int32_t>(firstInitPhase); value <= static_cast<int32_t>(lastInitPhase);
         ++value)
    {
        auto phase = static_cast<InitPhase>(value);
        State().current = phase;
        auto found = State().dictTask.find(phase);
        if (found != State().dictTask.end())
        {
            // Tasks may still join later phases while these are awaited, so the list is walked by index.
            for (size_t i = 0; i < State().dictTask[phase].size(); ++i)
            {
                Engine::SharedTask<> task = State().dictTask[phase][i];
                try
                {
                    co_await task;
                }
                catch (const Engine::TaskCanceled&)
                {
                    // The runtime is going away: not a failure of start-up.
                    co_return;
                }
                catch (...)
                {
                    // Start-up stops here: Current stays at this phase, Last at the one before. The
                    // error is reported once; the loading display shows that start-up failed.
                    State().failed = true;
                    Engine::UnobservedErrors::Report(std::current_exception());
                    co_return;
                }
            }
        }
        State().last = phase;
    }

    if (State().completion)
    {
        State().completion();
    }
}

} // namespace State
