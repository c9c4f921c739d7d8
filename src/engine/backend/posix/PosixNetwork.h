// The network state of a Linux system as the engine's reachability probe: reachable when the
// kernel has a default route (IPv4 or IPv6) through a device other than the loopback. It is a
// cheap read of /proc/net/route and /proc/net/ipv6_route, so it is asked afresh every time.
#pragma once

#include "engine/ads/AdsReachability.h"

namespace engine::posix {

NetworkReachability CurrentReachability();

}  // namespace engine::posix
