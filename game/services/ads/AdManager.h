#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/sdk/ads/MediationSdk.h"
#include "game/services/ads/AdMetadata.h"
#include "game/services/ads/AdsSettings.h"
#include "game/services/ads/TargetingData.h"
#include "game/state/core/MonoManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace External
{

// The game's door to the ads: starts the ad system during start-up with the player's age flags,
// shows the one rewarded placement for every kind of reward and hands the reward to the caller,
// tells listeners when an ad closed or failed, and reports each impression to analytics.
class AdManager : public State::MonoManager<AdManager>
{
public:
    static constexpr std::string_view MainRewardedAdId = "main_rewarded";
    static constexpr std::string_view SettingsResourcePath = "AdsSettings.settings";

    // Whether a rewarded ad could be shown now.
    bool CanShowRewardedAd() const;
    // Shows the rewarded ad; false when refused. `successCallback` runs once if the ad rewards.
    bool TryShowRewardedAd(const std::string& rewardType, std::function<void()> successCallback);
    // Raised when a rewarded ad has closed.
    static Engine::Event<>& RewardedCloseEvent();
    // Raised when a rewarded ad failed to show.
    static Engine::Event<>& RewardedShowFailureEvent();
    // Whether the ad system runs and the manager listens to its client.
    bool Initialized() const { return initialized; }
    // Reports one impression to the analytics service (the mediation service's thread).
    static void ImpressionReady(const std::shared_ptr<const Engine::Sdk::MediationImpression>& impression);

    // The player's flags for the ad system: the privacy manager's age, and under the age of consent
    // while that age is below the privacy settings' age of consent (so also while none is stored).
    static QOV::Ads::TargetingData Targeting();
    // Starts the ads (the start-up's Link); exposed for tests.
    Engine::Task<> InitAds(Engine::CancellationToken token);

protected:
    void Init() override {}
    void Link() override;
    void OnDestroy() override;

private:
    void OnAdRewardEarned(const QOV::Ads::AdMetadata& ad);
    void OnAdFailedToShow(const QOV::Ads::AdMetadata& ad);
    void OnAdClosed(const QOV::Ads::AdMetadata& ad);
    void OnAdOpened(const QOV::Ads::AdMetadata& ad);
    Engine::Task<> ClearCooldown(Engine::CancellationToken token);
    const QOV::Ads::AdMetadata* MainRewarded() const;
    void Unsubscribe();

    std::shared_ptr<QOV::Ads::AdsSettings> settings;
    bool initialized = false;
    std::function<void()> rewardedCallback;
    bool rewardedCooldown = false;
    std::shared_ptr<Engine::Sdk::MediationSdk> impressionSource;
    Engine::SubscriptionId closedId = 0, openedId = 0, failedId = 0, rewardedId = 0, impressionId = 0;
};

} // namespace External
