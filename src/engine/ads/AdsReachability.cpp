/*
 * Picks the answer in two steps: a forced mode decides at once, and otherwise the installed probe
 * is called, with no probe counting as not reachable. The mode is looked up in the current
 * engine's state on each call, while the probe is a single static shared by the whole process.
 */
#include "engine/ads/AdsReachability.h"

#include "engine/core/EngineState.h"

namespace engine {

namespace {

// The current engine's mode (EngineState.h).
struct ModeSetting {
    InternetMode mode = InternetMode::Platform;
};

InternetMode& CurrentMode() {
    return EngineState::Current().Get<ModeSetting>().mode;
}

// The static is built on first use, so a probe can be installed even while other globals are still
// being initialised.
Reachability::Probe& PlatformProbe() {
    static Reachability::Probe probe;
    return probe;
}

}  // namespace

NetworkReachability Reachability::Current() {
    switch (CurrentMode()) {
        case InternetMode::ForcedOff:
            return NetworkReachability::NotReachable;
        case InternetMode::ForcedOn:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        case InternetMode::Platform:
            break;
    }
    const Probe& probe = PlatformProbe();
    return probe ? probe() : NetworkReachability::NotReachable;
}

InternetMode Reachability::Mode() {
    return CurrentMode();
}

void Reachability::SetMode(InternetMode mode) {
    CurrentMode() = mode;
}

void Reachability::SetPlatformProbe(Probe probe) {
    PlatformProbe() = std::move(probe);
}

std::optional<InternetMode> Reachability::ModeFromName(std::string_view name) {
    if (name == "platform") return InternetMode::Platform;
    if (name == "off") return InternetMode::ForcedOff;
    if (name == "on") return InternetMode::ForcedOn;
    return std::nullopt;
}

}  // namespace engine
