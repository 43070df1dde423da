#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace QOV::Networking
{

// A source of connectivity answers and change notices.
class INetworkStateBroadcaster
{
public:
    virtual ~INetworkStateBroadcaster() = default;
    // Subscribes to the change notice (connected or not); returns the id to unsubscribe with.
    virtual Engine::SubscriptionId SubscribeStateChanged(std::function<void(bool)> handler) = 0;
    // Unsubscribes; unknown ids are ignored.
    virtual void UnsubscribeStateChanged(Engine::SubscriptionId id) = 0;
    // Whether any connection exists.
    virtual bool IsConnected() = 0;
    // Whether a local-area (wireless or wired) connection exists.
    virtual bool IsConnectedWifi() = 0;
    // Whether a mobile data connection exists.
    virtual bool IsConnectedMobile() = 0;
};

} // namespace QOV::Networking
