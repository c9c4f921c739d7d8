// Opens the win or the lose menu when the scene's game ends, handing it the game (and for a loss
// the reason), and one second of game time later tries to show an interstitial ad.
//
// Menu data: "game" holds the std::shared_ptr<Game>; "reason" holds the GameEndReasonType.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/InjectService.h"
#include "game/GameTypes.h"
#include "menus/MenusService.h"
#include "services/ads/AdsService.h"

namespace morvik {

class GameView;

class GameStateChecker : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(GameStateChecker)

    static constexpr float INTERSTITIAL_DELAY_SECONDS = 1.0f;

    menus::MenuPrefab _winMenu;       // designer-set
    menus::MenuPrefab _loseMenu;      // designer-set
    bool _tryShowIntersitial = true;  // designer-set

    void Start() override;
    void OnDestroy() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_adsService); }

private:
    void OnChangeGameState(GameStateType state, GameEndReasonType reason);
    void TryShowInterstitial();
    engine::Routine ShowInterstitialLater();

    InjectField<AdsService> _adsService;
    engine::Handle<GameView> _gameView;
};

}  // namespace morvik
