/*
 * Timers sit in a map keyed by end time, and a single coroutine waits for the earliest of them.
 * Creating a timer updates nextEnd and starts that wait if none runs; when it completes, the due
 * timers are fired and the next wait is armed. A separate loop raises the once-per-second event.
 * Both coroutines stop through the token that OnDestroy cancels.
 */
#include "game/state/core/TimeManager.h"

#include "engine/core/UnobservedErrors.h"
#include "engine/core/Waits.h"

#include <algorithm>

namespace State
{

namespace
{
std::function<Utility::DateTime()>& ClockSlot()
{
    // A function-local static is constructed on first use, so Now works even when called during
    // static initialization.
    static std::function<Utility::DateTime()> clock;
    return clock;
}
} // namespace

Utility::DateTime TimeManager::Now()
{
    auto& clock = ClockSlot();
    return clock ? clock() : Utility::DateTime::Now();
}

void TimeManager::SetClock(std::function<Utility::DateTime()> clock)
{
    ClockSlot() = std::move(clock);
}

void TimeManager::Init()
{
    EverySecondLoop(destroySource.Token()).Forget();
}

void TimeManager::OnDestroy()
{
    destroySource.Cancel();
    MonoSingleton::OnDestroy();
}

Engine::Task<> TimeManager::EverySecondLoop(Engine::CancellationToken token)
{
    while (!token.IsCancellationRequested())
    {
        EverySecondEvent.Raise();
        try
        {
            co_await Engine::Delay(1.0, token);
        }
        catch (const Engine::TaskCanceled&)
        {
            co_return;
        }
    }
}

std::shared_ptr<Timer> TimeManager::CreateTimer(std::string name, Utility::DateTime start,
                                                Utility::DateTime end)
{
    if (end <= start)
    {
        // Keeps the duration positive, since Timer::GetProgress divides by it.
        start = end.AddMilliseconds(-1.0);
    }
    std::shared_ptr<Timer> timer(new Timer(std::move(name), start, end));
    activeTimers.push_back(timer);
    sortedTimers[end].push_back(timer);
    Refresh();
    return timer;
}

std::shared_ptr<Timer> TimeManager::CreateTimer(std::string name, Utility::TimeSpan duration)
{
    Utility::DateTime now = Now();
    return CreateTimer(std::move(name), now, now + duration);
}

std::shared_ptr<Timer> TimeManager::CreateTimer(std::string name, Utility::DateTime start,
                                                Utility::TimeSpan duration)
{
    return CreateTimer(std::move(name), start, start + duration);
}

void TimeManager::Refresh()
{
    if (sortedTimers.empty())
    {
        nextEnd = Now();
        return;
    }
    // The running wait rereads nextEnd at each check, so a new, earlier timer shortens it without
    // a second coroutine.
    nextEnd = sortedTimers.begin()->first;
    if (ongoing)
    {
        return;
    }
    ongoing = true;
    WaitForNextTimer(destroySource.Token()).Forget();
}

Engine::Task<> TimeManager::WaitForNextTimer(Engine::CancellationToken token)
{
    try
    {
        co_await Engine::WaitUntil([this] { return nextEnd <= Now(); }, token);
    }
    catch (const Engine::TaskCanceled&)
    {
        co_return;
    }
    // Cleared before firing so that Refresh, called by a handler's CreateTimer or at the end of
    // the pass, can start the next wait.
    ongoing = false;
    FireDueTimers();
}

void TimeManager::FireDueTimers()
{
    Utility::DateTime now = Now();
    while (!sortedTimers.empty())
    {
        auto earliest = sortedTimers.begin();
        if (earliest->first > now)
        {
            break;
        }
        // The group leaves the map before its handlers run, so a handler that creates a timer with
        // the same end adds a new group instead of growing the vector being iterated.
        std::vector<std::shared_ptr<Timer>> due = std::move(earliest->second);
        sortedTimers.erase(earliest);
        for (const auto& timer : due)
        {
            activeTimers.erase(std::remove(activeTimers.begin(), activeTimers.end(), timer),
                               activeTimers.end());
            // One failing handler must not keep the other timers from firing.
            try
            {
                timer->OnEndEvent.Raise();
            }
            catch (...)
            {
                Engine::UnobservedErrors::Report(std::current_exception());
            }
        }
    }
    Refresh();
}

} // namespace State
