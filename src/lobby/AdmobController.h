// The lobby's banner ad at the bottom of the screen. The ads SDK is started once per process and
// one banner serves every later start of a scene that holds this component: a start while the
// banner is alive asks for nothing. A banner that fails to load is destroyed and forgotten, so
// the next start requests a fresh one; there is no retry in between and no message to the pupil.
//
// The three fields belong to the process, not to an instance, which is what lets the banner
// outlive scene changes. `ResetForNewProcess` puts them back as a fresh process has them; the
// engine's destruction calls it, so each test's engine starts like a new run.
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

    static engine::BannerView* Banner() { return bannerView.get(); }
    static bool Initialised() { return init != 0; }
    static void ResetForNewProcess();

private:
    void RequestBanner();
    void ListenToAdEvents();
    static std::string BannerUnitId();

    static inline std::unique_ptr<engine::BannerView> bannerView;
    static inline int32_t init = 0;
    static inline engine::AdSize adaptiveSize;
};

}  // namespace lobby
