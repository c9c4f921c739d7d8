// The wrapper for the mobile-ads SDK and its pacing of interstitials.
//
// Pacing: no interstitial before `StartDelaySeconds` have passed since the wrapper started, none
// within `DelayBetweenAdsSeconds` after the previous one, and, with `RewardAdsIsRestartDelay`,
// every rewarded ad shown restarts that full wait. The most recent wait always wins; a request
// while a wait runs shows nothing and is not remembered. Waits count game time on the frame
// driver.
//
// The per-format wrappers talk to the SDK layer (engine/ads/Ads.h) only in builds with MV_ADS. In
// builds without it they are inert: nothing is ever loaded, the banner's height is 0, showing,
// hiding and requesting do nothing, and creating the banner wrapper logs
// "Added Scripting Define Symbol 'MV_ADS' for enabled Admob.". With MV_ADS they load ads for
// their unit identifiers, report `IsLoad` truthfully, reload after every show, place the banner
// at the top or the bottom and show it as soon as it loads when asked to at start; a rewarded
// show calls exactly one of its two callbacks, once.
//
// Ad-unit identifiers, delays and flags come from the ads configuration asset
// (assets/config/ads.json, member "Admob").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/io/Json.h"
#include "engine/core/Platform.h"
#include "services/ads/AdsService.h"

#ifdef MV_ADS
#include "engine/ads/Ads.h"
#endif

namespace morvik {

// The ad-unit identifiers of one platform.
struct AdmobIdsConfig {
    std::string AppId;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardId;

    CERIA_JSON_MEMBERS(AdmobIdsConfig, AppId, BannerId, InterstitialId, RewardId)
};

enum class BannerPosition : int32_t { Bottom = 0, Top = 1 };

class AdmobAdsConfig {
public:
    // The "Admob" member of the packaged ads configuration asset; none (error line) when the
    // asset is missing or damaged.
    static std::optional<AdmobAdsConfig> FromResource(std::string_view resourcePath);

    const AdmobIdsConfig& IOS() const { return _ios; }
    const AdmobIdsConfig& Android() const { return _android; }
    // The set of the running platform: iOS has its own, every other platform (Android, and the
    // desktop builds that stand in for it) uses the Android set.
    const AdmobIdsConfig& Ids() const {
        return engine::CurrentPlatform() == engine::RuntimePlatform::IPhonePlayer ? _ios : _android;
    }

    AdmobIdsConfig _ios;
    AdmobIdsConfig _android;
    bool ShowBannerOnStart = false;
    enum BannerPosition BannerPosition = morvik::BannerPosition::Bottom;
    int32_t StartDelaySeconds = 0;
    int32_t DelayBetweenAdsSeconds = 0;
    bool RewardAdsIsRestartDelay = false;
    bool IsTest = false;
    std::vector<std::string> TestDevices;

    CERIA_JSON_MEMBERS(AdmobAdsConfig, _ios, _android, ShowBannerOnStart, BannerPosition,
                       StartDelaySeconds, DelayBetweenAdsSeconds, RewardAdsIsRestartDelay, IsTest,
                       TestDevices)
};

class AdmobConfiguration {
public:
    // Registers test mode and the test devices, then initialises the SDK.
    static void Init(bool isTest, const std::vector<std::string>& testDevices);
};

class AdmobBannerWrapper {
public:
    AdmobBannerWrapper(std::string id, bool isTop, bool showInStart,
                       engine::Action<> onInitComplete);
    ~AdmobBannerWrapper();
    AdmobBannerWrapper(const AdmobBannerWrapper&) = delete;
    AdmobBannerWrapper& operator=(const AdmobBannerWrapper&) = delete;

    bool IsLoad() const;
    void Show();
    void Hide();
    float GetBannerHeight() const;
    void Request();

#ifdef MV_ADS
private:
    void OnLoaded();
    void OnLoadFailed(const engine::AdError& error);
    void ReportInitComplete();

    std::string _id;
    bool _isTop;
    bool _wantShown;  // starts as showInStart; follows Show and Hide
    engine::Action<> _onInitComplete;
    std::unique_ptr<engine::BannerView> _view;
    bool _isLoading = false;
    bool _isLoaded = false;
    std::string _lastError;
#endif
};

class AdmobInterstitialWrapper {
public:
    explicit AdmobInterstitialWrapper(std::string id);
    ~AdmobInterstitialWrapper();
    AdmobInterstitialWrapper(const AdmobInterstitialWrapper&) = delete;
    AdmobInterstitialWrapper& operator=(const AdmobInterstitialWrapper&) = delete;

    bool IsLoad() const;
    void Show();
    void Request();

#ifdef MV_ADS
private:
    std::string _id;
    engine::InterstitialAdRef _ad;
    bool _isLoading = false;
    std::string _lastError;
    // Lets the network's late callbacks notice that this wrapper is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
#endif
};

class AdmobRewardWrapper {
public:
    explicit AdmobRewardWrapper(std::string id);
    ~AdmobRewardWrapper();
    AdmobRewardWrapper(const AdmobRewardWrapper&) = delete;
    AdmobRewardWrapper& operator=(const AdmobRewardWrapper&) = delete;

    bool IsLoad() const;
    // `callbackComplete` when the player has earned the reward, otherwise `callbackFail` (also
    // when nothing is loaded or the show fails); exactly one of them, once.
    void Show(engine::Action<> callbackComplete, engine::Action<> callbackFail);
    void Request();

#ifdef MV_ADS
private:
    std::string _id;
    engine::RewardedAdRef _ad;
    bool _isLoading = false;
    std::string _lastError;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
#endif
};

class AdmobAdWrapper : public AdWrapper {
    ENGINE_COMPONENT(AdmobAdWrapper)

    AdmobAdWrapper() = default;
    // A copy has the configuration only; its formats are created by its own Init.
    AdmobAdWrapper(const AdmobAdWrapper& other) : AdWrapper(other), _config(other._config) {}

    std::shared_ptr<const AdmobAdsConfig> _config;  // designer-set

    void Init() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial() override;
    bool IsRewardAvailable() override;
    void ShowReward(engine::Action<> callbackComplete, engine::Action<> callbackFail) override;
    bool IsBannerAvailable() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() override;
    void CheckAvailableAd() override;
    bool HasNetwork() const override;

    // Whether the pacing allows an interstitial now (the wait is over), loaded or not.
    bool IsInterstitialDelayOver() const { return _isInterstitialAvailable; }

    void OnDestroy() override;

private:
    void InterstitialAvailableDelay(float delay);
    void EndInterstitialDelay() { _isInterstitialAvailable = true; }

    std::unique_ptr<AdmobBannerWrapper> _bannerWrapper;
    std::unique_ptr<AdmobInterstitialWrapper> _interstitialWrapper;
    std::unique_ptr<AdmobRewardWrapper> _rewardWrapper;
    bool _isInterstitialAvailable = false;
};

}  // namespace morvik
