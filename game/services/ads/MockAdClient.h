#pragma once

#include "game/services/ads/CountdownTimer.h"
#include "game/services/ads/IAdClient.h"
#include "game/services/ads/MockAdView.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace QOV::Ads
{

// The development client: a show opens the mock ad view, whose ticked options decide what the
// ad does (earn the reward, fail the next show, be unavailable for five seconds). Its events are
// raised on the main thread.
class MockAdClient final : public IAdClient
{
public:
    static constexpr std::string_view AdClientId = "Mock";
    static constexpr std::string_view MockAdViewResourcesPath = "MockAdClient/MockAdView";
    static constexpr int AdUnavailableSeconds = 5;

    AdEvent& AdOpened() override { return adOpened; }
    AdEvent& AdClosed() override { return adClosed; }
    AdEvent& AdFailedToShow() override { return adFailedToShow; }
    AdEvent& AdRewardEarned() override { return adRewardEarned; }
    void Initialize(std::shared_ptr<AdsSettings> adsSettings, const TargetingData& targetingData,
                    std::function<void()> onEnd) override;
    bool IsVideoAdAvailable(const std::string& id) override;
    void ShowVideoAd(const std::string& id) override;

    // Makes ads unavailable for AdUnavailableSeconds of real time.
    void StartAdUnavailablePeriod();
    // The end of the unavailable period.
    void OnTimerElapsed();

    // Whether a show may start.
    std::atomic<bool> IsAdAvailable{true};
    // Fails the next show attempt (then clears itself).
    bool ShouldFailToShow = false;

private:
    AdEvent adOpened;
    AdEvent adClosed;
    AdEvent adFailedToShow;
    AdEvent adRewardEarned;
    std::shared_ptr<AdsSettings> settings;
    MockAdView::Template viewTemplate;
    std::unique_ptr<CountdownTimer> adUnavailableTimer;
};

} // namespace QOV::Ads
