// Whether the device can reach the internet, as the platform reports it, with a setting that
// forces the answer (off to try the no-network paths, on for the fake ad network on a machine
// without a connection). The setting belongs to the engine (EngineState.h) and starts as
// "platform".
//
// The platform's answer on Linux desktops: reachable when the kernel has a default route (IPv4
// or IPv6). It is a cheap file read, so it is asked afresh every time; callers ask every few
// seconds at most.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

enum class InternetMode {
    Platform,   // the platform's answer
    ForcedOff,  // always NotReachable
    ForcedOn,   // always ReachableViaLocalAreaNetwork
};

class Reachability {
public:
    static NetworkReachability Current();
    static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }

    static InternetMode Mode();
    static void SetMode(InternetMode mode);
    // "platform", "off" or "on"; none for any other text.
    static std::optional<InternetMode> ModeFromName(std::string_view name);
};

}  // namespace engine
