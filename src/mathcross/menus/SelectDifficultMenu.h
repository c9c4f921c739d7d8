// The difficulty pop-up of the math-cross menu scene. It is shown with the world position where
// the pop-up stands and the callback that receives the chosen difficulty; each difficulty button
// passes its difficulty on to that callback. The pop-up does not hide itself: the chosen level's
// launch replaces the scene.
//
// Menu data: "position" (engine::Vec3 world position; required: without it the pop-up stays
// where its blueprint put it, with an error line) and "callback"
// (engine::Action<LevelDifficult>; optional).
//
// Designer fields: `_popup` (the pop-up's movable root).
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "mathcross/model/LevelDifficult.h"
#include "menus/MenusService.h"

namespace morvik::mathcross {

class SelectDifficultMenu : public menus::BaseMenu {
    ENGINE_COMPONENT(SelectDifficultMenu)

    engine::Handle<engine::GameObject> _popup;  // designer-set

    SelectDifficultMenu() { _needHideOtherMenus = true; }

    void SetData(ParamTablePtr data) override;
    void OnClickDifficultBtn(LevelDifficult difficult);

private:
    engine::Action<LevelDifficult> _selectDifficultCallback;
};

}  // namespace morvik::mathcross
