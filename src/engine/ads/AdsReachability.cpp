#include "engine/ads/AdsReachability.h"

#include "engine/core/EngineState.h"
#include "engine/core/PlatformServices.h"

namespace engine {

namespace {

// The current engine's mode (EngineState.h).
struct ModeSetting {
    InternetMode mode = InternetMode::Platform;
};

InternetMode& CurrentMode() {
    return EngineState::Current().Get<ModeSetting>().mode;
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
    const auto& probe = Platform::Installed().reachability;
    return probe ? probe() : NetworkReachability::NotReachable;
}

InternetMode Reachability::Mode() {
    return CurrentMode();
}

void Reachability::SetMode(InternetMode mode) {
    CurrentMode() = mode;
}

std::optional<InternetMode> Reachability::ModeFromName(std::string_view name) {
    if (name == "platform") return InternetMode::Platform;
    if (name == "off") return InternetMode::ForcedOff;
    if (name == "on") return InternetMode::ForcedOn;
    return std::nullopt;
}

}  // namespace engine
