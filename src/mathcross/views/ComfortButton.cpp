#include "mathcross/views/ComfortButton.h"

namespace morvik::mathcross {

MathCrossGame* ComfortButton::Game() const {
    MathCrossGameView* view = _gameView.Get();
    return view ? view->MathCross() : nullptr;
}

void ComfortButton::Update() {
    if (_type != ComfortType::Undo || !_btn) return;
    const MathCrossGame* game = Game();
    _btn->interactable = game && game->CanUndo();
}

void ComfortButton::OnClick() {
    MathCrossGame* game = Game();
    if (!game) return;
    if (_type == ComfortType::Undo) {
        game->Undo();
    } else {
        game->Restart();
    }
}

}  // namespace morvik::mathcross
