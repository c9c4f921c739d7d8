#include "lobby/AdmobController.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace lobby {

AdmobController::EngineFields::~EngineFields() {
    if (bannerView) bannerView->Destroy();
}

AdmobController::EngineFields& AdmobController::Fields() {
    // The network first, so its part is the older one and outlives the banner it made.
    engine::MobileAds::Network();
    return engine::EngineState::Current().Get<EngineFields>();
}

void AdmobController::Start() {
    EngineFields& fields = Fields();
    if (fields.init == 0) {
        engine::MobileAds::Initialize([] {});
        fields.init = 1;
        int width = static_cast<int>(engine::Engine::Current().ScreenSize().x);
        fields.adaptiveSize = engine::MobileAds::Network().AdaptiveBannerSize(width);
    }
    RequestBanner();
}

void AdmobController::RequestBanner() {
    EngineFields& fields = Fields();
    if (fields.bannerView) return;
    fields.bannerView = engine::MobileAds::Network().CreateBannerView(
        BannerUnitId(), fields.adaptiveSize, engine::AdPosition::Bottom);
    if (!fields.bannerView) return;
    ListenToAdEvents();
    fields.bannerView->LoadAd(engine::AdRequest{});
}

void AdmobController::ListenToAdEvents() {
    // The handlers belong to the banner, not to this component: the banner outlives the scene.
    // The SDK shows a banner as soon as it has loaded; our SDK layer shows one only when asked.
    engine::BannerView* banner = Fields().bannerView.get();
    banner->OnBannerAdLoaded.Add([] {
        if (engine::BannerView* view = Banner()) view->Show();
    });
    banner->OnBannerAdLoadFailed.Add([](const engine::AdError&) {
        EngineFields& fields = Fields();
        if (!fields.bannerView) return;
        fields.bannerView->Destroy();
        fields.bannerView.reset();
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

}  // namespace lobby
