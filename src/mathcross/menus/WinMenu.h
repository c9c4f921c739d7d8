// The menu of a won math-cross game. It shows the game's time and the coins collected on the
// board (each already paid as it was collected) and offers two claims: the plain claim returns to
// the math-cross menu scene; the multiplied claim first plays a rewarded ad and, once the ad has
// been watched to its end, pays the collected coins `_claimX` − 1 times more (so they count
// `_claimX` times in all) and then returns. Without a rewarded ad ready it shows
// "Iklan tidak sedia untuk ditonton" and stays; an ad not watched to its end pays nothing. In a
// build without an ad network the multiplied claim is not offered (its button is hidden).
//
// A game is claimed once: after a claim has paid and the return has been asked for, further
// clicks and late ad completions do nothing, so a double tap never pays twice. A multiplier
// below 1 pays no extra coins rather than taking coins away.
//
// A math-cross game's win also says whether help was used: `_helpText` reads "Tanpa bantuan" or
// "<n> petunjuk digunakan" (the lamp hints of the whole game, also before it was continued).
//
// Menu data: "game" (std::shared_ptr<Game>, the finished game; the menu must be shown with it).
//
// Designer fields: `_difficultText` (label), `_timerText` (TextTimer), `_coinsText` and
// `_claimText` (TextWithIcon), `_helpText` (label, optional), `_claimX3Btn` and `_claimBtn` (UI buttons), `_claimX` (5 unless
// set). Injected: the resources and the ads.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "game/RewardResourceModule.h"
#include "menus/MenusService.h"
#include "menus/TextTimer.h"
#include "menus/Widgets.h"
#include "services/ads/AdsService.h"
#include "services/ResourcesService.h"

namespace morvik::mathcross {

class WinMenu : public menus::BaseMenu, public IInjectFields {
    ENGINE_COMPONENT(WinMenu)

    static constexpr const char* CLAIM_FORMAT = "[AD] Ambil x{0}";

    engine::Handle<engine::Text> _difficultText;     // designer-set
    engine::Handle<menus::TextTimer> _timerText;     // designer-set
    engine::Handle<menus::TextWithIcon> _coinsText;  // designer-set
    engine::Handle<menus::TextWithIcon> _claimText;  // designer-set
    engine::Handle<engine::Button> _claimX3Btn;      // designer-set
    engine::Handle<engine::Button> _claimBtn;        // designer-set
    engine::Handle<engine::Text> _helpText;          // designer-set, optional
    int32_t _claimX = 5;                             // designer-set

    WinMenu() { _needHideOtherMenus = true; }

    void SetData(ParamTablePtr data) override;
    void Start() override;
    void ListInjectFields(InjectFieldList& fields) override {
        fields.Add(_resourcesService);
        fields.Add(_adsService);
    }

private:
    void OnClickClaimX();
    void OnClickClaim();
    void RewardComplete();
    void ReturnToMenu();

    InjectField<ResourcesService> _resourcesService;
    InjectField<AdsService> _adsService;
    std::shared_ptr<RewardResourceModule> _rewardResource;
    bool _isClaimed = false;
};

}  // namespace morvik::mathcross
