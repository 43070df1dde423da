#pragma once

namespace QOV::Ads
{

// The kinds of ad placements.
enum class AdType
{
    Interstitial = 0,
    Rewarded = 1,
};

// Whether a type is a video ad (the values below 2).
constexpr bool IsVideoAd(AdType type)
{
    return static_cast<int>(type) < 2 && static_cast<int>(type) >= 0;
}

} // namespace QOV::Ads
