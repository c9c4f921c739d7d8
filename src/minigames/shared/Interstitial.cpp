/*
 * Works in two separate steps: the load releases the old ad and answers later through a callback,
 * and the show acts on whatever ad the caller has stored by then.
 */
#include "minigames/shared/Interstitial.h"

#include "engine/core/Log.h"

namespace minigames {

void LoadInterstitial(engine::InterstitialAdRef& held, const std::string& unitId,
                      std::function<void(engine::InterstitialAdRef)> keep) {
    if (held) held->Destroy();
    // From here until `keep` stores a new ad the caller holds none, so a show in between ends in
    // the error line of ShowInterstitial.
    held.reset();
    engine::Log::Info("Loading the interstitial ad.");
    engine::MobileAds::Network().LoadInterstitial(
        unitId, engine::AdRequest{},
        [keep = std::move(keep)](engine::InterstitialAdRef ad, std::optional<engine::AdError> error) {
            // An ad that comes together with an error counts as a failure too.
            if (!ad || error) {
                engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                   (error ? error->Message : std::string()));
                return;
            }
            // The SDK layer has no response record; the network that answered is what it knows.
            engine::Log::Info("Interstitial ad loaded with response : " +
                              std::string(engine::MobileAds::Network().Name()));
            keep(std::move(ad));
        });
}

void ShowInterstitial(const engine::InterstitialAdRef& ad) {
    if (ad && ad->CanShowAd()) {
        engine::Log::Info("Showing interstitial ad.");
        ad->Show([] {});
    } else {
        engine::Log::Error("Interstitial ad is not ready yet.");
    }
}

}  // namespace minigames
