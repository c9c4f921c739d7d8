// Which ad network the app uses and how the internet check answers, as settings: the "Network"
// member of the ads configuration asset (assets/config/ads.json), for example
//     "Network": {"Backend": "fake", "Internet": "on", "FillRate": 0.8,
//                 "LoadLatencySeconds": 0.5, "ShowResult": "earned"}
// Missing members keep their defaults (no network, the platform's internet answer). An unknown
// backend, internet mode or show result is an error line and nothing is changed, so a typo
// never silently switches ads on or off.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace engine {

struct AdNetworkSettings {
    std::string Backend = "none";       // "none" or "fake"
    std::string Internet = "platform";  // "platform", "off" or "on"
    // The fake network's settings (AdsFakeNetwork.h).
    float FillRate = 1;
    float LoadLatencySeconds = 0.5f;
    std::string ShowResult = "earned";  // "earned", "skipped" or "fails"
    float AutoCloseSeconds = 0;
    uint64_t Seed = 1;

    CERIA_JSON_MEMBERS(AdNetworkSettings, Backend, Internet, FillRate, LoadLatencySeconds,
                       ShowResult, AutoCloseSeconds, Seed)
};

class AdNetworkSetup {
public:
    // Installs the named network and sets the internet mode; false (error line, nothing
    // changed) for an unknown name.
    static bool Apply(const AdNetworkSettings& settings);
    // Reads the "Network" member of the packaged JSON asset at `resourcePath` and applies it;
    // false with an error line when the asset is missing or damaged.
    static bool ApplyFromResource(std::string_view resourcePath);
};

}  // namespace engine
