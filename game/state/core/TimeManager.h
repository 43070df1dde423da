#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/MonoSingleton.h"
#include "game/state/core/Timer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace State
{

// The game's one clock: the current local time, an event once per second of game time, and named
// one-shot timers that fire in order of their ends (equal ends in creation order) in the first
// update step at or after their end, by the wall clock whatever the time scale.
class TimeManager : public Utility::MonoSingleton<TimeManager>
{
public:
    // Raised once when the clock starts and then after each second of scaled game time.
    inline static Engine::Event<> EverySecondEvent;

    // The current local date-time (the device's clock, or the clock installed by SetClock).
    static Utility::DateTime Now();
    // Replaces the clock behind Now (tests, automation); an empty function restores the device's clock.
    static void SetClock(std::function<Utility::DateTime()> clock);

    // Starts the once-per-second loop; called once by the project set-up.
    void Init();
    // Creates and arms a timer; an end not after the start moves the start to the end minus 1 ms.
    std::shared_ptr<Timer> CreateTimer(std::string name, Utility::DateTime start, Utility::DateTime end);
    // A timer from Now() to Now() + duration.
    std::shared_ptr<Timer> CreateTimer(std::string name, Utility::TimeSpan duration);
    // A timer from `start` to `start` + duration.
    std::shared_ptr<Timer> CreateTimer(std::string name, Utility::DateTime start, Utility::TimeSpan duration);
    // The timers that have not fired yet, in creation order.
    const std::vector<std::shared_ptr<Timer>>& ActiveTimers() const { return activeTimers; }

protected:
    void OnDestroy() override;

private:
    Engine::Task<> EverySecondLoop(Engine::CancellationToken token);
    Engine::Task<> WaitForNextTimer(Engine::CancellationToken token);
    void Refresh();
    void FireDueTimers();

    std::vector<std::shared_ptr<Timer>> activeTimers;
    std::map<Utility::DateTime, std::vector<std::shared_ptr<Timer>>> sortedTimers;
    Engine::CancellationSource destroySource;
    Utility::DateTime nextEnd;
    bool ongoing = false;
};

} // namespace State
