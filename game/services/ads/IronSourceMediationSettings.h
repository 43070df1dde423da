#pragma once

#include "game/foundation/RecordFields.h"

#include <string>
#include <string_view>

namespace QOV::Ads
{

// The mediation service's settings, packaged as the resource "IronSourceMediationSettings".
struct IronSourceMediationSettings
{
    static constexpr std::string_view ResourcePath = "IronSourceMediationSettings";

    // The app key on Android phones.
    std::string AndroidAppKey;
    // The app key on iPhones.
    std::string IOSAppKey;
    RC_RECORD(IronSourceMediationSettings, AndroidAppKey, IOSAppKey)
};

} // namespace QOV::Ads
