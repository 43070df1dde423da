#include "game/foundation/NetworkState.h"

#include "engine/core/ApplicationEvents.h"
#include "game/foundation/LinuxNetworkStateBroadcaster.h"

namespace QOV::Networking
{

namespace
{
std::shared_ptr<INetworkStateBroadcaster>& Slot()
{
    // The pause notice the watcher subscribes to is made first, so that it outlives the watcher at
    // exit (statics are destroyed in reverse order).
    static const bool noticeFirst = (Engine::ApplicationEvents::Paused(), true);
    (void)noticeFirst;
    static std::shared_ptr<INetworkStateBroadcaster> broadcaster;
    return broadcaster;
}
} // namespace

INetworkStateBroadcaster& NetworkState::Broadcaster()
{
    auto& broadcaster = Slot();
    if (!broadcaster)
    {
        broadcaster = std::make_shared<LinuxNetworkStateBroadcaster>();
    }
    return *broadcaster;
}

void NetworkState::SetBroadcaster(std::shared_ptr<INetworkStateBroadcaster> broadcaster)
{
    Slot() = std::move(broadcaster);
}

} // namespace QOV::Networking
