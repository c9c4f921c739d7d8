// The base of a puzzle scene's game view. It receives the scene's start data ("gameParams"), lets
// the concrete view create its game, follows the game's end and touch-lock signals, sets up the
// hint buttons, runs the game while its in-game menu is on screen (any menu that hides that menu
// pauses it), and republishes the game's end to the rest of the scene.
//
// Invariants: the view registers itself for injection when created; it is initialised once, when
// the start data arrives, and only then raises OnInitComplete; it owns the game and destroys it
// with itself. Start data without "gameParams", or a concrete view that creates no game, is an
// error line and leaves the view uninitialised.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "frame/GameParams.h"
#include "frame/InjectService.h"
#include "frame/ParamTable.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameTypes.h"
#include "game/TouchInput.h"
#include "menus/MenusService.h"

namespace morvik {

class GameView : public engine::Component, public IInjectFields {
    ENGINE_ABSTRACT_COMPONENT(GameView)

    std::shared_ptr<GameConfig> _gameConfig;  // designer-set; its Hints feed the hint buttons
    menus::MenuPrefab _gameMenu;              // designer-set, may be none

    // The first active game view in the loaded scenes, or nullptr.
    static GameView* FindActive();

    const std::shared_ptr<morvik::Game>& Game() const { return _game; }
    const morvik::GameParams& GameParams() const { return _gameParams; }
    OrderAssetType OrderType() const { return _gameParams.OrderType; }
    GameStateType GameState() const { return _gameState; }
    bool IsInitComplete() const { return _isInitComplete; }
    // Every touch receiver below the view when it was created.
    std::vector<framework::TouchReceiver*> TouchedElements() const;

    // The board's rectangle; none in the base.
    virtual engine::GameObject* BoardRt() const { return nullptr; }
    // The concrete view creates its game into `_game` here.
    virtual void InitWithLevelNumber(const morvik::GameParams& gameParams);

    // Ends the game as far as the scene is concerned, exactly as the game's own end does.
    void EndGame(GameStateType state, GameEndReasonType reason);

    engine::CallbackList<> OnInitComplete;
    engine::CallbackList<GameStateType, GameEndReasonType> OnChangeGameState;

    void Awake() override;
    void OnDestroy() override;
    // The base has no injected fields; concrete views list theirs after calling this.
    void ListInjectFields(InjectFieldList&) override {}

protected:
    void InitComplete();

    std::shared_ptr<morvik::Game> _game;
    engine::Handle<engine::CanvasGroup> _canvasGroup;

private:
    void OnSetData(ParamTablePtr data);
    void OnGameEnd(GameStateType state, GameEndReasonType reason);
    void OnLockedTouch(bool locked);
    void OnShowMenu(menus::BaseMenu* menu);
    void OnHideMenu(menus::BaseMenu* menu);
    bool IsGameMenu(const menus::BaseMenu* menu) const;
    void SetUpHints();

    std::vector<engine::Handle<framework::TouchReceiver>> _touchedElements;
    morvik::GameParams _gameParams;
    GameStateType _gameState = GameStateType::Play;
    bool _isInitComplete = false;
    bool _menuHandlers = false;
};

}  // namespace morvik
