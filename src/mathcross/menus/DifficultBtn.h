// One difficulty button of the difficulty pop-up: at its first frame it listens to the UI button on
// its own element, and each click raises `_onClick` with its difficulty.
//
// Designer fields: `_difficult` and `_onClick` (in the pop-up bound to
// SelectDifficultMenu::OnClickDifficultBtn). Listeners are bound to their receivers, so a copied
// button starts with an empty `_onClick`: bind it in the builder that makes the button.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "mathcross/model/LevelDifficult.h"

namespace morvik::mathcross {

class DifficultBtn : public engine::Component {
    ENGINE_COMPONENT(DifficultBtn)

    LevelDifficult _difficult = LevelDifficult::Unknown;  // designer-set
    engine::CallbackList<LevelDifficult> _onClick;        // designer-bound

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Handle<engine::Button> _btn;
};

}  // namespace morvik::mathcross
