// Wrappers for ad networks that this app does not connect.
//
// `CrazyGamesAdWrapper` stands for a web games portal's ads, which need the MV_CRAZY_ADS build;
// that build is not part of this app, so the wrapper only reports that it is switched off: its
// Init logs "Need added define MV_CRAZY_ADS" and it never has an ad.
//
// `VexaAdWrapper` keeps the settings of another network whose adapter was never written. It must
// not be put into the facade's list. Should it be put there all the same, every operation but
// Init logs an error line naming itself and reports nothing available, instead of ending the app.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Platform.h"
#include "services/ads/AdsService.h"

namespace morvik {

class CrazyGamesAdWrapper : public AdWrapper {
    ENGINE_COMPONENT(CrazyGamesAdWrapper)

    void Init() override;
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardAvailable() override { return false; }
    void ShowReward(engine::Action<> /*callbackComplete*/,
                    engine::Action<> /*callbackFail*/) override {}
    bool IsBannerAvailable() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float GetBannerHeight() override { return 0; }
    void CheckAvailableAd() override {}
};

class VexaAdWrapper : public AdWrapper {
    ENGINE_COMPONENT(VexaAdWrapper)

    std::string _iosGameId;      // designer-set
    std::string _androidGameId;  // designer-set
    bool _testMode = false;      // designer-set

    void Init() override {}
    bool IsInterstitialAvailable() override;
    void ShowInterstitial() override;
    bool IsRewardAvailable() override;
    void ShowReward(engine::Action<> callbackComplete, engine::Action<> callbackFail) override;
    bool IsBannerAvailable() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() override;
    void CheckAvailableAd() override;

private:
    // The id of the running platform: the iOS one on iOS, the Android one elsewhere.
    const std::string& _gameId() const {
        return engine::CurrentPlatform() == engine::RuntimePlatform::IPhonePlayer ? _iosGameId
                                                                                  : _androidGameId;
    }
    void NotImplemented(std::string_view operation) const;
};

}  // namespace morvik
