/*
 * Passes a placement's id to the client, which is fetched on each call because the ad system may
 * not have one yet; the type is checked before the client is asked.
 */
#include "game/services/ads/AdMetadataExtensions.h"

#include "game/services/ads/AdSystem.h"

namespace QOV::Ads
{

void AdMetadataExtensions::ShowAd(const AdMetadata& ad)
{
    IAdClient* client = AdSystem::Client();
    if (client != nullptr && IsVideoAd(ad.Type()))
    {
        client->ShowVideoAd(ad.Id());
    }
}

bool AdMetadataExtensions::IsAdAvailable(const AdMetadata& ad)
{
    IAdClient* client = AdSystem::Client();
    return client != nullptr && IsVideoAd(ad.Type()) && client->IsVideoAdAvailable(ad.Id());
}

} // namespace QOV::Ads
