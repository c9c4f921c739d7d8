// The mobile-ads SDK layer: one table of operations (`AdNetwork`) with interchangeable networks
// chosen by name, and `MobileAds`, the app-wide entry point that holds the one in use (one per
// engine, EngineState.h: a new engine starts with "none").
//
// Networks:
// - "none", the default: initialising succeeds, and every load fails with the error text
//   "No ad network in this build", so every caller takes its no-ad path;
// - "fake" (AdsFakeNetwork.h): fill rate, load latency and the result of a show are settings;
//   a shown full-screen ad is an overlay that stays until the player closes it.
//
// Contracts every network keeps, which callers rely on:
// - Everything runs on the main thread; load results arrive through the callbacks given, either
//   at once or on a later frame, never on another thread.
// - A load callback receives an ad or an error, never both and never neither.
// - A full-screen ad shows at most once; `Show` returns false (and calls nothing) when the ad
//   cannot show. A shown rewarded ad calls `onEarned` at most once and always `onClosed` once
//   afterwards, when the player closes it.
// - A destroyed banner view raises no event any more; a destroyed full-screen ad cannot show.
//
// Whether the device can reach the internet is a platform question too; see AdsReachability.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

struct AdError {
    std::string Message;
};

enum class AdPosition { Bottom, Top };

// A banner's size in screen pixels.
struct AdSize {
    int Width = 0;
    int Height = 0;
};

// What a load asks the network for. The networks here need nothing beyond the unit identifier
// and the request configuration, so it carries nothing yet.
struct AdRequest {};

// Test ads and registered test devices, applied to every later request.
struct RequestConfiguration {
    bool TestMode = false;
    std::vector<std::string> TestDeviceIds;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    // Starts loading; the result comes through OnBannerAdLoaded or OnBannerAdLoadFailed. A load
    // while one is in progress is ignored.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Ends the view: no event is raised any more and it never shows again.
    virtual void Destroy() = 0;
    // The loaded banner's height; 0 while nothing is loaded.
    virtual float GetHeightInPixels() const = 0;

    CallbackList<> OnBannerAdLoaded;
    CallbackList<const AdError&> OnBannerAdLoadFailed;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool CanShowAd() const = 0;
    // Shows the ad; `onClosed` runs when the player closes it. False, calling nothing, when
    // the ad cannot show.
    virtual bool Show(Action<> onClosed) = 0;
    virtual void Destroy() = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual bool CanShowAd() const = 0;
    // Shows the ad; `onEarned` runs once the player has earned the reward, `onClosed` when the
    // player closes the ad (after `onEarned`, if that ran). False, calling nothing, when the ad
    // cannot show.
    virtual bool Show(Action<> onEarned, Action<> onClosed) = 0;
    virtual void Destroy() = 0;
};

using InterstitialAdRef = std::shared_ptr<InterstitialAd>;
using RewardedAdRef = std::shared_ptr<RewardedAd>;
// (ad, none) on success, (nullptr, error) on failure.
using InterstitialLoadCallback = Action<InterstitialAdRef, std::optional<AdError>>;
using RewardedLoadCallback = Action<RewardedAdRef, std::optional<AdError>>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual std::string_view Name() const = 0;
    // Prepares the network; `onComplete` runs once it is ready (at once or on a later frame).
    virtual void Initialize(Action<> onComplete) = 0;
    virtual void SetRequestConfiguration(RequestConfiguration configuration) = 0;
    virtual const RequestConfiguration& GetRequestConfiguration() const = 0;
    // The anchored adaptive banner for a screen `screenWidth` pixels wide: the full width, and
    // an eighth of it as height, kept between 50 and 150 pixels.
    virtual AdSize AdaptiveBannerSize(int screenWidth) const;
    virtual std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitial(std::string unitId, const AdRequest& request,
                                  InterstitialLoadCallback onLoaded) = 0;
    virtual void LoadRewarded(std::string unitId, const AdRequest& request,
                              RewardedLoadCallback onLoaded) = 0;
};

// The network of a build without one: see the header paragraph.
class NoAdNetwork : public AdNetwork {
public:
    static constexpr std::string_view NAME = "none";
    static constexpr std::string_view ERROR_TEXT = "No ad network in this build";

    std::string_view Name() const override { return NAME; }
    void Initialize(Action<> onComplete) override;
    void SetRequestConfiguration(RequestConfiguration configuration) override {
        _configuration = std::move(configuration);
    }
    const RequestConfiguration& GetRequestConfiguration() const override { return _configuration; }
    std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitial(std::string unitId, const AdRequest& request,
                          InterstitialLoadCallback onLoaded) override;
    void LoadRewarded(std::string unitId, const AdRequest& request,
                      RewardedLoadCallback onLoaded) override;

private:
    RequestConfiguration _configuration;
};

class MobileAds {
public:
    // The network in use: the one this engine chose, else the platform record's
    // (core/PlatformServices.h), else "none".
    static AdNetwork& Network();
    // Chooses this engine's network; nullptr goes back to the platform's.
    static void SetNetwork(std::unique_ptr<AdNetwork> network);

    // Shorthands for the network in use.
    static void Initialize(Action<> onComplete) { Network().Initialize(std::move(onComplete)); }
    static void SetRequestConfiguration(RequestConfiguration configuration) {
        Network().SetRequestConfiguration(std::move(configuration));
    }
};

}  // namespace engine
