/*
 * Receives the pop-up's data and relays the chosen difficulty to the callback kept from it.
 */
#include "mathcross/menus/SelectDifficultMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace morvik::mathcross {

void SelectDifficultMenu::SetData(ParamTablePtr data) {
    // The callback is stored before the position is checked, so a choice still gets through when
    // the position is missing. Absent data replaces an earlier callback with an empty one.
    _selectDifficultCallback = data ? data->GetOr("callback", engine::Action<LevelDifficult>())
                                    : engine::Action<LevelDifficult>();
    const engine::Vec3* position = data ? data->Find<engine::Vec3>("position") : nullptr;
    if (!position) {
        engine::Log::Error("SelectDifficultMenu: the menu data holds no \"position\"");
        return;
    }
    if (engine::GameObject* popup = _popup.Get()) popup->Rect().SetPosition(*position);
}

void SelectDifficultMenu::OnClickDifficultBtn(LevelDifficult difficult) {
    if (_selectDifficultCallback) _selectDifficultCallback(difficult);
}

}  // namespace morvik::mathcross
