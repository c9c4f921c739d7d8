/*
 * Ties a scene's start to a banner that may already exist. Start performs the one-time SDK start
 * and then requests a banner. The request creates the view, attaches its handlers and starts the
 * load, whose outcome either shows the view or clears the static pointer. That pointer is the only
 * guard against a second request, so clearing it is what lets a later start try again.
 */
#include "lobby/AdmobController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace lobby {

void AdmobController::Start() {
    if (init == 0) {
        engine::MobileAds::Initialize([] {});
        init = 1;
        int width = static_cast<int>(engine::Engine::Current().ScreenSize().x);
        // Kept in a static because later starts skip this block, yet may still have to create a
        // banner after a failed load.
        adaptiveSize = engine::MobileAds::Network().AdaptiveBannerSize(width);
    }
    RequestBanner();
}

void AdmobController::RequestBanner() {
    if (bannerView) return;
    bannerView = engine::MobileAds::Network().CreateBannerView(BannerUnitId(), adaptiveSize,
                                                               engine::AdPosition::Bottom);
    if (!bannerView) return;
    // The handlers go on before LoadAd, so an outcome reported during that call still reaches
    // them.
    ListenToAdEvents();
    bannerView->LoadAd(engine::AdRequest{});
}

void AdmobController::ListenToAdEvents() {
    // The handlers belong to the banner, not to this component: the banner outlives the scene.
    // The SDK shows a banner as soon as it has loaded; our SDK layer shows one only when asked.
    bannerView->OnBannerAdLoaded.Add([] {
        if (bannerView) bannerView->Show();
    });
    bannerView->OnBannerAdLoadFailed.Add([](const engine::AdError&) {
        if (!bannerView) return;
        bannerView->Destroy();
        bannerView.reset();
    });
}

std::string AdmobController::BannerUnitId() {
    auto text = engine::Resources::LoadText(CONFIG_PATH);
    auto json = text ? engine::ParseJson(*text, CONFIG_PATH) : std::nullopt;
    if (json && json->is_object() && json->contains("Lobby") && (*json)["Lobby"].is_object()) {
        const auto& lobby = (*json)["Lobby"];
        if (lobby.contains("BannerId") && lobby["BannerId"].is_string()) return lobby["BannerId"].get<std::string>();
    }
    engine::Log::ErrorFormat("AdmobController: no \"Lobby\"/\"BannerId\" in {0}", CONFIG_PATH);
    return {};
}

void AdmobController::ResetForNewProcess() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    init = 0;
    adaptiveSize = {};
}

}  // namespace lobby
