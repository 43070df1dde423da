/*
 * Checks how connectivity is derived from the Linux route table and interface state files. A
 * temporary directory stands in for the system root; tests rewrite its files and ask the
 * broadcaster again. Subscribers hear of a change at CheckNow or on resuming from a pause. The
 * last test uses the real system and the watcher thread.
 */
#include "game/foundation/NetworkState.h"

#include "engine/core/ApplicationEvents.h"
#include "game/foundation/LinuxNetworkStateBroadcaster.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using QOV::Networking::LinuxNetworkStateBroadcaster;
using QOV::Networking::NetworkState;

namespace
{
// A fake /proc and /sys with one interface and its default route.
class FakeSystem
{
public:
    // The process id keeps test processes running at the same time apart, and remove_all clears
    // what an earlier run may have left.
    FakeSystem() : root(std::filesystem::temp_directory_path() / ("rc_net_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "proc/net");
        Routes({});
    }
    ~FakeSystem() { std::filesystem::remove_all(root); }
    // The stream truncates the file, so calling this again for a name replaces its state.
    void Interface(const std::string& name, const std::string& state)
    {
        std::filesystem::create_directories(root / "sys/class/net" / name);
        std::ofstream(root / "sys/class/net" / name / "operstate") << state << "\n";
    }
    // Default routes through the named interfaces (IPv4 table).
    void Routes(const std::vector<std::string>& names)
    {
        std::ofstream out(root / "proc/net/route");
        out << "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";
        // The loopback row is present in every table, even with no names given, and must not count
        // as a connection.
        out << "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
        for (const auto& name : names)
        {
            out << name << "\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
            out << name << "\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n";
        }
    }
    std::filesystem::path root;
};
} // namespace

TEST(NetworkStateTest, AnswersFromTheDefaultRouteAndItsInterface)
{
    FakeSystem system;
    system.Interface("wlan0", "up");
    system.Interface("wwan0", "up");
    system.Interface("eth0", "down");
    LinuxNetworkStateBroadcaster source(system.root, false);
    EXPECT_FALSE(source.IsConnected());

    // The source already exists here, so the answers must follow the rewritten files without a
    // CheckNow.
    system.Routes({"eth0"}); // the route's interface is down
    EXPECT_FALSE(source.IsConnected());
    system.Routes({"wlan0"});
    EXPECT_TRUE(source.IsConnected());
    EXPECT_TRUE(source.IsConnectedWifi());
    EXPECT_FALSE(source.IsConnectedMobile());
    system.Routes({"wwan0"});
    EXPECT_TRUE(source.IsConnectedMobile());
    EXPECT_FALSE(source.IsConnectedWifi());
}

TEST(NetworkStateTest, RaisesOnEveryChangeButNotWhilePaused)
{
    FakeSystem system;
    system.Interface("wlan0", "up");
    system.Interface("wwan0", "up");
    LinuxNetworkStateBroadcaster source(system.root, false);
    source.CheckNow(); // no change, no subscriber: nothing happens

    std::vector<bool> seen;
    auto id = source.SubscribeStateChanged([&](bool connected) { seen.push_back(connected); });
    system.Routes({"wlan0"});
    source.CheckNow();
    // Nothing changed since the check before, so this one raises nothing.
    source.CheckNow();
    // The subscriber gets true a second time: moving from wlan0 to wwan0 changes the kind of
    // connection, though not whether there is one.
    system.Routes({"wwan0"}); // still connected, another kind
    source.CheckNow();
    source.OnApplicationPause(true);
    system.Routes({});
    source.CheckNow();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    // Resuming makes its own check, so the route lost during the pause is reported now, without a
    // CheckNow.
    source.OnApplicationPause(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));

    source.UnsubscribeStateChanged(id);
    system.Routes({"wlan0"});
    source.CheckNow();
    EXPECT_EQ(seen.size(), 3u);
}

TEST(NetworkStateTest, TheWatcherStartsFollowsPauseNoticesAndStops)
{
    auto source = std::make_shared<LinuxNetworkStateBroadcaster>();
    NetworkState::SetBroadcaster(source);
    bool connected = NetworkState::IsConnected();
    // The machine's real state is unknown, so the expected value comes from a direct read instead
    // of a constant.
    EXPECT_EQ(connected, source->Read().connected);
    Engine::ApplicationEvents::Paused().Raise(true);
    Engine::ApplicationEvents::Paused().Raise(false);
    // Unregister first, so that the reset below drops the last reference and the destructor runs
    // here.
    NetworkState::SetBroadcaster(nullptr);
    source.reset(); // joins the watcher thread
}
