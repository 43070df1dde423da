#pragma once

#include "game/foundation/INetworkStateBroadcaster.h"

#include <memory>

namespace QOV::Networking
{

// Connectivity queries and the change notice, forwarded to the installed source (the Linux watcher
// unless another was installed).
class NetworkState
{
public:
    static bool IsConnected() { return Broadcaster().IsConnected(); }
    static bool IsConnectedWifi() { return Broadcaster().IsConnectedWifi(); }
    static bool IsConnectedMobile() { return Broadcaster().IsConnectedMobile(); }
    // Subscribes to the change notice, raised on the watcher's thread; returns the id to unsubscribe with.
    static Engine::SubscriptionId SubscribeStateChanged(std::function<void(bool)> handler)
    {
        return Broadcaster().SubscribeStateChanged(std::move(handler));
    }
    static void UnsubscribeStateChanged(Engine::SubscriptionId id)
    {
        Broadcaster().UnsubscribeStateChanged(id);
    }

    // The installed source, created on first use.
    static INetworkStateBroadcaster& Broadcaster();
    // Installs another source (null: the default one again on next use).
    static void SetBroadcaster(std::shared_ptr<INetworkStateBroadcaster> broadcaster);
};

} // namespace QOV::Networking
