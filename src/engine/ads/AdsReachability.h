// Whether the device can reach the internet, as the platform reports it, with a setting that
// forces the answer (off to try the no-network paths, on for the fake ad network on a machine
// without a connection). The setting belongs to the engine (EngineState.h) and starts as
// "platform".
//
// The platform's answer comes from the platform record's probe (core/PlatformServices.h;
// backend/posix reads the kernel's route tables); without one the device counts as not reachable.
// It is asked afresh every time; callers ask every few seconds at most.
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
