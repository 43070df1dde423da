#pragma once

#include "game/foundation/JsonRemoteSettings.h"
#include "game/services/ads/AdMetadata.h"

#include <string>
#include <string_view>
#include <vector>

namespace QOV::Ads
{

// The ads library's settings: which client runs and the placements ("Project/QOV/Ads").
class AdsSettings : public JsonRemoteSettingsOf<AdsSettings>
{
public:
    static constexpr std::string_view TypeName = "AdsSettings";

    // The id of the client to run.
    std::string AdClientId = "Mock";
    // The placements.
    std::vector<AdMetadata> Ads;

    // The first placement with the id, or null.
    const AdMetadata* operator[](std::string_view id) const;
    // Copies the first placement with the id into `placement`; false when there is none.
    bool TryGet(std::string_view id, AdMetadata& placement) const;

    RC_RECORD(AdsSettings, remoteJsonUrl, AdClientId, Ads)
};

} // namespace QOV::Ads
