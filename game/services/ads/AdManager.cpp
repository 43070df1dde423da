/*
 * Carries the ads from start-up to the reward. Link starts InitAds, which loads the settings,
 * waits for the ad system and subscribes to the client's events and the service's impressions.
 * TryShowRewardedAd parks the caller's callback; the outcome comes back through the client's
 * events on a later frame, where a reward runs the callback, a failure drops it and a close leaves
 * it waiting. Unsubscribe has to run before the manager goes, because the client's handlers hold a
 * bare pointer to it.
 */
#include "game/services/ads/AdManager.h"

#include "engine/core/Waits.h"
#include "engine/io/Resources.h"
#include "engine/sdk/analytics/AnalyticsService.h"
#include "engine/ui/Widget.h"
#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/services/ads/AdMetadataExtensions.h"
#include "game/services/ads/AdSystem.h"
#include "game/services/ads/MockAdClient.h"
#include "game/services/ads/MockAdView.h"
#include "game/services/privacy/PrivacyManager.h"

namespace External
{

using QOV::Ads::AdMetadata;
using QOV::Ads::AdSystem;

Engine::Event<>& AdManager::RewardedCloseEvent()
{
    // Built on first use and shared by the whole process, so a listener can subscribe before a
    // manager exists and stays subscribed after one is destroyed.
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& AdManager::RewardedShowFailureEvent()
{
    static Engine::Event<> event;
    return event;
}

void AdManager::Link()
{
    // Start-up does not wait for the ads.
    InitAds(DestroyToken()).Forget();
}

QOV::Ads::TargetingData AdManager::Targeting()
{
    QOV::Ads::TargetingData targeting;
    if (auto* privacy = Privacy::PrivacyManager::Instance())
    {
        targeting.UserAge = privacy->UserAge();
        // The limit itself is not under age: with an age of consent of 16, a player of 15 is
        // flagged and one of 16 is not.
        targeting.IsUnderAgeOfConsent = targeting.UserAge < privacy->AgeOfConsent();
    }
    else
    {
        // Nothing known of the player: treated as under the age of consent.
        targeting.IsUnderAgeOfConsent = true;
    }
    return targeting;
}

Engine::Task<> AdManager::InitAds(Engine::CancellationToken token)
{
    // Running the rest again after a completed start would subscribe the handlers a second time
    // and overwrite the ids needed to remove the first ones.
    if (initialized)
    {
        co_return;
    }
    if (!Engine::Resources::Exists(SettingsResourcePath))
    {
        // The game runs without ads.
        co_return;
    }
    settings = QOV::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<QOV::Ads::AdsSettings>();
    QOV::Ads::TargetingData targeting = Targeting();
    co_await AdSystem::InitializeRoutine(settings, targeting, token);
    QOV::Ads::IAdClient* client = AdSystem::Client();
    // No client was made, for instance because none has the id in the settings; the manager stays
    // uninitialised.
    if (client == nullptr)
    {
        co_return;
    }
    closedId = client->AdClosed().Subscribe([this](const AdMetadata& ad) { OnAdClosed(ad); });
    openedId = client->AdOpened().Subscribe([this](const AdMetadata& ad) { OnAdOpened(ad); });
    failedId = client->AdFailedToShow().Subscribe([this](const AdMetadata& ad) { OnAdFailedToShow(ad); });
    rewardedId = client->AdRewardEarned().Subscribe([this](const AdMetadata& ad) { OnAdRewardEarned(ad); });
    // Kept so that Unsubscribe reaches the same service object that issued the id.
    impressionSource = Engine::Sdk::MediationSdk::Shared();
    // A static handler: it runs on the service's thread and touches no state of the manager.
    impressionId = impressionSource->ImpressionDataReadyEvent.Subscribe(&AdManager::ImpressionReady);
    // Set last, so that true means all five ids are valid.
    initialized = true;
}

void AdManager::OnDestroy()
{
    Unsubscribe();
    MonoManager::OnDestroy();
}

void AdManager::Unsubscribe()
{
    if (QOV::Ads::IAdClient* client = AdSystem::Client(); client != nullptr && initialized)
    {
        client->AdClosed().Unsubscribe(closedId);
        client->AdOpened().Unsubscribe(openedId);
        client->AdFailedToShow().Unsubscribe(failedId);
        client->AdRewardEarned().Unsubscribe(rewardedId);
        impressionSource->ImpressionDataReadyEvent.Unsubscribe(impressionId);
    }
    // Makes a second call harmless: the ids are not used again once this is false.
    initialized = false;
    impressionSource.reset();
}

// Points into the settings' list, so it holds only while that list is unchanged; null before the
// settings are loaded or when they lack the placement.
const AdMetadata* AdManager::MainRewarded() const
{
    return settings != nullptr ? (*settings)[MainRewardedAdId] : nullptr;
}

bool AdManager::CanShowRewardedAd() const
{
    const AdMetadata* ad = MainRewarded();
    return ad != nullptr && QOV::Ads::AdMetadataExtensions::IsAdAvailable(*ad) && !rewardedCooldown;
}

bool AdManager::TryShowRewardedAd(const std::string&, std::function<void()> successCallback)
{
    const AdMetadata* ad = MainRewarded();
    // A refusal leaves everything as it was: the new callback is dropped unrun, and one parked by
    // an earlier show keeps waiting.
    if (rewardedCooldown || ad == nullptr || !QOV::Ads::AdMetadataExtensions::IsAdAvailable(*ad))
    {
        return false;
    }
    rewardedCallback = std::move(successCallback);
    // Set before the show, so a quick second request is refused: after a show at 0.0 s, a request
    // at 0.4 s fails, while one at 1.2 s goes on to the availability check.
    rewardedCooldown = true;
    ClearCooldown(DestroyToken()).Forget();
    // A copy: the show may raise events whose handlers change the settings' list.
    const AdMetadata placement = *ad;
    QOV::Ads::AdMetadataExtensions::ShowAd(placement);
    const auto& inUse = AdSystem::Settings();
    // Looked up only after ShowAd, since the mock opens its view inside that call; it may also
    // simulate a failure and open none, hence the null checks.
    if (inUse != nullptr && inUse->AdClientId == QOV::Ads::MockAdClient::AdClientId)
    {
        if (QOV::Ads::MockAdView* view = QOV::Ads::MockAdView::Current())
        {
            if (Engine::UI::Widget* root = view->Root(); root != nullptr && root->Canvas() != nullptr)
            {
                root->Canvas()->sortingOrder = 999999;
            }
        }
    }
    // Means the request was passed on, not that an ad was seen; the outcome arrives by event.
    return true;
}

// Runs apart from the ad's outcome: the cooldown ends after the delay even if the ad is still
// open.
Engine::Task<> AdManager::ClearCooldown(Engine::CancellationToken token)
{
    co_await Engine::Delay(1.0, token);
    rewardedCooldown = false;
}

void AdManager::OnAdRewardEarned(const AdMetadata&)
{
    // Taken out first: the callback may ask for the next ad.
    auto callback = std::exchange(rewardedCallback, nullptr);
    // Empty when the reward was already paid, so a second report for the same show pays nothing.
    if (callback)
    {
        callback();
    }
}

void AdManager::OnAdFailedToShow(const AdMetadata&)
{
    // Cleared before the listeners are told, so that a callback parked by one of them is not wiped
    // here.
    rewardedCallback = nullptr;
    RewardedShowFailureEvent().Raise();
}

void AdManager::OnAdClosed(const AdMetadata&)
{
    // The callback stays: a reward reported after the close still pays.
    RewardedCloseEvent().Raise();
}

void AdManager::OnAdOpened(const AdMetadata&)
{
}

void AdManager::ImpressionReady(const std::shared_ptr<const Engine::Sdk::MediationImpression>& impression)
{
    if (impression == nullptr)
    {
        return;
    }
    // An impression without revenue is still logged, with a value of 0.0.
    Engine::Sdk::AnalyticsService::Instance().LogEvent("custom_ad_impression",
                                                       {{"ad_platform", std::string("ironSource")},
                                                        {"ad_source", impression->adNetwork},
                                                        {"ad_unit_name", impression->instanceName},
                                                        {"ad_format", impression->adUnit},
                                                        {"currency", std::string("USD")},
                                                        {"value", impression->revenue.value_or(0.0)}});
}

} // namespace External
