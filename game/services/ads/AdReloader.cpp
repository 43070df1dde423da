/*
 * Joins two signals, the ad's request and the timer's elapse: each sets its flag and calls
 * TryLoad, which loads once both are set, in either order.
 */
#include "game/services/ads/AdReloader.h"

namespace QOV::Ads
{

AdReloader::AdReloader(IReloadableAd& ad, CountdownTimer::Seconds minReloadInterval)
    : ad(ad), timer(minReloadInterval, false)
{
    elapsedId = timer.Elapsed.Subscribe([this] { OnTimerElapsed(); });
    reloadId = ad.CanBeReloaded().Subscribe([this] { OnCanBeReloaded(); });
    timer.Start();
}

AdReloader::~AdReloader()
{
    ad.CanBeReloaded().Unsubscribe(reloadId);
    timer.Elapsed.Unsubscribe(elapsedId);
}

void AdReloader::Start()
{
    timer.Start();
}

void AdReloader::Stop()
{
    timer.Stop();
}

void AdReloader::OnTimerElapsed()
{
    timerElapsed = true;
    TryLoad();
}

void AdReloader::OnCanBeReloaded()
{
    adIsReadyToLoad = true;
    TryLoad();
}

void AdReloader::TryLoad()
{
    if (!adIsReadyToLoad || !timerElapsed)
    {
        return;
    }
    // Both flags are cleared before Load, so a request raised during Load is kept for the next
    // round. With an interval of 3 seconds, a load at second 10 allows the next at 13.
    adIsReadyToLoad = false;
    timerElapsed = false;
    ad.Load();
    timer.Start();
}

} // namespace QOV::Ads
