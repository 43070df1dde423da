#pragma once

#include "engine/core/Event.h"
#include "engine/sdk/ads/MediationSdk.h"
#include "game/services/ads/IReloadableAd.h"

#include <memory>

namespace QOV::Ads
{

// The mediation service's interstitial as a reloadable ad: a close or a failure asks to load again.
class ReloadableInterstitial final : public IReloadableAd
{
public:
    // Watches the service's interstitial callbacks.
    ReloadableInterstitial();
    ~ReloadableInterstitial() override;
    ReloadableInterstitial(const ReloadableInterstitial&) = delete;
    ReloadableInterstitial& operator=(const ReloadableInterstitial&) = delete;

    std::string Id() const override { return "IS Interstitial"; }
    Engine::Event<>& CanBeReloaded() override { return *canBeReloaded; }
    void Load() override;

private:
    static void Ask(std::shared_ptr<Engine::Event<>> event);

    // Shared with the queued notices, which may run after this object has gone.
    std::shared_ptr<Engine::Event<>> canBeReloaded = std::make_shared<Engine::Event<>>();
    std::shared_ptr<Engine::Sdk::MediationSdk> sdk = Engine::Sdk::MediationSdk::Shared();
    Engine::SubscriptionId closedId = 0;
    Engine::SubscriptionId showFailedId = 0;
    Engine::SubscriptionId loadFailedId = 0;
};

} // namespace QOV::Ads
