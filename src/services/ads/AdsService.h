// The one facade through which the framework shows ads: interstitials between games, rewarded
// ads that pay the player, and a banner.
//
// The facade asks its ordered list of network wrappers (`AdWrapper`) in list order; the first
// that has the requested format ready serves it and the rest are not asked. When none has one,
// nothing happens and no callback is called: callers test `IsRewardAvailable` first and show
// their own "not ready" message. The facade itself never remembers a request.
//
// From `Init` on, an internet check runs every 5 seconds of game time on the frame driver: with
// no connection it logs "Error. Check internet connection!", otherwise it asks every wrapper to
// make sure each of its formats is loaded or loading. The frame driver must exist before `Init`
// (the start-up service creates it).
#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/BaseService.h"

namespace morvik {

// The adapter of one ad network.
class AdWrapper : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(AdWrapper)

    virtual void Init() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardAvailable() = 0;
    // `callbackComplete` once the player has earned the reward, `callbackFail` when the ad was
    // not shown or not finished; either may be empty.
    virtual void ShowReward(engine::Action<> callbackComplete, engine::Action<> callbackFail) = 0;
    virtual bool IsBannerAvailable() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual float GetBannerHeight() = 0;
    // Makes sure every ad format is loaded or loading.
    virtual void CheckAvailableAd() = 0;
    // Whether this build has the wrapper's network at all; one switched off at build time can
    // never serve an ad, however long the app waits.
    virtual bool HasNetwork() const { return true; }
};

class AdsService : public BaseService {
    ENGINE_COMPONENT(AdsService)

    static constexpr float INTERNET_CHECK_SECONDS = 5.0f;

    // The wrappers in priority order; designer-set.
    std::vector<engine::Handle<AdWrapper>> _wrappers;

    void Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete) override;

    bool IsInterstitialAvailable();
    void TryShowInterstitial();
    bool IsRewardAvailable();
    // Whether some wrapper's network is in this build, so that a rewarded ad may ever come;
    // without one, what only an ad pays for is not offered at all.
    bool HasAdNetwork();
    void ShowReward(engine::Action<> callbackComplete, engine::Action<> callbackFail);
    // Hides the current banner, then shows the first available one.
    void ShowBanner();
    void HideBanner();
    // The shown banner's height; 0 without one.
    float GetBannerHeight();
    bool BannerIsTop() const { return false; }

    // For listeners that refit the layout to the banner (every SafeArea listens from Init on);
    // the facade never raises it itself.
    engine::CallbackList<> OnRefreshBanner;

    void OnDestroy() override;

private:
    void CheckInternet();
    // The first live wrapper for which `test` holds, or nullptr.
    template <typename Test>
    AdWrapper* FirstWhere(Test&& test);

    engine::Handle<AdWrapper> _bannerAdWrapper;
};

}  // namespace morvik
