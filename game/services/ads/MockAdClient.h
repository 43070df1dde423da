#pragma once

#include "game/services/ads/AdEvents.h"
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
// raised on the main thread on a later frame, never inside the show call.
class MockAdClient final : public IAdClient
{
public:
    static constexpr std::string_view AdClientId = "Mock";
    static constexpr std::string_view MockAdViewResourcesPath = "MockAdClient/MockAdView";
    static constexpr int AdUnavailableSeconds = 5;

    AdEvent& AdOpened() override { return events->opened; }
    AdEvent& AdClosed() override { return events->closed; }
    AdEvent& AdFailedToShow() override { return events->failedToShow; }
    AdEvent& AdRewardEarned() override { return events->rewardEarned; }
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
    // Held weakly by the queued notices, which may run after the client has gone.
    std::shared_ptr<AdEvents> events = std::make_shared<AdEvents>();
    std::shared_ptr<AdsSettings> settings;
    MockAdView::Template viewTemplate;
    std::unique_ptr<CountdownTimer> adUnavailableTimer;
};

} // namespace QOV::Ads
