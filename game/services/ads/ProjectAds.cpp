/*
 * Looks up a placement in the ad system's current settings, or gives null without settings.
 */
#include "game/services/ads/ProjectAds.h"

#include "game/services/ads/AdSystem.h"

namespace QOV::Ads
{

const AdMetadata* ProjectAds::main_rewarded()
{
    const auto& settings = AdSystem::Settings();
    return settings != nullptr ? (*settings)["main_rewarded"] : nullptr;
}

} // namespace QOV::Ads
