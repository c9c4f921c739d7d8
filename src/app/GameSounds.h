// The game scene's sound cues: a soft swap when a tile lands on the board, a chime when a move
// completes an equation, and the win tune when the board is solved. It follows the game the view
// creates when the start data arrives, and stops listening when the scene ends.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/InjectService.h"
#include "mathcross/model/Cell.h"
#include "services/SoundsAndVibroService.h"

namespace morvik::mathcross {
class Board;
class MathCrossGameView;
}  // namespace morvik::mathcross

namespace ceria::app {

class GameSounds : public engine::Component, public morvik::IInjectFields {
    ENGINE_COMPONENT(GameSounds)

    engine::Handle<morvik::mathcross::MathCrossGameView> _gameView;  // designer-set

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ListInjectFields(morvik::InjectFieldList& fields) override {
        fields.Add(_soundsAndVibroService);
    }

private:
    void OnTileAdded(morvik::mathcross::CellPtr tile);
    void OnBoardComplete();
    int CorrectTiles() const;
    void Play(const char* id);

    morvik::InjectField<morvik::SoundsAndVibroService> _soundsAndVibroService;
    std::shared_ptr<morvik::mathcross::Board> _board;
    int _correctTiles = 0;
    bool _tileAdded = false;
    bool _won = false;
};

}  // namespace ceria::app
