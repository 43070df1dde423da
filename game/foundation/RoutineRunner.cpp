/*
 * Keeps a map from handle to shared state for routines in progress, so that a handle can be
 * stopped or queried until its routine ends. StartRoutine registers the entry and launches Run,
 * which awaits the routine and then erases the entry; StopRoutine only cancels the token and
 * leaves the erasing to Run.
 */
#include "game/foundation/RoutineRunner.h"

#include <map>
#include <memory>

namespace QOV
{

namespace
{
struct Running
{
    Engine::CancellationSource source;
    bool done = false;
};

std::map<RoutineRunner::Handle, std::shared_ptr<Running>>& Routines()
{
    static std::map<RoutineRunner::Handle, std::shared_ptr<Running>> routines;
    return routines;
}

Engine::Task<> Run(RoutineRunner::Routine routine, RoutineRunner::Handle handle,
                   std::shared_ptr<Running> running)
{
    try
    {
        co_await routine(running->source.Token());
    }
    catch (const Engine::TaskCanceled&)
    {
    }
    running->done = true;
    Routines().erase(handle);
}
} // namespace

RoutineRunner::Handle RoutineRunner::StartRoutine(Routine routine)
{
    if (!routine)
    {
        return 0;
    }
    static Handle nextHandle = 1;
    RoutineRunnerBridge* bridge = RoutineRunnerBridge::Instance();
    if (bridge == nullptr)
    {
        return 0;
    }
    Handle handle = nextHandle++;
    auto running = std::make_shared<Running>();
    running->source = Engine::CancellationSource::CreateLinked({bridge->DestroyToken()});
    // Must precede Run: a routine that finishes without suspending erases its entry during that
    // call, and adding it afterwards would leave a finished routine listed as running.
    Routines()[handle] = running;
    Run(std::move(routine), handle, running).Forget();
    return running->done ? 0 : handle;
}

void RoutineRunner::StopRoutine(Handle handle)
{
    auto found = Routines().find(handle);
    if (found != Routines().end())
    {
        // This copy keeps the state alive if cancelling resumes the routine at once and Run erases
        // the map entry.
        auto running = found->second;
        running->source.Cancel();
    }
}

bool RoutineRunner::IsRunning(Handle handle)
{
    return Routines().count(handle) != 0;
}

} // namespace QOV
