#pragma once

#include "engine/core/Event.h"
#include "game/services/ads/AdMetadata.h"
#include "game/services/ads/AdsSettings.h"
#include "game/services/ads/TargetingData.h"

#include <functional>
#include <memory>
#include <string>

namespace QOV::Ads
{

// An ad notice: the placement concerned.
using AdEvent = Engine::Event<const AdMetadata&>;

// An ad network as the library sees it. Its events are raised on the main thread on a frame after the
// outcome was reported (AdEvents), never inside a show call.
class IAdClient
{
public:
    virtual ~IAdClient() = default;
    // An ad is on screen.
    virtual AdEvent& AdOpened() = 0;
    // An ad has gone.
    virtual AdEvent& AdClosed() = 0;
    // An ad could not be shown.
    virtual AdEvent& AdFailedToShow() = 0;
    // An ad earned its reward.
    virtual AdEvent& AdRewardEarned() = 0;
    // Starts the client; `onEnd` runs once it is ready.
    virtual void Initialize(std::shared_ptr<AdsSettings> adsSettings, const TargetingData& targetingData,
                            std::function<void()> onEnd) = 0;
    // Whether the placement's video ad can be shown now.
    virtual bool IsVideoAdAvailable(const std::string& id) = 0;
    // Shows the placement's video ad.
    virtual void ShowVideoAd(const std::string& id) = 0;
};

} // namespace QOV::Ads
