/*
 * Joins a hint's cost and the game's permission in one clickable button. Awake binds the services
 * and subscribes to clicks and balance changes; Init, called from outside or through InitFromView,
 * attaches the game and the hint, and a click does nothing until both are there. Balance updates
 * then redo the badges and the fade, while touch-lock changes and clicks work out the enabled
 * state. The game is held weakly, so the methods that use it lock it first and handle its absence.
 */
#include "game/HintButtonUniversal.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameView.h"
#include "menus/TextMessageMenu.h"

namespace morvik {

namespace {
using UserUpdate = engine::Action<const std::string&, double, engine::GameObject*>;
constexpr const char* COIN = "coin";
}  // namespace

const char* HintButtonUniversal::FailReasonName(FailReason reason) {
    switch (reason) {
        case FailReason::NoAds:
            return "NoAds";
        case FailReason::NoCoins:
            return "NoCoins";
        case FailReason::Unknown:
            break;
    }
    return "Unknown";
}

void HintButtonUniversal::Awake() {
    InjectService::BindFields(this);
    _btn = Owner()->GetComponent<engine::Button>();
    if (_btn) _btn->onClick.Add(engine::Action<>::Bind(this, &HintButtonUniversal::OnClick));
    if (_hintSo) {
        _gameView = GameView::FindActive();
        if (!_gameView) {
            engine::Log::Error("HintButtonUniversal: no game view in the scene for a placed hint");
        } else if (_gameView->IsInitComplete()) {
            // A view that is already complete is used at once; otherwise the setup waits for its
            // event, so that Game() is read only after initialisation.
            InitFromView();
        } else {
            _gameView->OnInitComplete.Add(
                engine::Action<>::Bind(this, &HintButtonUniversal::InitFromView));
        }
    }
    if (_resourcesService) {
        _resourcesService->OnUserUpdate.Add(
            UserUpdate::Bind(this, &HintButtonUniversal::OnUserUpdate));
        // Records that the handler was really added, so OnDestroy does not try to remove one that
        // Awake skipped for want of a service.
        _listensToResources = true;
    }
}

void HintButtonUniversal::OnDestroy() {
    // The callbacks are bound to this object, so the ones added in Awake and Init are taken back
    // here. Each Remove gets an action built from the same object and method as the one that was
    // added.
    LeaveGame();
    if (GameView* view = _gameView.Get())
        view->OnInitComplete.Remove(
            engine::Action<>::Bind(this, &HintButtonUniversal::InitFromView));
    if (_listensToResources && _resourcesService)
        _resourcesService->OnUserUpdate.Remove(
            UserUpdate::Bind(this, &HintButtonUniversal::OnUserUpdate));
    if (_btn) _btn->onClick.Remove(engine::Action<>::Bind(this, &HintButtonUniversal::OnClick));
}

void HintButtonUniversal::InitFromView() {
    if (GameView* view = _gameView.Get()) Init(_hintSo, view->Game());
}

void HintButtonUniversal::LeaveGame() {
    // A game that has expired took its callback list with it, so then only the weak pointer is
    // left to clear.
    if (std::shared_ptr<Game> game = _game.lock())
        game->OnLockedTouch.Remove(
            engine::Action<bool>::Bind(this, &HintButtonUniversal::OnLockedTouch));
    _game.reset();
}

void HintButtonUniversal::Init(std::shared_ptr<morvik::HintSO> hintSo,
                               const std::shared_ptr<Game>& game) {
    if (!hintSo || !game) {
        engine::Log::Error("HintButtonUniversal: Init needs a hint and a game");
        return;
    }
    // A button set up twice (placed by hand and by its OneHintView) listens to one game once.
    LeaveGame();
    _game = game;
    // Each setup starts the allowance afresh: with CountInOneGame 3 and 1 use left, another Init
    // puts the count back to 3.
    _countAvailable = hintSo->CountInOneGame;
    game->OnLockedTouch.Add(engine::Action<bool>::Bind(this, &HintButtonUniversal::OnLockedTouch));
    // The parameter is empty after this move, so the lines below read the member. InitFromView
    // passes _hintSo by value, which lets a button be set up again with the hint it already holds.
    _hintSo = std::move(hintSo);
    if (_hintSo->Icon && _iconImage) _iconImage->sprite = _hintSo->Icon;
    RefreshBadges();
    if (_countText) _countText->Init(_hintSo->ResourceId);
}

int HintButtonUniversal::Count() const {
    return _resourcesService && _hintSo
               ? _resourcesService->GetResourceValueInt(_hintSo->ResourceId)
               : 0;
}

void HintButtonUniversal::RefreshBadges() {
    if (!_hintSo) return;
    // At most one badge shows. With 2 owned hints it is the count; with none, PriceType picks the
    // ad badge or the coin price. Without a _countParent, byPrice stays false and both price
    // badges are hidden.
    const bool owned = Count() > 0;
    if (_countParent) _countParent->SetActive(owned);
    const bool byPrice = _countParent && !owned;
    if (_rewardParent) _rewardParent->SetActive(byPrice && _hintSo->PriceType == HintPriceType::Ad);
    const bool priced = byPrice && _hintSo->PriceType == HintPriceType::Coins;
    if (_priceParent) _priceParent->SetActive(priced);
    if (priced && _priceText) _priceText->text = engine::ToText(_hintSo->Price);
    RefreshFade();
}

void HintButtonUniversal::OnUserUpdate(const std::string& id, double, engine::GameObject*) {
    // A coin change matters as well as a change in owned hints, because it can alter the answer of
    // CanPay and with it the fade.
    if (_hintSo && (id == _hintSo->ResourceId || id == COIN)) RefreshBadges();
}

void HintButtonUniversal::OnLockedTouch(bool) {
    RefreshEnabled();
}

void HintButtonUniversal::RefreshEnabled() {
    std::shared_ptr<Game> game = _game.lock();
    // The count has to be above zero for a coin-paid hint too, although only the ad path lowers
    // it.
    const bool enabled =
        _countAvailable > 0 && game && _hintSo && game->CanUseHint(_hintSo->LogicClass);
    _isEnabled = enabled;
    if (_btn) _btn->interactable = enabled;
    RefreshFade();
}

bool HintButtonUniversal::CanPay() const {
    if (!_hintSo) return false;
    // These tests match the ones in OnClick and have to change together with them, or the fade
    // would disagree with the tap. With Price 100 and no owned hint, 100 coins give false and 101
    // give true.
    switch (_hintSo->PriceType) {
        case HintPriceType::Ad:
            return _adsService && _adsService->IsRewardAvailable();
        case HintPriceType::Coins:
            return _resourcesService &&
                   (Count() >= 1 || _resourcesService->GetResourceValueInt(COIN) > _hintSo->Price);
    }
    return false;
}

void HintButtonUniversal::RefreshFade() {
    if (_canvasGroup) _canvasGroup->alpha = _isEnabled && CanPay() ? 1.0f : _fadeDisabled;
}

void HintButtonUniversal::OnClick() {
    std::shared_ptr<Game> game = _game.lock();
    // The conditions are tested again at the click, since interactable only holds the answer of
    // the last refresh.
    if (!game || !_hintSo || _countAvailable <= 0 || !game->CanUseHint(_hintSo->LogicClass)) return;
    switch (_hintSo->PriceType) {
        case HintPriceType::Ad: {
            if (!_adsService || !_adsService->IsRewardAvailable()) {
                FailHint(FailReason::NoAds);
                break;
            }
            // The ad may end after the scene has gone; then there is no hint left to run.
            engine::Handle<HintButtonUniversal> self(this);
            // Nothing is spent here; the use is handed over as a callback. UseHint locks the game
            // and tests the hint again, because either may have gone while the ad was running.
            _adsService->ShowReward(
                [self] {
                    if (HintButtonUniversal* button = self.Get()) button->UseHint();
                },
                nullptr);
            break;
        }
        case HintPriceType::Coins: {
            if (!_resourcesService) {
                FailHint(FailReason::NoCoins);
                break;
            }
            if (Count() >= 1) {
                _resourcesService->ChangeResource(_hintSo->ResourceId, -1, nullptr);
            } else if (_resourcesService->GetResourceValueInt(COIN) <= _hintSo->Price) {
                FailHint(FailReason::NoCoins);
                break;
            } else {
                // Reached only with a balance above the price: at Price 100 the smallest balance
                // that gets here is 101, which leaves 1.
                _resourcesService->ChangeResource(COIN, -static_cast<double>(_hintSo->Price),
                                                  nullptr);
            }
            // Called on the game directly and not through UseHint, so _countAvailable keeps its
            // value for a coin-paid hint.
            game->UseHint(_hintSo->LogicClass);
            break;
        }
        default:
            engine::Log::Error("HintButtonUniversal: Unsupported HintPriceType");
            break;
    }
    // Also runs after a failed payment and possibly before an ad has ended; UseHint refreshes once
    // more when the rewarded hint has worked.
    RefreshEnabled();
}

void HintButtonUniversal::UseHint() {
    std::shared_ptr<Game> game = _game.lock();
    if (!game || !_hintSo) return;
    if (game->UseHint(_hintSo->LogicClass)) {
        --_countAvailable;
        RefreshEnabled();
    }
}

void HintButtonUniversal::FailHint(FailReason reason) {
    engine::Log::ErrorFormat("Fail use hint = {0}", FailReasonName(reason));
    // A scene without menus (a bare test scene) has nowhere to say it.
    if (menus::MenusService::Instance())
        menus::TextMessageMenu::ShowWithText(reason == FailReason::NoAds
                                                 ? menus::TextMessageMenu::AdsNotReady
                                                 : NOT_ENOUGH_COINS);
    OnUseHintFail.Invoke(HintEventData{_hintSo, reason});
}

}  // namespace morvik
