/*
 * Looks the game up at click time and forwards to Undo or, for the other type, Restart.
 */
#include "mathcross/views/ComfortButton.h"

namespace morvik::mathcross {

void ComfortButton::OnClick() {
    MathCrossGameView* view = _gameView.Get();
    MathCrossGame* game = view ? view->MathCross() : nullptr;
    if (!game) return;
    if (_type == ComfortType::Undo) {
        game->Undo();
    } else {
        game->Restart();
    }
}

}  // namespace morvik::mathcross
