/*
 * Turns text settings into an installed ad network and an internet mode. The resource route loads
 * and parses JSON, takes one member out of it and hands the result to the same function that
 * callers with ready settings use. That function translates and checks the names first and touches
 * shared state last, so a rejected name leaves the previous network and mode in place.
 */
#include "engine/ads/AdsSettings.h"

#include <memory>

#include "engine/ads/Ads.h"
#include "engine/ads/AdsFakeNetwork.h"
#include "engine/ads/AdsReachability.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

bool AdNetworkSetup::Apply(const AdNetworkSettings& settings) {
    auto internet = Reachability::ModeFromName(settings.Internet);
    if (!internet) {
        Log::ErrorFormat("Ads: unknown internet mode '{0}' (platform, off or on)",
                         settings.Internet);
        return false;
    }
    // Stays null for the "none" backend, which passes both branches below without an error;
    // SetNetwork then receives the null pointer.
    std::unique_ptr<AdNetwork> network;
    if (settings.Backend == FakeAdNetwork::NAME) {
        auto result = FakeAdSettings::ShowResultFromName(settings.ShowResult);
        if (!result) {
            Log::ErrorFormat("Ads: unknown show result '{0}' (earned, skipped or fails)",
                             settings.ShowResult);
            return false;
        }
        FakeAdSettings fake;
        fake.FillRate = settings.FillRate;
        fake.LoadLatencySeconds = settings.LoadLatencySeconds;
        fake.ShowResult = *result;
        fake.AutoCloseSeconds = settings.AutoCloseSeconds;
        fake.Seed = settings.Seed;
        network = std::make_unique<FakeAdNetwork>(fake);
    } else if (settings.Backend != NoAdNetwork::NAME) {
        Log::ErrorFormat("Ads: unknown ad network '{0}' (none or fake)", settings.Backend);
        return false;
    }
    Reachability::SetMode(*internet);
    MobileAds::SetNetwork(std::move(network));
    // The name is read back from the installed network, not from the settings, so the line shows
    // what is in effect.
    Log::InfoFormat("Ads: network '{0}', internet '{1}'", MobileAds::Network().Name(),
                    settings.Internet);
    return true;
}

bool AdNetworkSetup::ApplyFromResource(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::ErrorFormat("Ads: no configuration asset {0}", resourcePath);
        return false;
    }
    auto json = ParseJson(*text, resourcePath);
    if (!json) return false;
    if (!json->is_object() || !json->contains("Network")) {
        Log::ErrorFormat("Ads: {0} has no \"Network\" member", resourcePath);
        return false;
    }
    auto settings = FromJson<AdNetworkSettings>((*json)["Network"], resourcePath);
    return settings && Apply(*settings);
}

}  // namespace engine
