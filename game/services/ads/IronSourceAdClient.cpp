/*
 * Translates the mediation service's callbacks into the client's events and passes show requests
 * the other way. Initialize comes first: it registers the listeners, starts the service and sets
 * up the interstitial's reloading. Each callback then goes through Relay to AdEvents::RaiseLater,
 * which moves it to the main thread. Queries and shows look the placement up in the settings and
 * ask the service by ad type.
 */
#include "game/services/ads/IronSourceAdClient.h"

#include "engine/sdk/ads/MediationSdk.h"
#include "game/foundation/MainThreadRunner.h"
#include "game/services/ads/IronSourceSDKInitializer.h"

namespace QOV::Ads
{

namespace
{
using Engine::Sdk::MediationError;
using Engine::Sdk::MediationPlacement;

// Queues the raising of a client event for the main thread, with the registered placement.
auto Relay(const std::shared_ptr<AdEvents>& events, AdEvent AdEvents::*which, AdMetadata placement)
{
    // Ignores the service's own arguments, so one relay fits events of different signatures; the
    // placement reported is the one captured at registration.
    return [events = std::weak_ptr<AdEvents>(events), which, placement = std::move(placement)](auto&&...)
    {
        if (auto alive = events.lock())
        {
            AdEvents::RaiseLater(alive, which, placement);
        }
    };
}

// Subscribes a handler to a service event and returns how to take it back.
template <class... Args, class Handler>
std::function<void()> Watch(std::shared_ptr<Engine::Sdk::MediationSdk> sdk, Engine::Event<Args...>& event,
                            Handler handler)
{
    // The event is held by reference, so the returned function also holds the service, which keeps
    // that reference valid until the subscription is cancelled.
    Engine::SubscriptionId id = event.Subscribe(std::move(handler));
    return [sdk = std::move(sdk), &event, id] { event.Unsubscribe(id); };
}
} // namespace

IronSourceAdClient::IronSourceAdClient() = default;

IronSourceAdClient::~IronSourceAdClient()
{
    for (auto& subscription : subscriptions)
    {
        subscription.cancel();
    }
}

void IronSourceAdClient::Initialize(std::shared_ptr<AdsSettings> adsSettings,
                                    const TargetingData& targetingData, std::function<void()> onEnd)
{
    settings = std::move(adsSettings);
    if (settings != nullptr)
    {
        // Subscribed before the service starts, so that no callback raised during its start is
        // missed.
        RegisterListeners(settings->Ads);
    }
    IronSourceSDKInitializer::Initialize(targetingData);
    // Made before the reloader, which keeps a reference to it.
    interstitial = std::make_unique<ReloadableInterstitial>();
    interstitialAdReloader = std::make_unique<AdReloader>(*interstitial, std::chrono::seconds(3));
    // The first load is asked for directly; the reloader acts only after the ad has asked to be
    // loaded again.
    sdk->LoadInterstitial();
    if (onEnd)
    {
        // Runs before Initialize returns, and not at all if starting the service throws.
        onEnd();
    }
}

void IronSourceAdClient::RegisterListeners(const std::vector<AdMetadata>& ads)
{
    for (const auto& ad : ads)
    {
        if (ad.Type() == AdType::Rewarded)
        {
            RegisterRewarded(ad);
        }
        else
        {
            RegisterInterstitial(ad);
        }
    }
}

// Adds four subscriptions for each placement, so two rewarded placements make eight, and one close
// from the service is relayed once for each of them.
void IronSourceAdClient::RegisterRewarded(const AdMetadata& ad)
{
    subscriptions.push_back({Watch(sdk, sdk->RewardedVideoOpenedEvent, Relay(events, &AdEvents::opened, ad))});
    subscriptions.push_back({Watch(sdk, sdk->RewardedVideoClosedEvent, Relay(events, &AdEvents::closed, ad))});
    subscriptions.push_back(
        {Watch(sdk, sdk->RewardedVideoRewardedEvent, Relay(events, &AdEvents::rewardEarned, ad))});
    subscriptions.push_back(
        {Watch(sdk, sdk->RewardedVideoShowFailedEvent, Relay(events, &AdEvents::failedToShow, ad))});
}

// Three subscriptions only: an interstitial earns no reward.
void IronSourceAdClient::RegisterInterstitial(const AdMetadata& ad)
{
    subscriptions.push_back({Watch(sdk, sdk->InterstitialOpenedEvent, Relay(events, &AdEvents::opened, ad))});
    subscriptions.push_back({Watch(sdk, sdk->InterstitialClosedEvent, Relay(events, &AdEvents::closed, ad))});
    subscriptions.push_back(
        {Watch(sdk, sdk->InterstitialShowFailedEvent, Relay(events, &AdEvents::failedToShow, ad))});
}

bool IronSourceAdClient::IsVideoAdAvailable(const std::string& id)
{
    const AdMetadata* ad = settings != nullptr ? (*settings)[id] : nullptr;
    if (ad == nullptr)
    {
        return false;
    }
    switch (ad->Type())
    {
    case AdType::Rewarded:
        // The service is asked about the ad type, not the id, so all rewarded placements get the
        // same answer.
        return sdk->IsRewardedVideoAvailable();
    case AdType::Interstitial:
        return sdk->IsInterstitialReady();
    }
    // Reached only by a type value outside the two enumerators.
    return false;
}

void IronSourceAdClient::ShowVideoAd(const std::string& id)
{
    const AdMetadata* ad = settings != nullptr ? (*settings)[id] : nullptr;
    if (ad == nullptr)
    {
        return;
    }
    // Asked again here because readiness can change after the caller's own check.
    if (ad->Type() == AdType::Rewarded && sdk->IsRewardedVideoAvailable())
    {
        // Recorded before the show, so the id is already current if the service calls back from
        // inside it.
        currentlyUsedAdId = id;
        sdk->ShowRewardedVideo(id);
    }
    else if (ad->Type() == AdType::Interstitial && sdk->IsInterstitialReady())
    {
        currentlyUsedAdId = id;
        sdk->ShowInterstitial(id);
    }
}

} // namespace QOV::Ads
