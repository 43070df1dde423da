/*
 * Derives a timer's state from the clock at each call, so nothing here needs updating as time
 * passes.
 */
#include "game/state/core/Timer.h"

#include "game/state/core/TimeManager.h"

#include <algorithm>

namespace State
{

Timer::Timer(std::string name, Utility::DateTime start, Utility::DateTime end)
    : name(std::move(name)), start(start), end(end), duration(end - start)
{
}

bool Timer::IsDone() const
{
    return end <= TimeManager::Now();
}

Utility::TimeSpan Timer::GetTimeToEnd() const
{
    return IsDone() ? Utility::TimeSpan() : end - TimeManager::Now();
}

float Timer::GetProgress() const
{
    // Four seconds into a ten-second timer gives 0.4; a start still in the future gives a negative
    // ratio, clamped to 0.
    double progress =
        static_cast<double>((TimeManager::Now() - start).Ticks()) / static_cast<double>(duration.Ticks());
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

} // namespace State
