/*
 * Implements two wrappers that never have an ad. One logs a single error at Init and is silent
 * afterwards; the other logs an error on each operation except Init. Both answer every
 * availability test with false, so the facade's search moves on to the next wrapper in its list.
 */
#include "services/ads/OtherAdWrappers.h"

#include "engine/core/Log.h"

namespace morvik {

void CrazyGamesAdWrapper::Init() {
    engine::Log::Error("Need added define MV_CRAZY_ADS");
}

// Callers pass their own method name as text, so renaming a method means changing its string too.
void VexaAdWrapper::NotImplemented(std::string_view operation) const {
    engine::Log::ErrorFormat("VexaAdWrapper.{0}: not implemented (game id '{1}')", operation,
                             _gameId());
}

bool VexaAdWrapper::IsInterstitialAvailable() {
    NotImplemented("IsInterstitialAvailable");
    return false;
}

void VexaAdWrapper::ShowInterstitial() {
    NotImplemented("ShowInterstitial");
}

bool VexaAdWrapper::IsRewardAvailable() {
    NotImplemented("IsRewardAvailable");
    return false;
}

// No ad was shown, which is what the fail callback reports to its caller.
void VexaAdWrapper::ShowReward(engine::Action<> /*callbackComplete*/,
                               engine::Action<> callbackFail) {
    NotImplemented("ShowReward");
    if (callbackFail) callbackFail();
}

bool VexaAdWrapper::IsBannerAvailable() {
    NotImplemented("IsBannerAvailable");
    return false;
}

void VexaAdWrapper::ShowBanner() {
    NotImplemented("ShowBanner");
}

void VexaAdWrapper::HideBanner() {
    NotImplemented("HideBanner");
}

float VexaAdWrapper::GetBannerHeight() {
    NotImplemented("GetBannerHeight");
    return 0;
}

// If listed, this is called on every check that finds a connection: at one per 5 seconds, 12 error
// lines a minute.
void VexaAdWrapper::CheckAvailableAd() {
    NotImplemented("CheckAvailableAd");
}

}  // namespace morvik
