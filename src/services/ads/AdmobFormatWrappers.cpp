// The per-format wrappers of the mobile-ads SDK wrapper: inert without MV_ADS, over the SDK layer
// (engine/ads/Ads.h) with it. See AdmobAdWrapper.h for what each build promises.
#include "engine/core/Log.h"
#include "services/ads/AdmobAdWrapper.h"

#ifdef MV_ADS
#include "engine/core/Engine.h"
#endif

namespace morvik {

#ifndef MV_ADS

void AdmobConfiguration::Init(bool /*isTest*/, const std::vector<std::string>& /*testDevices*/) {}

AdmobBannerWrapper::AdmobBannerWrapper(std::string /*id*/, bool /*isTop*/, bool /*showInStart*/,
                                       engine::Action<> /*onInitComplete*/) {
    // Only the banner's constructor logs this, so one Init of the ad wrapper gives one line
    // instead of one per format.
    engine::Log::Error("Added Scripting Define Symbol 'MV_ADS' for enabled Admob.");
}
AdmobBannerWrapper::~AdmobBannerWrapper() = default;
// A constant false makes the facade's search pass over this format. It also makes CheckAvailableAd
// call Request every time, which costs nothing as its body is empty.
bool AdmobBannerWrapper::IsLoad() const {
    return false;
}
void AdmobBannerWrapper::Show() {}
void AdmobBannerWrapper::Hide() {}
float AdmobBannerWrapper::GetBannerHeight() const {
    return 0;
}
void AdmobBannerWrapper::Request() {}

AdmobInterstitialWrapper::AdmobInterstitialWrapper(std::string /*id*/) {}
AdmobInterstitialWrapper::~AdmobInterstitialWrapper() = default;
bool AdmobInterstitialWrapper::IsLoad() const {
    return false;
}
void AdmobInterstitialWrapper::Show() {}
void AdmobInterstitialWrapper::Request() {}

AdmobRewardWrapper::AdmobRewardWrapper(std::string /*id*/) {}
AdmobRewardWrapper::~AdmobRewardWrapper() = default;
bool AdmobRewardWrapper::IsLoad() const {
    return false;
}
void AdmobRewardWrapper::Show(engine::Action<> /*callbackComplete*/,
                              engine::Action<> /*callbackFail*/) {}
void AdmobRewardWrapper::Request() {}

#else

namespace {

// A failed load is logged when its reason differs from the previous failure's, so a network
// that keeps failing does not fill the log every five seconds.
void NoteLoadFailure(std::string& lastError, std::string_view format,
                     const engine::AdError& error) {
    // The reasons "timeout", "timeout", "no fill" give two lines. A successful load clears
    // lastError, so the same reason is logged again if it returns after a success. An empty
    // message equals the cleared state and is not logged.
    if (error.Message == lastError) return;
    lastError = error.Message;
    engine::Log::WarningFormat("{0}: load failed: {1}", format, error.Message);
}

}  // namespace

void AdmobConfiguration::Init(bool isTest, const std::vector<std::string>& testDevices) {
    // The configuration goes in before the SDK starts, so that test mode and the test devices
    // already apply to the first ad request.
    engine::MobileAds::SetRequestConfiguration({isTest, testDevices});
    engine::MobileAds::Initialize([] {
        engine::Log::InfoFormat("AdmobConfiguration: ad network '{0}' ready",
                                engine::MobileAds::Network().Name());
    });
}

// ---- banner ----

AdmobBannerWrapper::AdmobBannerWrapper(std::string id, bool isTop, bool showInStart,
                                       engine::Action<> onInitComplete)
    : _id(std::move(id)),
      _isTop(isTop),
      _wantShown(showInStart),
      _onInitComplete(std::move(onInitComplete)) {}

AdmobBannerWrapper::~AdmobBannerWrapper() {
    if (_view) _view->Destroy();
}

bool AdmobBannerWrapper::IsLoad() const {
    return _isLoaded;
}

// Before the first Request there is no view, so only the wish is recorded; OnLoaded acts on it
// once an ad arrives.
void AdmobBannerWrapper::Show() {
    _wantShown = true;
    if (_view) _view->Show();
}

void AdmobBannerWrapper::Hide() {
    _wantShown = false;
    if (_view) _view->Hide();
}

float AdmobBannerWrapper::GetBannerHeight() const {
    return _isLoaded && _view ? _view->GetHeightInPixels() : 0.0f;
}

// The view is created on the first call and reused by later ones, so its two event handlers are
// attached just once. A call during a running load is ignored.
void AdmobBannerWrapper::Request() {
    if (_isLoading) return;
    if (!_view) {
        engine::AdNetwork& network = engine::MobileAds::Network();
        int screenWidth = 0;
        // Without a running engine the width stays 0 and is passed on as it is.
        if (auto* current = engine::Engine::TryCurrent())
            screenWidth = static_cast<int>(current->ScreenSize().x);
        _view =
            network.CreateBannerView(_id, network.AdaptiveBannerSize(screenWidth),
                                     _isTop ? engine::AdPosition::Top : engine::AdPosition::Bottom);
        // The view is owned here and destroyed with this wrapper, so its events never outlive
        // it.
        _view->OnBannerAdLoaded += [this] { OnLoaded(); };
        _view->OnBannerAdLoadFailed += [this](const engine::AdError& e) { OnLoadFailed(e); };
    }
    // Set before LoadAd, because an answer that came during the call would clear the flag, and
    // setting it afterwards would block every later Request.
    _isLoading = true;
    _view->LoadAd(engine::AdRequest{});
}

void AdmobBannerWrapper::OnLoaded() {
    _isLoading = false;
    _isLoaded = true;
    _lastError.clear();
    // The latest wish decides, not the one at the time of the request: after Show, then Hide, then
    // the load's answer, the banner stays hidden.
    if (_wantShown) {
        _view->Show();
    } else {
        _view->Hide();
    }
    ReportInitComplete();
}

void AdmobBannerWrapper::OnLoadFailed(const engine::AdError& error) {
    _isLoading = false;
    _isLoaded = false;
    NoteLoadFailure(_lastError, "AdmobBannerWrapper", error);
    ReportInitComplete();
}

void AdmobBannerWrapper::ReportInitComplete() {
    // The callback is taken out of the member before it runs, so only the first answer, loaded or
    // failed, reports. A load answered from inside the callback finds the member empty.
    engine::Action<> callback = std::move(_onInitComplete);
    _onInitComplete = {};
    if (callback) callback();
}

// ---- interstitial ----

namespace {
// Loads one full-screen ad into `ad`. The network answers later: an answer for a wrapper that is
// gone (its `alive` token expired) destroys the ad, and a failure is noted once per reason.
template <typename AdRef, typename Load>
void RequestFullScreenAd(const std::string& id, AdRef& ad, bool& isLoading, std::string& lastError,
                         const std::shared_ptr<bool>& alive, const char* owner, Load load) {
    isLoading = true;
    // The callback must hold the token weakly. A strong copy would keep it alive, and the end of
    // the wrapper could never be noticed.
    std::weak_ptr<bool> token = alive;
    load(id, [&ad, &isLoading, &lastError, token, owner](AdRef loaded,
                                                          std::optional<engine::AdError> error) {
        // The captured references point into the wrapper's members, so this test has to come
        // before any use of them. An ad that arrives too late has no owner left and is destroyed
        // here.
        if (token.expired()) {
            if (loaded) loaded->Destroy();
            return;
        }
        isLoading = false;
        if (loaded) {
            ad = std::move(loaded);
            lastError.clear();
        } else {
            NoteLoadFailure(lastError, owner, error.value_or(engine::AdError{}));
        }
    });
}
}  // namespace

AdmobInterstitialWrapper::AdmobInterstitialWrapper(std::string id) : _id(std::move(id)) {}

AdmobInterstitialWrapper::~AdmobInterstitialWrapper() {
    if (_ad) _ad->Destroy();
}

// Holding an ad is not enough: one that can no longer be shown counts as not loaded, which lets
// Request fetch another.
bool AdmobInterstitialWrapper::IsLoad() const {
    return _ad && _ad->CanShowAd();
}

void AdmobInterstitialWrapper::Request() {
    // The periodic check and the end of a show both call this, possibly for the same gap;
    // whichever comes second finds a load running or an ad ready and does nothing.
    if (_isLoading || IsLoad()) return;
    RequestFullScreenAd(_id, _ad, _isLoading, _lastError, _alive, "AdmobInterstitialWrapper",
                        [](const std::string& id, auto done) {
                            engine::MobileAds::Network().LoadInterstitial(id, engine::AdRequest{},
                                                                          std::move(done));
                        });
}

void AdmobInterstitialWrapper::Show() {
    if (!IsLoad()) return;
    // The ad leaves the member before it is shown, so it can't be shown twice, and a next ad
    // stored in _ad meanwhile does not touch it. The callback's copy keeps it reachable until it
    // closes.
    engine::InterstitialAdRef ad = std::move(_ad);
    std::weak_ptr<bool> alive = _alive;
    // The next ad is loaded once this one is closed (or could not show).
    bool shown = ad->Show([this, alive, ad] {
        ad->Destroy();
        // The ad may close after this wrapper is gone, so the token is tested before the member
        // call.
        if (!alive.expired()) Request();
    });
    if (!shown) {
        // This path relies on a refused Show not running the callback above; the clean-up and the
        // reload are done here instead.
        ad->Destroy();
        Request();
    }
}

// ---- rewarded ----

AdmobRewardWrapper::AdmobRewardWrapper(std::string id) : _id(std::move(id)) {}

AdmobRewardWrapper::~AdmobRewardWrapper() {
    if (_ad) _ad->Destroy();
}

bool AdmobRewardWrapper::IsLoad() const {
    return _ad && _ad->CanShowAd();
}

void AdmobRewardWrapper::Request() {
    if (_isLoading || IsLoad()) return;
    RequestFullScreenAd(_id, _ad, _isLoading, _lastError, _alive, "AdmobRewardWrapper",
                        [](const std::string& id, auto done) {
                            engine::MobileAds::Network().LoadRewarded(id, engine::AdRequest{},
                                                                      std::move(done));
                        });
}

void AdmobRewardWrapper::Show(engine::Action<> callbackComplete, engine::Action<> callbackFail) {
    if (!IsLoad()) {
        if (callbackFail) callbackFail();
        return;
    }
    engine::RewardedAdRef ad = std::move(_ad);
    // Both callbacks share this flag on the heap, since they run after Show has returned and its
    // locals are gone.
    auto earned = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = _alive;
    bool shown = ad->Show(
        [earned, callbackComplete] {
            // A repeated reward event pays nothing. The flag is set before the caller's callback,
            // so an event raised from inside it is ignored too.
            if (*earned) return;
            *earned = true;
            if (callbackComplete) callbackComplete();
        },
        [this, alive, ad, earned, callbackFail] {
            ad->Destroy();
            // Closing decides the outcome: an ad closed early leaves the flag false and reports
            // failure, a finished one has already reported its reward. This needs the reward event
            // to come before the close.
            if (!*earned && callbackFail) callbackFail();
            // Tested after the caller's callback, which may itself have ended this wrapper.
            if (!alive.expired()) Request();
        });
    if (!shown) {
        ad->Destroy();
        // The callbacks were copied into the lambdas, not moved, so callbackFail is still usable
        // here when the ad refuses to show.
        if (callbackFail) callbackFail();
        Request();
    }
}

#endif

}  // namespace morvik
