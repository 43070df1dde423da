#pragma once

#include "engine/core/Event.h"
#include "engine/sdk/ads/MediationSdk.h"
#include "game/services/ads/AdReloader.h"
#include "game/services/ads/AdEvents.h"
#include "game/services/ads/IAdClient.h"
#include "game/services/ads/ReloadableInterstitial.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QOV::Ads
{

// The client over the ad-mediation service: the service's rewarded-video and interstitial callbacks
// become the client events of every configured placement, raised on the main thread; one
// interstitial is kept loaded.
class IronSourceAdClient final : public IAdClient
{
public:
    static constexpr std::string_view AdClientID = "IronSource";

    IronSourceAdClient();
    ~IronSourceAdClient() override;
    IronSourceAdClient(const IronSourceAdClient&) = delete;
    IronSourceAdClient& operator=(const IronSourceAdClient&) = delete;

    AdEvent& AdOpened() override { return events->opened; }
    AdEvent& AdClosed() override { return events->closed; }
    AdEvent& AdFailedToShow() override { return events->failedToShow; }
    AdEvent& AdRewardEarned() override { return events->rewardEarned; }
    void Initialize(std::shared_ptr<AdsSettings> adsSettings, const TargetingData& targetingData,
                    std::function<void()> onEnd) override;
    bool IsVideoAdAvailable(const std::string& id) override;
    void ShowVideoAd(const std::string& id) override;

    // Registers each placement by its type.
    void RegisterListeners(const std::vector<AdMetadata>& ads);
    // Maps the service's rewarded-video callbacks onto the placement.
    void RegisterRewarded(const AdMetadata& ad);
    // Maps the service's interstitial callbacks onto the placement.
    void RegisterInterstitial(const AdMetadata& ad);

    // The id of the placement shown last.
    const std::string& CurrentlyUsedAdId() const { return currentlyUsedAdId; }

private:
    // Unsubscribes from the service.
    struct Subscription
    {
        std::function<void()> cancel;
    };

    // Held weakly by the queued notices, which may run after the client has gone.
    std::shared_ptr<AdEvents> events = std::make_shared<AdEvents>();
    std::shared_ptr<AdsSettings> settings;
    std::string currentlyUsedAdId;
    std::unique_ptr<ReloadableInterstitial> interstitial;
    std::unique_ptr<AdReloader> interstitialAdReloader;
    std::vector<Subscription> subscriptions;
    // The service the handlers are subscribed to.
    std::shared_ptr<Engine::Sdk::MediationSdk> sdk = Engine::Sdk::MediationSdk::Shared();
};

} // namespace QOV::Ads
