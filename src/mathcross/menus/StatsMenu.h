// The "Statistik" panel of the math-cross menu: one line per difficulty with the games won, the
// best and the average time and the games won without help (MathCrossStats), read afresh each
// time the panel opens, so a win just played is there.
//
// Designer fields: `_lines`, one label per difficulty in MathCrossStats::Difficulties order.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "menus/MenusService.h"

namespace morvik::mathcross {

class StatsMenu : public menus::BaseMenu {
    ENGINE_COMPONENT(StatsMenu)

    std::vector<engine::Handle<engine::Text>> _lines;  // designer-set

    StatsMenu() { _needHideOtherMenus = false; }

    void ShowStart() override;
};

}  // namespace morvik::mathcross
