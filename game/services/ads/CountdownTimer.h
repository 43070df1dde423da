#pragma once

#include "engine/core/Event.h"
#include "game/foundation/RoutineRunner.h"

#include <chrono>

namespace QOV::Ads
{

// Raises Elapsed once an interval after each Start, counted by a frame routine in scaled or real
// time; with AutoReset it starts again after each elapse. Main thread.
class CountdownTimer
{
public:
    using Seconds = std::chrono::duration<double>;

    // A stopped timer of `interval`, in scaled time or in real time.
    CountdownTimer(Seconds interval, bool useScaledTime);
    ~CountdownTimer();
    CountdownTimer(const CountdownTimer&) = delete;
    CountdownTimer& operator=(const CountdownTimer&) = delete;

    // The interval; a change applies from the next Start.
    Seconds Interval() const { return interval; }
    void SetInterval(Seconds value) { interval = value; }
    // (Re)starts the countdown from now.
    void Start();
    // Stops the countdown; Elapsed is not raised.
    void Stop();
    // Whether a countdown runs.
    bool IsRunning() const;

    // Counts scaled (game) time rather than real time.
    bool UseScaledTime = false;
    // Starts again after each elapse.
    bool AutoReset = false;
    // Raised when the interval has passed.
    Engine::Event<> Elapsed;

private:
    Seconds interval;
    RoutineRunner::Handle routine = 0;
};

} // namespace QOV::Ads
