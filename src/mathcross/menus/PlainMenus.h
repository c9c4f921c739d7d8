// The math-cross menus whose content lies entirely in their blueprints: the coin shop, the
// in-game menu, the pause menu and the settings. Their buttons are the ordinary menu buttons.
// Each hides the other open menus when shown unless its blueprint says otherwise.
//
// GameMenu is the in-game menu: the game view runs the game while it is shown and pauses it while
// it is hidden, so opening the pause, settings or coin menu over the game pauses it.
#pragma once

#include "menus/MenusService.h"

namespace morvik::mathcross {

class CoinsMenu : public menus::BaseMenu {
    ENGINE_COMPONENT(CoinsMenu)
    CoinsMenu() { _needHideOtherMenus = true; }
};

class GameMenu : public menus::BaseMenu {
    ENGINE_COMPONENT(GameMenu)
    GameMenu() { _needHideOtherMenus = true; }
};

class PauseMenu : public menus::BaseMenu {
    ENGINE_COMPONENT(PauseMenu)
    PauseMenu() { _needHideOtherMenus = true; }
};

class SettingsMenu : public menus::BaseMenu {
    ENGINE_COMPONENT(SettingsMenu)
    SettingsMenu() { _needHideOtherMenus = true; }
};

}  // namespace morvik::mathcross
