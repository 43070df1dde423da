#pragma once

#include "game/services/ads/IronSourceMediationSettings.h"
#include "game/services/ads/TargetingData.h"

#include <optional>
#include <string>
#include <string_view>

namespace QOV::Ads
{

// Starts the mediation service and hands it the player's legal flags.
class IronSourceSDKInitializer
{
public:
    static constexpr std::string_view CCPAKey = "do_not_sell";
    static constexpr std::string_view ChildDirectedTreatmentKey = "is_child_directed";

    // Passes pause notices on, sets the legal flags and starts the service with the platform's app
    // key; throws std::runtime_error when the service's settings are missing or do not read.
    static void Initialize(const TargetingData& targeting);
    // Sends the flags that have a value.
    static void SetLegalFlags(const TargetingData& targeting);
    // The under-age flag: consent and the metadata "do_not_sell" and "AdMob_TFUA".
    static void SetTagForUnderAgeOfConsent(std::optional<bool> underAge);
    // The child-directed flag: the metadata "is_child_directed" and "AdMob_TFCD".
    static void SetTagForChildDirectedTreatmentAdMob(std::optional<bool> childDirected);
    // The app key of the platform the game runs on; none on desktops.
    static std::optional<std::string> GetAppId(const IronSourceMediationSettings& settings);
    // Stops passing pause notices on (tests).
    static void ResetForTests();
};

} // namespace QOV::Ads
