// A question with two answers, over the menu that asks it: "Ya" closes the pop-up and runs the
// asker's action, "Tidak" only closes it. Used before something the pupil cannot take back (a new
// game drops the saved one).
//
// Menu data: "text" (std::string, the question) and "callback" (engine::Action<>, what "Ya"
// does; none runs nothing). Designer fields: `_text` (label), `_yesBtn`, `_noBtn` (UI buttons).
#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "menus/MenusService.h"

namespace morvik::menus {

class ConfirmMenu : public BaseMenu {
    ENGINE_COMPONENT(ConfirmMenu)

    static constexpr const char* YES = "Ya";
    static constexpr const char* NO = "Tidak";

    engine::Handle<engine::Text> _text;     // designer-set
    engine::Handle<engine::Button> _yesBtn;  // designer-set
    engine::Handle<engine::Button> _noBtn;   // designer-set

    ConfirmMenu() { _needHideOtherMenus = false; }

    // Asks `question` in the scene's confirm pop-up; false when the scene has none.
    static bool Ask(const std::string& question, engine::Action<> onYes);

    void SetData(ParamTablePtr data) override;
    void Start() override;

private:
    void OnClickYes();
    void OnClickNo();

    engine::Action<> _onYes;
};

}  // namespace morvik::menus
