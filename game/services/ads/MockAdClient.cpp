#include "game/services/ads/MockAdClient.h"

#include "game/services/ads/AdsLogger.h"

namespace QOV::Ads
{

void MockAdClient::Initialize(std::shared_ptr<AdsSettings> adsSettings, const TargetingData&,
                              std::function<void()> onEnd)
{
    // Counted on the frame loop's real time, so that tests can step it and the flag is only ever
    // touched on the main thread.
    adUnavailableTimer = std::make_unique<CountdownTimer>(std::chrono::seconds(AdUnavailableSeconds), false);
    adUnavailableTimer->Elapsed.Subscribe([this] { OnTimerElapsed(); });
    viewTemplate = MockAdView::LoadTemplate(std::string(MockAdViewResourcesPath));
    settings = std::move(adsSettings);
    if (onEnd)
    {
        onEnd();
    }
}

bool MockAdClient::IsVideoAdAvailable(const std::string&)
{
    return IsAdAvailable;
}

void MockAdClient::ShowVideoAd(const std::string& id)
{
    if (!IsAdAvailable || settings == nullptr)
    {
        return;
    }
    const AdMetadata* found = (*settings)[id];
    if (found == nullptr)
    {
        return;
    }
    const AdMetadata placement = *found;
    if (ShouldFailToShow)
    {
        ShouldFailToShow = false;
        AdEvents::RaiseLater(events, &AdEvents::failedToShow, placement);
        return;
    }
    MockAdView* view = viewTemplate ? viewTemplate() : nullptr;
    if (view == nullptr)
    {
        // Nothing to show the ad on: report the failure rather than leave the caller waiting for
        // a close that never comes.
        AdsLogger::LogError("the mock ad view cannot be shown");
        AdEvents::RaiseLater(events, &AdEvents::failedToShow, placement);
        return;
    }
    AdEvents::RaiseLater(events, &AdEvents::opened, placement);
    std::vector<MockAdView::Option> options;
    if (placement.Type() == AdType::Rewarded)
    {
        options.emplace_back("Reward Earned", [this, placement] { AdEvents::RaiseLater(events, &AdEvents::rewardEarned, placement); });
    }
    options.emplace_back("Fail To Show - on next available ad show attempt",
                         [this] { ShouldFailToShow = true; });
    options.emplace_back("Ad Unavailable - for " + std::to_string(AdUnavailableSeconds) + " seconds",
                         [this] { StartAdUnavailablePeriod(); });
    view->Show(
        placement.Id(), [this, placement] { AdEvents::RaiseLater(events, &AdEvents::closed, placement); }, options);
}

void MockAdClient::StartAdUnavailablePeriod()
{
    IsAdAvailable = false;
    if (adUnavailableTimer)
    {
        adUnavailableTimer->Start();
    }
}

void MockAdClient::OnTimerElapsed()
{
    IsAdAvailable = true;
}

} // namespace QOV::Ads
