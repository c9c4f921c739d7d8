// One hint button. It shows what the hint costs (owned hints, a coin price, or a rewarded ad),
// takes the payment and runs the hint on the game.
//
// Payment: an ad-paid hint needs a finished rewarded ad and uses up one of the game's uses only
// when the hint did something; a coin-paid hint takes one owned hint if there is one, else its
// price from "coin" (a balance equal to the price is not enough here), and is not limited per
// game. A payment taken is not returned when the hint does nothing. A use that cannot be paid
// logs "Fail use hint = <reason>" and raises OnUseHintFail.
//
// The button is enabled exactly when uses are left and the game allows the hint; the state is
// worked out again at every touch-lock change of the game and after every click. A disabled
// button is faded to `_fadeDisabled`, and so is one that cannot be paid now (too few coins and
// no owned hint, or no rewarded ad ready): it stays tappable, and a tap tells the pupil why in
// the message menu (NOT_ENOUGH_COINS, or the ads' not-ready text). A hand-placed button (its hint set in the scene) sets itself
// up from the scene's game view, at once or when that view completes its initialisation.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "game/Game.h"
#include "game/Hint.h"
#include "menus/Widgets.h"
#include "services/ads/AdsService.h"
#include "services/ResourcesService.h"

namespace morvik {

class GameView;

class HintButtonUniversal : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(HintButtonUniversal)

    enum class FailReason { Unknown = 0, NoAds = 1, NoCoins = 2 };
    struct HintEventData {
        std::shared_ptr<morvik::HintSO> HintSO;
        HintButtonUniversal::FailReason FailReason = HintButtonUniversal::FailReason::Unknown;
    };
    static const char* FailReasonName(FailReason reason);
    static constexpr const char* NOT_ENOUGH_COINS = "Syiling tidak cukup untuk lampu ini";

    std::shared_ptr<morvik::HintSO> _hintSo;              // designer-set on a hand-placed button
    engine::Handle<engine::GameObject> _rewardParent;     // designer-set: the ad badge
    engine::Handle<engine::GameObject> _priceParent;      // designer-set: the coin price badge
    engine::Handle<engine::GameObject> _countParent;      // designer-set: the owned count badge
    engine::Handle<engine::CanvasGroup> _canvasGroup;     // designer-set
    engine::Handle<menus::TextResourceValue> _countText;  // designer-set
    engine::Handle<engine::Text> _priceText;              // designer-set
    engine::Handle<engine::Image> _iconImage;             // designer-set
    float _fadeDisabled = 0.5f;                           // designer-set

    engine::CallbackList<const HintEventData&> OnUseHintFail;

    void Init(std::shared_ptr<morvik::HintSO> hintSo, const std::shared_ptr<Game>& game);

    // Uses of the ad-paid hint left in this game.
    int CountAvailable() const { return _countAvailable; }

    void Awake() override;
    void OnDestroy() override;
    void ListInjectFields(InjectFieldList& fields) override {
        fields.Add(_resourcesService);
        fields.Add(_adsService);
    }

private:
    // The player's owned hints of this kind; 0 without the resources service.
    int Count() const;
    void InitFromView();
    void RefreshBadges();
    void RefreshEnabled();
    // Whether a tap now could pay for the hint.
    bool CanPay() const;
    void RefreshFade();
    void OnClick();
    void UseHint();
    void FailHint(FailReason reason);
    void OnLockedTouch(bool locked);
    void OnUserUpdate(const std::string& id, double value, engine::GameObject* source);
    void LeaveGame();

    InjectField<ResourcesService> _resourcesService;
    InjectField<AdsService> _adsService;
    engine::Handle<engine::Button> _btn;
    std::weak_ptr<Game> _game;
    int _countAvailable = 0;
    engine::Handle<GameView> _gameView;
    bool _listensToResources = false;
    bool _isEnabled = true;
};

}  // namespace morvik
