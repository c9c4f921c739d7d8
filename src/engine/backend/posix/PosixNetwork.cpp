#include "engine/backend/posix/PosixNetwork.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine::posix {

namespace {

// Whether a route table lists a default route: in /proc/net/route the destination column
// (second) is 00000000; in /proc/net/ipv6_route the destination (first) is all zeros with
// prefix length 00 and the device (last) is not the loopback.
bool HasIpv4DefaultRoute() {
    std::ifstream table("/proc/net/route");
    std::string line;
    std::getline(table, line);  // column titles
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, destination;
        if (fields >> device >> destination && destination == "00000000" && device != "lo")
            return true;
    }
    return false;
}

bool HasIpv6DefaultRoute() {
    std::ifstream table("/proc/net/ipv6_route");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, device, field;
        if (!(fields >> destination >> prefix)) continue;
        while (fields >> field) device = field;
        if (destination == std::string(32, '0') && prefix == "00" && device != "lo") return true;
    }
    return false;
}

}  // namespace

NetworkReachability CurrentReachability() {
    return HasIpv4DefaultRoute() || HasIpv6DefaultRoute()
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}

}  // namespace engine::posix
