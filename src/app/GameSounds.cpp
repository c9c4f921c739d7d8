#include "app/GameSounds.h"

#include "mathcross/views/MathCrossGameView.h"

namespace ceria::app {

void GameSounds::Start() { morvik::InjectService::BindFields(this); }

void GameSounds::Update() {
    if (_board) {
        // The move's sound waits for the frame after it: by then the board has checked every
        // equation, so more correct tiles than before mean the move finished one.
        if (!_tileAdded) return;
        _tileAdded = false;
        int correct = CorrectTiles();
        if (!_won) Play(correct > _correctTiles ? "correct" : "swap");
        _correctTiles = correct;
        return;
    }
    // The board exists once the scene's start data has arrived; listen from then on.
    if (!_gameView || !_gameView->GetBoard()) return;
    _board = _gameView->GetBoard();
    _board->OnAddedCell += engine::Action<morvik::mathcross::CellPtr>::Bind(
        this, &GameSounds::OnTileAdded);
    _board->OnComplete += engine::Action<>::Bind(this, &GameSounds::OnBoardComplete);
    _correctTiles = CorrectTiles();
}

void GameSounds::OnDestroy() {
    if (_board) {
        _board->OnAddedCell.RemoveReceiver(this);
        _board->OnComplete.RemoveReceiver(this);
    }
}

int GameSounds::CorrectTiles() const {
    int correct = 0;
    for (const auto& tile : _board->Cells())
        if (tile->IsCorrect()) ++correct;
    return correct;
}

void GameSounds::OnTileAdded(morvik::mathcross::CellPtr) { _tileAdded = true; }

void GameSounds::OnBoardComplete() {
    _won = true;
    Play("win");
}

void GameSounds::Play(const char* id) {
    if (auto* sounds = _soundsAndVibroService.Get()) sounds->PlaySound(id, morvik::AudioGroup::Game);
}

}  // namespace ceria::app
