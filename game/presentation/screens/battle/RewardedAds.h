#pragma once

#include <functional>
#include <string>

namespace Presentation::Battle
{

// The rewarded-ad calls of the battle's end windows. Until the ad service arrives no ad can be
// shown: the queries answer false and nothing is shown.
struct RewardedAds
{
    // Whether an ad could be shown now.
    static inline std::function<bool()> canShow = [] { return false; };
    // Shows an ad for a reward type; false when refused. The callback runs once on reward.
    static inline std::function<bool(const std::string&, std::function<void()>)> tryShow =
        [](const std::string&, std::function<void()>) { return false; };
};

} // namespace Presentation::Battle
