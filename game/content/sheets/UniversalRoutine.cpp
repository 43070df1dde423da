/*
 * Runs a coroutine that its owner can stop and calls an action when it ends by itself. Wrapper and
 * coroutine share one State, so the coroutine can outlast the wrapper. Destroying the wrapper
 * stops the routine, so the result of Start has to be kept. A wrapper runs one routine at most.
 */
#include "game/content/sheets/UniversalRoutine.h"

#include "engine/core/Waits.h"

namespace QOV::GoogleDriveAccess::Internal
{

struct UniversalRoutine::State
{
    Engine::CancellationSource source;
    std::function<void()> finishAction;
    bool running = false;
    bool started = false;
};

UniversalRoutine::~UniversalRoutine()
{
    Stop();
}

std::shared_ptr<UniversalRoutine> UniversalRoutine::Create(std::function<void()> finishAction)
{
    auto state = std::make_shared<State>();
    state->finishAction = std::move(finishAction);
    return std::shared_ptr<UniversalRoutine>(new UniversalRoutine(std::move(state)));
}

std::shared_ptr<UniversalRoutine> UniversalRoutine::Start(Routine routine, std::function<void()> finishAction)
{
    auto wrapper = Create(std::move(finishAction));
    wrapper->Run(std::move(routine));
    return wrapper;
}

void UniversalRoutine::Run(Routine routine)
{
    if (state->started || !routine)
    {
        return;
    }
    // Both flags are set before Proxy begins, since it clears `running` at its end, possibly
    // before this call returns.
    state->started = true;
    state->running = true;
    Proxy(state, std::move(routine)).Forget();
}

Engine::Task<> UniversalRoutine::Proxy(std::shared_ptr<State> state, Routine routine)
{
    // `routine` is held by value in this coroutine's frame, so a lambda's captures live as long as
    // its steps.
    co_await routine(state->source.Token());
    // Stopped while its last step ran: the routine's end is not a finish.
    if (!state->running || state->source.IsCancellationRequested())
    {
        state->running = false;
        co_return;
    }
    // Cleared first, so the action already sees IsRunning() as false.
    state->running = false;
    // The action may drop the last wrapper of this state; the coroutine keeps its own reference.
    auto finish = std::move(state->finishAction);
    // A moved-from std::function has an unspecified value; the explicit null keeps a later Finish
    // from running the action again.
    state->finishAction = nullptr;
    if (finish)
    {
        finish();
    }
}

// Leaves the finish action in place, so Finish after Stop still runs it.
void UniversalRoutine::Stop()
{
    if (state->running)
    {
        state->running = false;
        state->source.Cancel();
    }
}

void UniversalRoutine::Finish()
{
    auto finish = std::move(state->finishAction);
    state->finishAction = nullptr;
    if (finish)
    {
        finish();
    }
    Stop();
}

bool UniversalRoutine::IsRunning() const
{
    return state->running;
}

Engine::Task<> UniversalRoutine::WaitForRealSeconds(double time, Engine::CancellationToken token)
{
    co_await Engine::Delay(time, Engine::DelayType::Realtime, Engine::Timing::Update, std::move(token));
}

} // namespace QOV::GoogleDriveAccess::Internal
