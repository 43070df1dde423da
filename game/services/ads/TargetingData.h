#pragma once

#include <optional>

namespace QOV::Ads
{

// The player's legal flags handed to a client at initialisation.
struct TargetingData
{
    // Whether the player is younger than the age of consent; absent when unknown.
    std::optional<bool> IsUnderAgeOfConsent;
    // Whether ads are to be treated as directed to children; absent when unknown.
    std::optional<bool> TagForChildDirectedTreatment;
    // The player's age in years (0 when unknown).
    int UserAge = 0;
};

} // namespace QOV::Ads
