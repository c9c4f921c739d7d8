/*
 * Joins a puzzle scene to its game: start data comes in, the concrete view builds the game, and
 * the game's signals go out to the scene. Awake only prepares and subscribes; the real set-up
 * waits in OnSetData, which creates the game, listens to it, fills the hint buttons, hooks the
 * menus and finally announces completion. From then on the menu handlers pause and resume the
 * game, and OnDestroy undoes the subscriptions made on the game and the menu service.
 */
#include "game/GameView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/SceneParams.h"
#include "game/HintsView.h"
#include "game/OneHintView.h"

namespace morvik {

GameView* GameView::FindActive() {
    engine::Engine* current = engine::Engine::TryCurrent();
    if (!current) return nullptr;
    // The first hit wins, so with several views the order of scenes, then of their root objects,
    // decides.
    for (engine::Scene* scene : current->Scenes().AllScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* view = root->GetComponentInChildren<GameView>()) return view;
    return nullptr;
}

void GameView::Awake() {
    if (auto* params = Owner()->GetComponent<SceneParams>()) {
        params->OnSetData.Add(engine::Action<ParamTablePtr>::Bind(this, &GameView::OnSetData));
    } else {
        engine::Log::Error("GameView: no SceneParams on the view's element; the game never starts");
    }
    _canvasGroup = Owner()->GetComponent<engine::CanvasGroup>();
    for (framework::TouchReceiver* receiver :
         Owner()->GetComponentsInChildren<framework::TouchReceiver>(true))
        _touchedElements.push_back(receiver);
    InjectService::Bind<GameView>(this);
    InjectService::BindFields(this);
}

std::vector<framework::TouchReceiver*> GameView::TouchedElements() const {
    std::vector<framework::TouchReceiver*> receivers;
    // Handles are resolved on each call and empty ones skipped, so the result can be shorter than
    // the list gathered in Awake.
    for (const auto& r : _touchedElements)
        if (framework::TouchReceiver* receiver = r.Get()) receivers.push_back(receiver);
    return receivers;
}

// Creates nothing, so a concrete view that does not override it ends at the "created no game"
// error line.
void GameView::InitWithLevelNumber(const morvik::GameParams&) {}

void GameView::OnSetData(ParamTablePtr data) {
    const morvik::GameParams* gameParams =
        data ? data->Find<morvik::GameParams>("gameParams") : nullptr;
    if (!gameParams) {
        engine::Log::Error(
            "GameView: the start data holds no \"gameParams\"; the game never starts");
        return;
    }
    // Stored before the concrete view runs, so GameParams() and OrderType() already answer
    // correctly while it builds the game.
    _gameParams = *gameParams;
    InitWithLevelNumber(_gameParams);
    if (!_game) {
        engine::Log::Error("GameView: the view created no game");
        return;
    }
    // Listening begins once the game exists; signals it raises while being built do not reach the
    // view.
    _game->OnEndGame.Add(
        engine::Action<GameStateType, GameEndReasonType>::Bind(this, &GameView::OnGameEnd));
    _game->OnLockedTouch.Add(engine::Action<bool>::Bind(this, &GameView::OnLockedTouch));
    SetUpHints();
    if (_gameMenu) {
        menus::MenusService::OnShowMenuRegistr(
            engine::Action<menus::BaseMenu*>::Bind(this, &GameView::OnShowMenu));
        menus::MenusService::OnHideMenuRegistr(
            engine::Action<menus::BaseMenu*>::Bind(this, &GameView::OnHideMenu));
        // Remembers that the handlers were registered, so OnDestroy does not depend on _gameMenu
        // still being set.
        _menuHandlers = true;
    }
    // Comes last so that listeners find the game, the hint buttons and the menu handlers ready.
    InitComplete();
}

void GameView::SetUpHints() {
    if (auto* hintsView = Owner()->GetComponentInChildren<HintsView>(true)) {
        // Static, so a reference to the empty list stays valid after this call.
        static const std::vector<std::shared_ptr<HintSO>> none;
        hintsView->Init(_game, _gameConfig ? _gameConfig->Hints : none);
    }
    for (OneHintView* one : Owner()->GetComponentsInChildren<OneHintView>(true)) one->Init(_game);
}

void GameView::InitComplete() {
    _isInitComplete = true;
    OnInitComplete.Invoke();
}

void GameView::EndGame(GameStateType state, GameEndReasonType reason) {
    // Touches the view's state and its listeners only; the game's modules are not stopped from
    // here.
    OnGameEnd(state, reason);
}

void GameView::OnGameEnd(GameStateType state, GameEndReasonType reason) {
    // Stored first, so a listener that asks GameState() sees the new state.
    _gameState = state;
    OnChangeGameState.Invoke(state, reason);
}

void GameView::OnLockedTouch(bool locked) {
    if (_canvasGroup) _canvasGroup->interactable = !locked;
}

bool GameView::IsGameMenu(const menus::BaseMenu* menu) const {
    // Compares by prefab, because the menu service reports every menu it shows or hides; a null
    // menu never matches, even when no game menu is set.
    return menu && menus::MenuPrefab::From(menu) == _gameMenu;
}

void GameView::OnShowMenu(menus::BaseMenu* menu) {
    if (_game && IsGameMenu(menu)) _game->Resume();
}

void GameView::OnHideMenu(menus::BaseMenu* menu) {
    if (_game && IsGameMenu(menu)) _game->Pause();
}

void GameView::OnDestroy() {
    if (_game) {
        // The game is shared and may outlive the view, for instance in an end menu's data, so the
        // view's callbacks must go. Removing them before Destroy also keeps signals raised during
        // teardown away from the view.
        _game->OnEndGame.Remove(
            engine::Action<GameStateType, GameEndReasonType>::Bind(this, &GameView::OnGameEnd));
        _game->OnLockedTouch.Remove(engine::Action<bool>::Bind(this, &GameView::OnLockedTouch));
        _game->Destroy();
    }
    if (_menuHandlers) {
        menus::MenusService::OnShowMenuUnregistr(
            engine::Action<menus::BaseMenu*>::Bind(this, &GameView::OnShowMenu));
        menus::MenusService::OnHideMenuUnregistr(
            engine::Action<menus::BaseMenu*>::Bind(this, &GameView::OnHideMenu));
    }
}

}  // namespace morvik
