// The fake ad network, for tests and demos: it behaves like a real network without one.
//
// Its settings say how often a load brings an ad (fill rate), how long a load takes (real
// seconds, so game time scale does not matter) and what a shown ad does: the player watches it
// to the end (a rewarded ad then pays), closes it early (no reward), or the ad fails to show.
// A shown full-screen ad is an overlay with a close button that stays until the player closes
// it (`CloseFullScreenAd` is what the button does); a shown banner is a strip at the bottom or
// the top of the screen.
//
// Load results and automatic closes are delivered by a small driver object that the network
// places among the surviving objects and that pumps it every frame; a load with no latency
// therefore completes on the next frame, as a real network's would. The fill draws come from
// the network's own random source, so the game's shared draws never depend on ads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {

class GameObject;

enum class FakeShowResult {
    Earned,   // watched to the end: a rewarded ad pays before it closes
    Skipped,  // closed early: no reward
    Fails,    // the show fails: Show returns false
};

struct FakeAdSettings {
    float FillRate = 1;               // chance in [0, 1] that a load brings an ad
    float LoadLatencySeconds = 0.5f;  // real seconds from a load to its result
    FakeShowResult ShowResult = FakeShowResult::Earned;
    float AutoCloseSeconds = 0;  // above 0: a full-screen ad closes itself (unattended demos)
    uint64_t Seed = 1;           // of the fill draws

    // "earned", "skipped" or "fails"; none for any other text.
    static std::optional<FakeShowResult> ShowResultFromName(std::string_view name);
};

class FakeAdNetwork : public AdNetwork {
public:
    static constexpr std::string_view NAME = "fake";
    // The error text of a load that the fill rate turned down.
    static constexpr std::string_view NO_FILL_TEXT = "No fill";

    explicit FakeAdNetwork(FakeAdSettings settings = {});
    ~FakeAdNetwork() override;
    FakeAdNetwork(const FakeAdNetwork&) = delete;
    FakeAdNetwork& operator=(const FakeAdNetwork&) = delete;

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

    const FakeAdSettings& Settings() const { return _settings; }
    // Applies to loads and shows started afterwards.
    void SetSettings(const FakeAdSettings& settings) { _settings = settings; }
    bool IsInitialized() const { return _initialized; }

    // What the player sees and does.
    bool IsShowingFullScreenAd() const { return _shown.has_value(); }
    // The unit identifier of the full-screen ad on screen; empty when none is.
    const std::string& ShownUnitId() const;
    // The overlay's close button: ends the shown ad, paying a rewarded one first when the show
    // result is Earned. Nothing when no ad is shown.
    void CloseFullScreenAd();
    // The unit identifiers of the banners on screen, in the order they were shown.
    std::vector<std::string> VisibleBanners() const;

    // What was asked of the network, for tests.
    struct Counts {
        int BannerLoads = 0;
        int InterstitialLoads = 0;
        int RewardedLoads = 0;
        int InterstitialShows = 0;
        int RewardedShows = 0;
    };
    const Counts& RequestCounts() const { return _counts; }

    // Delivers the load results and automatic closes that are due; the driver calls it every
    // frame, tests may call it too.
    void Pump();

private:
    class FakeBanner;
    class FakeInterstitial;
    class FakeRewarded;

    struct Shown {
        std::string unitId;
        Action<> onEarned;  // empty for an interstitial
        Action<> onClosed;
        bool rewarded = false;
        std::optional<double> autoCloseAt;
    };
    struct Pending {
        double due;
        std::function<void()> deliver;
    };

    // Runs `deliver` once the load latency has passed; decides the fill now.
    void Schedule(std::function<void(bool filled)> deliver);
    bool ShowFullScreen(std::string unitId, bool rewarded, Action<> onEarned, Action<> onClosed);
    void EnsureDriver();
    void BuildOverlay();
    // A strip for a shown banner; the caller keeps the handle.
    Handle<GameObject> BuildBannerStrip(AdPosition position, int height);
    static double Now();

    FakeAdSettings _settings;
    RequestConfiguration _configuration;
    Random _random;
    bool _initialized = false;
    std::vector<Pending> _pending;
    std::optional<Shown> _shown;
    std::vector<const FakeBanner*> _visibleBanners;
    Counts _counts;
    Handle<GameObject> _driver;
    Handle<GameObject> _overlay;
    // Lets callbacks held by scene objects notice that the network is gone.
    std::shared_ptr<FakeAdNetwork*> _self;
};

}  // namespace engine
