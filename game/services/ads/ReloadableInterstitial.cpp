#include "game/services/ads/ReloadableInterstitial.h"

#include "engine/sdk/ads/MediationSdk.h"
#include "game/foundation/MainThreadRunner.h"

namespace QOV::Ads
{

ReloadableInterstitial::ReloadableInterstitial()
{
    // The handlers hold the event, not this object, as the service may be calling one of them
    // while this object goes.
    closedId = sdk->InterstitialClosedEvent.Subscribe([event = canBeReloaded] { Ask(event); });
    showFailedId = sdk->InterstitialShowFailedEvent.Subscribe(
        [event = canBeReloaded](const Engine::Sdk::MediationError&) { Ask(event); });
    loadFailedId = sdk->InterstitialLoadFailedEvent.Subscribe(
        [event = canBeReloaded](const Engine::Sdk::MediationError&) { Ask(event); });
}

ReloadableInterstitial::~ReloadableInterstitial()
{
    sdk->InterstitialClosedEvent.Unsubscribe(closedId);
    sdk->InterstitialShowFailedEvent.Unsubscribe(showFailedId);
    sdk->InterstitialLoadFailedEvent.Unsubscribe(loadFailedId);
}

void ReloadableInterstitial::Load()
{
    sdk->LoadInterstitial();
}

void ReloadableInterstitial::Ask(std::shared_ptr<Engine::Event<>> event)
{
    // The service calls on its own thread; the reloader and its countdown live on the main thread.
    MainThreadRunner::Enqueue([event = std::move(event)] { event->Raise(); });
}

} // namespace QOV::Ads
