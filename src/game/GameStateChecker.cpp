/*
 * Connects the game view's end signal to the menus and the ad service. Start fills the injected
 * fields, finds the view and subscribes, and OnDestroy takes the subscription back. A win or loss
 * then passes through OnChangeGameState, which shows the menu first and starts the delayed ad
 * routine second.
 */
#include "game/GameStateChecker.h"

#include <memory>

#include "engine/core/Log.h"
#include "frame/ParamTable.h"
#include "game/GameView.h"

namespace morvik {

void GameStateChecker::Start() {
    InjectService::BindFields(this);
    _gameView = GameView::FindActive();
    if (!_gameView) {
        engine::Log::Error("GameStateChecker: no game view in the scene; no end menu opens");
        return;
    }
    _gameView->OnChangeGameState.Add(engine::Action<GameStateType, GameEndReasonType>::Bind(
        this, &GameStateChecker::OnChangeGameState));
}

void GameStateChecker::OnDestroy() {
    if (GameView* view = _gameView.Get())
        view->OnChangeGameState.Remove(engine::Action<GameStateType, GameEndReasonType>::Bind(
            this, &GameStateChecker::OnChangeGameState));
}

void GameStateChecker::OnChangeGameState(GameStateType state, GameEndReasonType reason) {
    GameView* view = _gameView.Get();
    if (!view) return;
    // Play and Wrong open no menu and start no ad.
    if (state != GameStateType::Win && state != GameStateType::Lose) return;
    auto data = std::make_shared<ParamTable>();
    // A win carries no "reason" entry, so a menu used for both outcomes must cope without it.
    if (state == GameStateType::Lose) data->Set("reason", reason);
    data->Set("game", view->Game());
    menus::MenusService::Show(state == GameStateType::Win ? _winMenu : _loseMenu, data);
    TryShowInterstitial();
}

void GameStateChecker::TryShowInterstitial() {
    if (_tryShowIntersitial) StartRoutine(ShowInterstitialLater());
}

engine::Routine GameStateChecker::ShowInterstitialLater() {
    co_await engine::WaitSeconds{INTERSTITIAL_DELAY_SECONDS};
    // The service is tested after the wait, at the moment it is needed.
    if (_adsService) _adsService->TryShowInterstitial();
}

}  // namespace morvik
