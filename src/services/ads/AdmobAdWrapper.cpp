/*
 * Serves one ad network to the ad facade and paces its interstitials. Init builds one wrapper per
 * format from the configuration; until then those pointers are null, which the other methods treat
 * as having no ad. CheckAvailableAd starts the loading, and a show goes on to the format's own
 * wrapper. One flag holds the pacing: InterstitialAvailableDelay clears it, and a delayed call on
 * the frame driver sets it again.
 */
#include "services/ads/AdmobAdWrapper.h"

#include "engine/core/Log.h"
#include "frame/SaveHelper.h"
#include "frame/Updater.h"

namespace morvik {

namespace {
// The asset's root; its "Network" member belongs to the engine's ad layer.
struct AdsConfigAsset {
    AdmobAdsConfig Admob;
    CERIA_JSON_MEMBERS(AdsConfigAsset, Admob)
};
}  // namespace

std::optional<AdmobAdsConfig> AdmobAdsConfig::FromResource(std::string_view resourcePath) {
    auto asset = SaveHelper::LoadJsonResource<AdsConfigAsset>(resourcePath);
    if (!asset) return std::nullopt;
    return std::move(asset->Admob);
}

void AdmobAdWrapper::Init() {
    if (!_config) {
        engine::Log::Error("AdmobAdWrapper.Init: _config is null; no ads from this network");
        return;
    }
    AdmobConfiguration::Init(_config->IsTest, _config->TestDevices);
    const AdmobIdsConfig& ids = _config->Android();
    // Building the wrappers loads nothing yet; the first ads are requested through
    // CheckAvailableAd. A second Init replaces all three, and their destructors release what the
    // old ones held.
    _bannerWrapper = std::make_unique<AdmobBannerWrapper>(
        ids.BannerId, _config->BannerPosition == BannerPosition::Top, _config->ShowBannerOnStart,
        [] {});
    _interstitialWrapper = std::make_unique<AdmobInterstitialWrapper>(ids.InterstitialId);
    _rewardWrapper = std::make_unique<AdmobRewardWrapper>(ids.RewardId);
    InterstitialAvailableDelay(static_cast<float>(_config->StartDelaySeconds));
}

void AdmobAdWrapper::InterstitialAvailableDelay(float delay) {
    _isInterstitialAvailable = false;
    engine::Log::InfoFormat("InterstitialAvailableDelay {0}     with delay = {1}",
                            _isInterstitialAvailable, delay);
    // Zero or a negative delay ends the wait at once and needs no Updater.
    if (delay <= 0) {
        _isInterstitialAvailable = true;
        return;
    }
    Updater* updater = Updater::Instance();
    if (!updater) {
        // Without the frame driver the wait could never end; showing no interstitial is the
        // side to err on.
        engine::Log::Error("AdmobAdWrapper: no Updater; interstitials stay paused");
        return;
    }
    auto endOfWait = engine::Action<>::Bind(this, &AdmobAdWrapper::EndInterstitialDelay);
    // Dropping the pending call first lets the newest wait win. With 60 seconds between ads, a
    // show at second 100 plans the end for 160; a restart at 130 must move it to 190, but the old
    // call would still end the wait at 160.
    updater->RemoveDelayedCall(endOfWait);
    updater->AddDelayedCall(delay, endOfWait, false);
}

// The pending call is bound to this component, so it must be removed before the component goes.
void AdmobAdWrapper::OnDestroy() {
    if (Updater* updater = Updater::Instance())
        updater->RemoveDelayedCall(
            engine::Action<>::Bind(this, &AdmobAdWrapper::EndInterstitialDelay));
}

bool AdmobAdWrapper::IsInterstitialAvailable() {
    return _isInterstitialAvailable && _interstitialWrapper && _interstitialWrapper->IsLoad();
}

void AdmobAdWrapper::ShowInterstitial() {
    if (!_interstitialWrapper) return;
    _interstitialWrapper->Show();
    // _config needs no null test here: Init creates the interstitial wrapper only after it has
    // found a configuration.
    InterstitialAvailableDelay(static_cast<float>(_config->DelayBetweenAdsSeconds));
}

bool AdmobAdWrapper::IsRewardAvailable() {
    return _rewardWrapper && _rewardWrapper->IsLoad();
}

void AdmobAdWrapper::ShowReward(engine::Action<> callbackComplete, engine::Action<> callbackFail) {
    if (!_rewardWrapper) {
        if (callbackFail) callbackFail();
        return;
    }
    _rewardWrapper->Show(std::move(callbackComplete), std::move(callbackFail));
    if (_config->RewardAdsIsRestartDelay)
        InterstitialAvailableDelay(static_cast<float>(_config->DelayBetweenAdsSeconds));
}

bool AdmobAdWrapper::IsBannerAvailable() {
    return _bannerWrapper && _bannerWrapper->IsLoad();
}

void AdmobAdWrapper::ShowBanner() {
    if (_bannerWrapper) _bannerWrapper->Show();
}

void AdmobAdWrapper::HideBanner() {
    if (_bannerWrapper) _bannerWrapper->Hide();
}

float AdmobAdWrapper::GetBannerHeight() {
    return _bannerWrapper ? _bannerWrapper->GetBannerHeight() : 0.0f;
}

// The pacing is not consulted, so an interstitial loads during a wait and can be ready when it
// ends. A failed load is simply tried again on the next call.
void AdmobAdWrapper::CheckAvailableAd() {
    if (_bannerWrapper && !_bannerWrapper->IsLoad()) _bannerWrapper->Request();
    if (_interstitialWrapper && !_interstitialWrapper->IsLoad()) _interstitialWrapper->Request();
    if (_rewardWrapper && !_rewardWrapper->IsLoad()) _rewardWrapper->Request();
}

bool AdmobAdWrapper::HasNetwork() const {
#ifdef MV_ADS
    return true;
#else
    return false;
#endif
}

}  // namespace morvik
