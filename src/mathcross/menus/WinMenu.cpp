/*
 * Shows a finished game's results and settles its claim. SetData keeps the game's reward module,
 * from which RewardComplete later works out the extra payment. The plain claim goes straight to
 * ReturnToMenu, while the multiplied one first waits for the ad's completion callback.
 * ReturnToMenu sets the flag that both click handlers and the callback test before acting.
 */
#include "mathcross/menus/WinMenu.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "frame/SceneLoader.h"
#include "frame/SceneTargets.h"
#include "game/Game.h"
#include "mathcross/game/MathCrossGame.h"
#include "mathcross/game/MathCrossStats.h"
#include "game/GameTimer.h"
#include "menus/TextMessageMenu.h"

namespace morvik::mathcross {

using engine::Action;

void WinMenu::SetData(ParamTablePtr data) {
    const std::shared_ptr<Game>* found = data ? data->Find<std::shared_ptr<Game>>("game") : nullptr;
    // Without a game the texts and the reward module stay as they were; if no module was ever set,
    // RewardComplete logs an error and pays nothing.
    if (!found || !*found) return;
    const Game& game = **found;
    if (auto* timerText = _timerText.Get()) timerText->Init(game.GetGameModule<GameTimer>());
    _rewardResource = game.GetGameModule<RewardResourceModule>();
    if (auto* coins = _coinsText.Get())
        coins->SetText(engine::ToText(_rewardResource ? _rewardResource->Value() : 0));
    if (auto* label = _difficultText.Get()) label->text.clear();
    // Only a MathCrossGame counts hints, so for another kind of game the help label keeps its
    // text.
    const auto* mathCross = dynamic_cast<const MathCrossGame*>(&game);
    if (auto* help = _helpText.Get(); help && mathCross)
        help->text = MathCrossStats::HelpText(mathCross->HintsUsed());
}

void WinMenu::Start() {
    InjectService::BindFields(this);
    AddedListenerToButton(_claimX3Btn.Get(), Action<>::Bind(this, &WinMenu::OnClickClaimX));
    AddedListenerToButton(_claimBtn.Get(), Action<>::Bind(this, &WinMenu::OnClickClaim));
    if (auto* claim = _claimText.Get()) claim->SetText(engine::Format(CLAIM_FORMAT, _claimX));
    // Only a rewarded ad pays the multiplied claim; a build without an ad network never offers it.
    if (auto* claimX = _claimX3Btn.Get(); claimX && (!_adsService || !_adsService->HasAdNetwork()))
        claimX->Owner()->SetActive(false);
}

void WinMenu::OnClickClaim() {
    if (!_isClaimed) ReturnToMenu();
}

void WinMenu::OnClickClaimX() {
    if (_isClaimed) return;
    AdsService* ads = _adsService.Get();
    if (!ads || !ads->IsRewardAvailable()) {
        menus::TextMessageMenu::ShowWithText(menus::TextMessageMenu::AdsNotReady);
        return;
    }
    // The ad may finish after this menu is gone; the handle then reads empty.
    engine::Handle<WinMenu> self(this);
    ads->ShowReward(
        [self] {
            if (WinMenu* menu = self.Get()) menu->RewardComplete();
        },
        nullptr);
}

void WinMenu::RewardComplete() {
    // The plain claim may have been taken before the ad reports back, so the flag is tested again
    // here.
    if (_isClaimed) return;
    if (!_rewardResource) {
        engine::Log::Error("WinMenu: shown without its game; the claim pays nothing more");
    } else if (ResourcesService* resources = _resourcesService.Get()) {
        // With 12 coins and a _claimX of 5 this pays 12 × 4 = 48 on top of the 12 already paid, 60
        // in all. Widening to 64 bits before subtracting keeps the lowest 32-bit multiplier from
        // overflowing.
        const int64_t extraTimes = std::max<int64_t>(0, static_cast<int64_t>(_claimX) - 1);
        resources->ChangeResource(_rewardResource->Id(),
                                  static_cast<double>(_rewardResource->Value()) * extraTimes,
                                  nullptr);
    }
    ReturnToMenu();
}

void WinMenu::ReturnToMenu() {
    // Set before the load is requested, so clicks arriving until the scene is replaced find the
    // game already claimed.
    _isClaimed = true;
    SceneLoader::LoadScene(SceneTargets::Current().MathCrossMenuSceneIndex, nullptr);
}

}  // namespace morvik::mathcross
