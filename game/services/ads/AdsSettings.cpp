/*
 * Finds placements by a linear search in list order, so the first of duplicate ids wins. The
 * returned pointer refers into Ads; TryGet copies instead.
 */
#include "game/services/ads/AdsSettings.h"

namespace QOV::Ads
{

const AdMetadata* AdsSettings::operator[](std::string_view id) const
{
    for (const auto& ad : Ads)
    {
        if (ad.Id() == id)
        {
            return &ad;
        }
    }
    return nullptr;
}

bool AdsSettings::TryGet(std::string_view id, AdMetadata& placement) const
{
    if (const AdMetadata* found = (*this)[id])
    {
        placement = *found;
        return true;
    }
    return false;
}

} // namespace QOV::Ads
