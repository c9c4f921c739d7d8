#include "engine/ads/Ads.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/PlatformServices.h"

namespace engine {

AdSize AdNetwork::AdaptiveBannerSize(int screenWidth) const {
    int width = std::max(screenWidth, 0);
    // A width of 1080 gives 135; 320 gives 40, raised to 50; 1280 gives 160, lowered to 150.
    return {width, std::clamp(width / 8, 50, 150)};
}

namespace {

AdError NoNetworkError() {
    return AdError{std::string(NoAdNetwork::ERROR_TEXT)};
}

// A banner view whose every load fails.
class NoBannerView : public BannerView {
public:
    void LoadAd(const AdRequest& /*request*/) override {
        // The failure is raised inside LoadAd itself, so a listener has to be added before the
        // call to hear it.
        if (!_destroyed) OnBannerAdLoadFailed.Invoke(NoNetworkError());
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override { _destroyed = true; }
    float GetHeightInPixels() const override { return 0; }

private:
    bool _destroyed = false;
};

}  // namespace

void NoAdNetwork::Initialize(Action<> onComplete) {
    if (onComplete) onComplete();
}

std::unique_ptr<BannerView> NoAdNetwork::CreateBannerView(std::string /*unitId*/, AdSize /*size*/,
                                                          AdPosition /*position*/) {
    return std::make_unique<NoBannerView>();
}

void NoAdNetwork::LoadInterstitial(std::string /*unitId*/, const AdRequest& /*request*/,
                                   InterstitialLoadCallback onLoaded) {
    // Runs before LoadInterstitial returns, so a caller must have its own state ready first.
    if (onLoaded) onLoaded(nullptr, NoNetworkError());
}

void NoAdNetwork::LoadRewarded(std::string /*unitId*/, const AdRequest& /*request*/,
                               RewardedLoadCallback onLoaded) {
    if (onLoaded) onLoaded(nullptr, NoNetworkError());
}

namespace {
// The network the current engine chose, and its own "none" (it keeps the engine's request
// configuration), both in the engine's state (EngineState.h).
struct EngineNetworks {
    std::unique_ptr<AdNetwork> chosen;
    NoAdNetwork none;
};
}  // namespace

AdNetwork& MobileAds::Network() {
    EngineNetworks& networks = EngineState::Current().Get<EngineNetworks>();
    if (networks.chosen) return *networks.chosen;
    if (AdNetwork* platform = Platform::Installed().adNetwork) return *platform;
    return networks.none;
}

void MobileAds::SetNetwork(std::unique_ptr<AdNetwork> network) {
    EngineState::Current().Get<EngineNetworks>().chosen = std::move(network);
}

}  // namespace engine
