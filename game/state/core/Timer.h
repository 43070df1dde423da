#pragma once

#include "engine/core/Event.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/TimeSpan.h"

#include <string>

namespace State
{

class TimeManager;

// A named one-shot timer of the clock. It cannot be cancelled: an owner that no longer wants it
// unsubscribes its handler from OnEndEvent. Created only through TimeManager::CreateTimer.
class Timer
{
public:
    // Raised once, when the clock fires the timer.
    Engine::Event<> OnEndEvent;

    // The owner's name for the timer (not unique, not used for lookup).
    const std::string& Name() const { return name; }
    // When the timer began.
    Utility::DateTime Start() const { return start; }
    // When the timer ends.
    Utility::DateTime End() const { return end; }
    // End minus start; always positive.
    Utility::TimeSpan Duration() const { return duration; }
    // Whether the end has passed (end <= TimeManager::Now()).
    bool IsDone() const;
    // Zero when done, else the time left until the end.
    Utility::TimeSpan GetTimeToEnd() const;
    // The part of the duration that has passed, clamped to 0..1.
    float GetProgress() const;
    // Raises OnEndEvent.
    void InvokeEndEvent() const { OnEndEvent.Raise(); }

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    friend class TimeManager;
    Timer(std::string name, Utility::DateTime start, Utility::DateTime end);

    std::string name;
    Utility::DateTime start;
    Utility::DateTime end;
    Utility::TimeSpan duration;
};

} // namespace State
