/*
 * Runs each countdown as a routine whose handle is zero when none is pending; Start replaces a
 * pending countdown, and the destructor stops it because the routine captures this.
 */
#include "game/services/ads/CountdownTimer.h"

#include "engine/core/Waits.h"

namespace QOV::Ads
{

CountdownTimer::CountdownTimer(Seconds interval, bool useScaledTime)
    : UseScaledTime(useScaledTime), interval(interval)
{
}

CountdownTimer::~CountdownTimer()
{
    Stop();
}

void CountdownTimer::Start()
{
    Stop();
    // UseScaledTime, like the interval, is read once here, so a later change does not touch the
    // countdown under way.
    const double seconds = interval.count();
    const Engine::DelayType clock = UseScaledTime ? Engine::DelayType::Scaled : Engine::DelayType::Realtime;
    routine = RoutineRunner::StartRoutine(
        [this, seconds, clock](Engine::CancellationToken token) -> Engine::Task<>
        {
            co_await Engine::Delay(seconds, clock, Engine::Timing::Update, token);
            // This routine ends here: a handler that starts the timer again starts a new one.
            routine = 0;
            Elapsed.Raise();
            // A nonzero handle means that a handler has already restarted the timer; a second
            // Start would throw that countdown away.
            if (AutoReset && routine == 0)
            {
                Start();
            }
        });
}

void CountdownTimer::Stop()
{
    if (routine != 0)
    {
        RoutineRunner::StopRoutine(routine);
        routine = 0;
    }
}

bool CountdownTimer::IsRunning() const
{
    return routine != 0 && RoutineRunner::IsRunning(routine);
}

} // namespace QOV::Ads
