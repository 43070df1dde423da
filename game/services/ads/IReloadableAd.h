#pragma once

#include "engine/core/Event.h"

#include <string>

namespace QOV::Ads
{

// An ad that can be loaded again once it asks to be.
class IReloadableAd
{
public:
    virtual ~IReloadableAd() = default;
    // The ad's id.
    virtual std::string Id() const = 0;
    // Raised when the ad may be loaded again (on the main thread).
    virtual Engine::Event<>& CanBeReloaded() = 0;
    // Loads the ad.
    virtual void Load() = 0;
};

} // namespace QOV::Ads
