#include "game/services/ads/AdEvents.h"

#include "engine/core/Waits.h"
#include "game/foundation/MainThreadRunner.h"

namespace QOV::Ads
{

namespace
{
// Started by the main-thread queue's drain: waits for the next frame, then raises. The client's events
// are held weakly, so a client destroyed in between raises nothing.
Engine::Task<> RaiseOnNextFrame(std::weak_ptr<AdEvents> events, AdEvent AdEvents::*which,
                                AdMetadata placement, Engine::CancellationToken token)
{
    co_await Engine::NextFrame(token);
    if (auto alive = events.lock())
    {
        ((*alive).*which).Raise(placement);
    }
}
} // namespace

void AdEvents::RaiseLater(const std::shared_ptr<AdEvents>& events, AdEvent AdEvents::*which,
                          AdMetadata placement)
{
    std::weak_ptr<AdEvents> weak = events;
    MainThreadRunner::Enqueue(RoutineRunner::Routine(
        [weak, which, placement = std::move(placement)](Engine::CancellationToken token)
        { return RaiseOnNextFrame(weak, which, placement, std::move(token)); }));
}

} // namespace QOV::Ads
