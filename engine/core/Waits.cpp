/*
 * Implements the timed wait and the wait for a list of tasks. A Delay fixes its deadline when it
 * is awaited, and the scheduler's passes then compare the clock with it.
 */
#include "engine/core/Waits.h"

#include <cmath>
#include <stdexcept>

namespace Engine
{

namespace
{
// Far below any frame's length and far above the rounding of summed frame times.
constexpr double kDelayTolerance = 1e-6;

double CheckedSeconds(double seconds)
{
    // A NaN deadline would make every comparison false, so the wait would never end by itself.
    if (std::isnan(seconds))
    {
        throw std::invalid_argument("Delay of NaN seconds");
    }
    return seconds;
}
} // namespace

Delay::Delay(double s, CancellationToken token)
    : FrameWait(Timing::Update, std::move(token)), seconds(CheckedSeconds(s)), type(DelayType::Scaled)
{
}

Delay::Delay(double s, DelayType kind, Timing timing, CancellationToken token)
    : FrameWait(timing, std::move(token)), seconds(CheckedSeconds(s)), type(kind)
{
}

double Delay::Clock(const Time& time) const
{
    return type == DelayType::Scaled ? time.TimeSinceStart() : time.RealtimeSinceStartup();
}

void Delay::Start(const Time& time)
{
    deadline = Clock(time) + seconds;
}

bool Delay::IsReady(const Time& time)
{
    // The frame test holds back a zero or negative delay, whose deadline has already passed, until
    // a later frame.
    return time.FrameCount() > frame && Clock(time) >= deadline - kDelayTolerance;
}

Task<> WhenAll(std::vector<Task<>> tasks)
{
    std::exception_ptr first;
    for (auto& task : tasks)
    {
        try
        {
            // Catching inside the loop keeps one failed task from cutting short the wait for the
            // rest.
            co_await task;
        }
        catch (...)
        {
            if (!first)
            {
                first = std::current_exception();
            }
        }
    }
    if (first)
    {
        std::rethrow_exception(first);
    }
}

} // namespace Engine
