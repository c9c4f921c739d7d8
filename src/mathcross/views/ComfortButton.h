// A button of the game scene that gives the pupil one of the game's comforts: undo the last move
// ("Undur") or start the same board again ("Ulang"). It asks the scene's game view for its game at
// each click, so it works for whichever game the view has made. "Undur" looks and acts disabled
// while there is nothing to undo; a click after the game is over does nothing.
#pragma once

#include "engine/core/Object.h"
#include "mathcross/views/MathCrossGameView.h"
#include "menus/Buttons.h"

namespace morvik::mathcross {

enum class ComfortType { Undo = 0, Restart = 1 };

class ComfortButton : public menus::ClickButton {
    ENGINE_COMPONENT(ComfortButton)

    engine::Handle<MathCrossGameView> _gameView;  // designer-set
    ComfortType _type = ComfortType::Undo;        // designer-set

    void Update() override;

protected:
    void OnClick() override;

private:
    MathCrossGame* Game() const;
};

}  // namespace morvik::mathcross
