#pragma once

#include "game/services/ads/CountdownTimer.h"
#include "game/services/ads/IReloadableAd.h"

namespace QOV::Ads
{

// Loads an ad again after it has asked to be, at most once per minimum interval of real time.
// Main thread; the ad must outlive the reloader.
class AdReloader
{
public:
    // Watches the ad and starts the interval's countdown.
    AdReloader(IReloadableAd& ad, CountdownTimer::Seconds minReloadInterval);
    ~AdReloader();
    AdReloader(const AdReloader&) = delete;
    AdReloader& operator=(const AdReloader&) = delete;

    // Starts the countdown again.
    void Start();
    // Stops the countdown.
    void Stop();

private:
    void OnTimerElapsed();
    void OnCanBeReloaded();
    void TryLoad();

    IReloadableAd& ad;
    CountdownTimer timer;
    bool adIsReadyToLoad = false;
    bool timerElapsed = false;
    Engine::SubscriptionId elapsedId = 0;
    Engine::SubscriptionId reloadId = 0;
};

} // namespace QOV::Ads
