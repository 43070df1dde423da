#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Presentation::Battle
{

// The rewarded-ad calls of the battle's end windows. The composition connects them to the ad
// service at start-up; until then no ad can be shown: the queries answer false and nothing is shown.
struct RewardedAds
{
    // Whether an ad could be shown now.
    static inline std::function<bool()> canShow = [] { return false; };
    // Shows an ad for a reward type; false when refused. The callback runs once on reward.
    static inline std::function<bool(const std::string&, std::function<void()>)> tryShow =
        [](const std::string&, std::function<void()>) { return false; };
    // Raised when a shown ad has closed.
    static Engine::Event<>& ClosedEvent()
    {
        static Engine::Event<> event;
        return event;
    }
    // Raised when an ad failed to show.
    static Engine::Event<>& ShowFailureEvent()
    {
        static Engine::Event<> event;
        return event;
    }
};

} // namespace Presentation::Battle
