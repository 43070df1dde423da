#pragma once

#include "game/services/ads/AdMetadata.h"

namespace QOV::Ads
{

// The game's placements.
class ProjectAds
{
public:
    // The placement "main_rewarded" of the settings in use, or null.
    static const AdMetadata* main_rewarded();
};

} // namespace QOV::Ads
