#pragma once

#include "game/services/ads/AdMetadata.h"

namespace QOV::Ads
{

// Showing and querying a placement through the ad system's client.
class AdMetadataExtensions
{
public:
    // Shows a video placement; nothing for other types or without a client.
    static void ShowAd(const AdMetadata& ad);
    // Whether a video placement can be shown; false for other types or without a client.
    static bool IsAdAvailable(const AdMetadata& ad);
};

} // namespace QOV::Ads
