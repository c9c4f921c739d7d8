// The one interstitial ad a mini-game scene loads through the mobile ads SDK at its first frame
// and shows at most once, at the end of a game. The three controllers log the same lines, so the
// load and the show are written once here; each controller keeps the ad in its own field.
#pragma once

#include <functional>
#include <string>

#include "engine/ads/Ads.h"

namespace minigames {

// Destroys the ad still held in `held` and loads a new one for `unitId`. When the SDK brings an
// ad, `keep` receives it (it is not called on a failure, which is an error line).
void LoadInterstitial(engine::InterstitialAdRef& held, const std::string& unitId,
                      std::function<void(engine::InterstitialAdRef)> keep);
// Shows `ad` when there is one and the SDK says it can be shown; otherwise an error line.
void ShowInterstitial(const engine::InterstitialAdRef& ad);

}  // namespace minigames
