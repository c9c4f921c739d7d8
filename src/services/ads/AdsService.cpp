/*
 * Passes each ad request to the first wrapper in the list able to serve it, and keeps the wrappers
 * supplied through a check that plans its own next run. The availability tests and the shows share
 * one search, so both follow the list's order. Between calls only the wrapper whose banner was
 * last shown is remembered, for hiding it and for its height.
 */
#include "services/ads/AdsService.h"

#include "engine/ads/AdsReachability.h"
#include "engine/core/Log.h"
#include "frame/InjectService.h"
#include "frame/SafeArea.h"
#include "frame/Updater.h"

namespace morvik {

template <typename Test>
AdWrapper* AdsService::FirstWhere(Test&& test) {
    for (auto& handle : _wrappers) {
        AdWrapper* wrapper = handle.Get();
        // A handle whose wrapper is gone or was never set yields null and is skipped, so gaps in
        // the list do no harm.
        if (wrapper && test(*wrapper)) return wrapper;
    }
    return nullptr;
}

void AdsService::Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete) {
    InjectService::Bind<AdsService>(this);
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    SafeArea::SetBannerSource(this, &OnRefreshBanner);
    for (auto& handle : _wrappers)
        if (AdWrapper* wrapper = handle.Get()) wrapper->Init();
    // Runs after the wrappers' Init, because they can request ads only for formats they have
    // already created. This first check is immediate; the next follows 5 seconds later.
    CheckInternet();
    InitComplete(true);
}

void AdsService::CheckInternet() {
    // The next run is planned before the connection is tested. Planned after it, the early return
    // when offline would end the checks for good.
    if (Updater* updater = Updater::Instance()) {
        updater->AddDelayedCall(INTERNET_CHECK_SECONDS,
                                engine::Action<>::Bind(this, &AdsService::CheckInternet), false);
    } else {
        engine::Log::Error("AdsService: no Updater; the internet check does not repeat");
    }
    if (!engine::Reachability::IsReachable()) {
        engine::Log::Error("Error. Check internet connection!");
        return;
    }
    for (auto& handle : _wrappers)
        if (AdWrapper* wrapper = handle.Get()) wrapper->CheckAvailableAd();
}

void AdsService::OnDestroy() {
    // The repeating check holds this service; it must not outlive it.
    if (Updater* updater = Updater::Instance())
        updater->RemoveDelayedCall(engine::Action<>::Bind(this, &AdsService::CheckInternet));
}

bool AdsService::IsInterstitialAvailable() {
    return FirstWhere([](AdWrapper& w) { return w.IsInterstitialAvailable(); }) != nullptr;
}

void AdsService::TryShowInterstitial() {
    if (AdWrapper* w = FirstWhere([](AdWrapper& w) { return w.IsInterstitialAvailable(); }))
        w->ShowInterstitial();
}

bool AdsService::IsRewardAvailable() {
    return FirstWhere([](AdWrapper& w) { return w.IsRewardAvailable(); }) != nullptr;
}

bool AdsService::HasAdNetwork() {
    return FirstWhere([](AdWrapper& w) { return w.HasNetwork(); }) != nullptr;
}

void AdsService::ShowReward(engine::Action<> callbackComplete, engine::Action<> callbackFail) {
    if (AdWrapper* w = FirstWhere([](AdWrapper& w) { return w.IsRewardAvailable(); }))
        w->ShowReward(std::move(callbackComplete), std::move(callbackFail));
}

void AdsService::ShowBanner() {
    // The first available wrapper may differ from the one showing now, so the old banner is hidden
    // first; otherwise two could be up. If none is available, no banner remains.
    HideBanner();
    if (AdWrapper* w = FirstWhere([](AdWrapper& w) { return w.IsBannerAvailable(); })) {
        _bannerAdWrapper = w;
        w->ShowBanner();
    }
}

void AdsService::HideBanner() {
    if (AdWrapper* current = _bannerAdWrapper.Get()) current->HideBanner();
    _bannerAdWrapper.Reset();
}

float AdsService::GetBannerHeight() {
    AdWrapper* current = _bannerAdWrapper.Get();
    return current ? current->GetBannerHeight() : 0.0f;
}

}  // namespace morvik
