/*
 * Derives connectivity from the route tables under proc and the interface states under sys, and
 * raises an event when the combined answer changes. The constructor takes a first reading as the
 * baseline before the watcher thread starts. After that, netlink messages, poll time-outs and a
 * resume all lead to CheckNow, which reads afresh and compares with lastBits. The destructor wakes
 * the watcher through an eventfd and joins it before closing that descriptor.
 */
#include "game/foundation/LinuxNetworkStateBroadcaster.h"

#include "engine/core/ApplicationEvents.h"

#include <fstream>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sstream>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace QOV::Networking
{

namespace
{
// Interfaces that carry a default route: from the IPv4 and IPv6 route tables.
std::vector<std::string> DefaultRouteInterfaces(const std::filesystem::path& root)
{
    // An interface with both an IPv4 and an IPv6 default route is listed twice; Read only sets
    // flags, so the repeat changes nothing.
    std::vector<std::string> interfaces;
    std::ifstream v4(root / "proc/net/route");
    std::string line;
    std::getline(v4, line); // header
    while (std::getline(v4, line))
    {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags;
        if (!(fields >> name >> destination >> gateway >> flags))
        {
            continue;
        }
        // The flags column is hexadecimal text: "0003" gives 3, whose bit 0x1 marks a route that
        // is up.
        unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
        if (destination == "00000000" && (flagBits & 0x1) != 0 && name != "lo")
        {
            interfaces.push_back(name);
        }
    }
    std::ifstream v6(root / "proc/net/ipv6_route");
    while (std::getline(v6, line))
    {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, name;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >>
              flags >> name))
        {
            continue;
        }
        unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
        if (destination == std::string(32, '0') && prefix == "00" && (flagBits & 0x1) != 0 && name != "lo" &&
            (flagBits & 0x200) == 0) // not a reject route
        {
            interfaces.push_back(name);
        }
    }
    return interfaces;
}

bool InterfaceIsUp(const std::filesystem::path& root, const std::string& name)
{
    std::ifstream state(root / "sys/class/net" / name / "operstate");
    std::string text;
    // An interface without a readable operstate, such as one removed since the route table was
    // read, counts as down.
    if (!(state >> text))
    {
        return false;
    }
    // Point-to-point and tunnel interfaces report "unknown" while they work.
    return text == "up" || text == "unknown";
}

bool IsMobileInterface(const std::string& name)
{
    for (const char* prefix : {"wwan", "rmnet", "ppp", "ccmni"})
    {
        // rfind from position 0 matches only at the start, so "ppp0" is mobile and "xppp0" is not.
        if (name.rfind(prefix, 0) == 0)
        {
            return true;
        }
    }
    return false;
}
} // namespace

LinuxNetworkStateBroadcaster::LinuxNetworkStateBroadcaster(std::filesystem::path root, bool watch)
    : root(std::move(root))
{
    lastBits = Read().Bits();
    if (!watch)
    {
        return;
    }
    pauseSubscription =
        Engine::ApplicationEvents::Paused().Subscribe([this](bool state) { OnApplicationPause(state); });
    // Must exist before the thread starts, because Watch copies the descriptor into its poll set
    // once.
    wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    watcher = std::thread([this] { Watch(); });
}

LinuxNetworkStateBroadcaster::~LinuxNetworkStateBroadcaster()
{
    Engine::ApplicationEvents::Paused().Unsubscribe(pauseSubscription);
    // Set before the write, so the watcher sees it as soon as the eventfd wakes its poll, which
    // with netlink has no time-out.
    stopping = true;
    if (wakeFd >= 0)
    {
        uint64_t one = 1;
        [[maybe_unused]] auto written = write(wakeFd, &one, sizeof one);
    }
    if (watcher.joinable())
    {
        watcher.join();
    }
    if (wakeFd >= 0)
    {
        close(wakeFd);
    }
}

LinuxNetworkStateBroadcaster::Snapshot LinuxNetworkStateBroadcaster::Read() const
{
    Snapshot snapshot;
    for (const auto& name : DefaultRouteInterfaces(root))
    {
        // A default route through a down interface does not count. With several routes both kinds
        // can be set at once.
        if (!InterfaceIsUp(root, name))
        {
            continue;
        }
        snapshot.connected = true;
        if (IsMobileInterface(name))
        {
            snapshot.mobile = true;
        }
        else
        {
            snapshot.wifi = true;
        }
    }
    return snapshot;
}

void LinuxNetworkStateBroadcaster::OnApplicationPause(bool state)
{
    // Cleared before CheckNow, which returns at once while the flag is set.
    paused = state;
    if (!state)
    {
        CheckNow();
    }
}

void LinuxNetworkStateBroadcaster::CheckNow()
{
    if (paused)
    {
        return;
    }
    Snapshot now = Read();
    int bits = now.Bits();
    // The exchange stores and compares in one step, so when the watcher and a resume read the same
    // new state only one of them raises. A move from Wi-Fi (1|2 = 3) to mobile (1|4 = 5) raises
    // true again although the connection never counted as lost.
    if (lastBits.exchange(bits) != bits)
    {
        stateChanged.Raise(now.connected);
    }
}

void LinuxNetworkStateBroadcaster::Watch()
{
    int sock = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (sock >= 0)
    {
        sockaddr_nl address{};
        address.nl_family = AF_NETLINK;
        address.nl_groups =
            RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
        if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        {
            close(sock);
            sock = -1;
        }
    }
    // When sock is -1 the second entry is left out by passing a count of 1 to poll.
    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {sock, POLLIN, 0}};
    char buffer[8192];
    while (!stopping)
    {
        // Without netlink the route table is read every 2 seconds instead.
        int ready = poll(fds, sock >= 0 ? 2 : 1, sock >= 0 ? -1 : 2000);
        if (stopping)
        {
            break;
        }
        if (ready > 0 && sock >= 0 && (fds[1].revents & POLLIN))
        {
            // Drain what has arrived; the content does not matter, the state is read afresh.
            while (recv(sock, buffer, sizeof buffer, MSG_DONTWAIT) > 0)
            {
            }
        }
        // Also reached after a time-out, which is how changes are noticed without netlink.
        CheckNow();
    }
    if (sock >= 0)
    {
        close(sock);
    }
}

} // namespace QOV::Networking
