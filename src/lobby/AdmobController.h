// The lobby's banner ad at the bottom of the screen. The ads SDK is started once per process and
// one banner serves every later start of a scene that holds this component: a start while the
// banner is alive asks for nothing. A banner that fails to load is destroyed and forgotten, so
// the next start requests a fresh one; there is no retry in between and no message to the pupil.
//
// The three fields belong to the engine, not to an instance, which is what lets the banner outlive
// scene changes; the ad network that made the banner lives per engine too (engine/ads/Ads.h), so
// the banner is destroyed with its engine and a later engine starts like a new run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/Ads.h"
#include "engine/core/Component.h"

namespace lobby {

class AdmobController : public engine::Component {
    ENGINE_COMPONENT(AdmobController)
    // The ad-unit identifier of the banner: the "Lobby"/"BannerId" member of the ads asset.
    static constexpr std::string_view CONFIG_PATH = "config/ads.json";

    void Start() override;

    static engine::BannerView* Banner() { return Fields().bannerView.get(); }
    static bool Initialised() { return Fields().init != 0; }

private:
    // The current engine's fields (engine/core/EngineState.h).
    struct EngineFields {
        std::unique_ptr<engine::BannerView> bannerView;
        int32_t init = 0;
        engine::AdSize adaptiveSize;
        ~EngineFields();
    };
    static EngineFields& Fields();

    void RequestBanner();
    void ListenToAdEvents();
    static std::string BannerUnitId();
};

}  // namespace lobby
