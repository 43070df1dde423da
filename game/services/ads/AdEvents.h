#pragma once

#include "game/services/ads/IAdClient.h"

#include <memory>

namespace QOV::Ads
{

// The four outcomes of a client's ads. A client reports an outcome from inside a show call or from
// the service's thread; either way the event is raised on the main thread, through the main-thread
// queue, on a frame after the report, so no caller of a show sees its outcome before the call returns.
struct AdEvents
{
    AdEvent opened;
    AdEvent closed;
    AdEvent failedToShow;
    AdEvent rewardEarned;

    // Queues the raising of one of the events with the placement; any thread. Nothing is raised once the
    // events are gone.
    static void RaiseLater(const std::shared_ptr<AdEvents>& events, AdEvent AdEvents::*which,
                           AdMetadata placement);
};

} // namespace QOV::Ads
