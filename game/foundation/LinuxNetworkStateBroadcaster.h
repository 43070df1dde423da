#pragma once

#include "game/foundation/INetworkStateBroadcaster.h"

#include <atomic>
#include <filesystem>
#include <thread>

namespace QOV::Networking
{

// The connectivity source on Linux. Connected means a default route (IPv4 or IPv6) through an
// interface that is up; the kind comes from the route's interface: mobile for wwan, rmnet, ppp and
// ccmni interfaces, local area (Wi-Fi's answer) for every other one. A thread of its own watches the
// kernel's link, address and route changes (netlink; every 2 s from /proc when netlink is not
// available) and raises StateChanged, on that thread, with the connected state whenever the state
// changes. While the application is paused no notice is raised; on resume a change that happened
// meanwhile is raised once.
class LinuxNetworkStateBroadcaster : public INetworkStateBroadcaster
{
public:
    // Watches the system (`root` "/" ); `watch` false starts no thread (tests call CheckNow).
    explicit LinuxNetworkStateBroadcaster(std::filesystem::path root = "/", bool watch = true);
    ~LinuxNetworkStateBroadcaster() override;

    Engine::SubscriptionId SubscribeStateChanged(std::function<void(bool)> handler) override
    {
        return stateChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeStateChanged(Engine::SubscriptionId id) override { stateChanged.Unsubscribe(id); }
    bool IsConnected() override { return Read().connected; }
    bool IsConnectedWifi() override { return Read().wifi; }
    bool IsConnectedMobile() override { return Read().mobile; }

    // The application's pause notice: paused (true) or resumed (false).
    void OnApplicationPause(bool paused);
    // Reads the state now and raises the notice when it changed (what the watcher does on each event).
    void CheckNow();

    // One reading of the system.
    struct Snapshot
    {
        bool connected = false;
        bool wifi = false;
        bool mobile = false;
        int Bits() const { return (connected ? 1 : 0) | (wifi ? 2 : 0) | (mobile ? 4 : 0); }
    };
    Snapshot Read() const;

private:
    void Watch();

    std::filesystem::path root;
    Engine::Event<bool> stateChanged;
    std::atomic<int> lastBits{-1};
    std::atomic<bool> paused{false};
    std::atomic<bool> stopping{false};
    int wakeFd = -1;
    std::thread watcher;
    Engine::SubscriptionId pauseSubscription = 0;
};

// The source that answers from reachability and never notifies a change.
class StandaloneNetworkStateBroadcaster : public INetworkStateBroadcaster
{
public:
    Engine::SubscriptionId SubscribeStateChanged(std::function<void(bool)> handler) override
    {
        return stateChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeStateChanged(Engine::SubscriptionId id) override { stateChanged.Unsubscribe(id); }
    bool IsConnected() override { return reader.Read().connected; }
    bool IsConnectedWifi() override { return reader.Read().wifi; }
    bool IsConnectedMobile() override { return reader.Read().mobile; }

private:
    Engine::Event<bool> stateChanged;
    LinuxNetworkStateBroadcaster reader{"/", false};
};

} // namespace QOV::Networking
