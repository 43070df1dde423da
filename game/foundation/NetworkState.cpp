#include "game/foundation/NetworkState.h"

#include "game/foundation/LinuxNetworkStateBroadcaster.h"

namespace QOV::Networking
{

namespace
{
std::shared_ptr<INetworkStateBroadcaster>& Slot()
{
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
