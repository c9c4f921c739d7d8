#include "app/AppScenes.h"

#include "app/SharedMenus.h"

namespace ceria::app {

std::vector<engine::SceneBuildEntry> BuildList() {
    RegisterMenuBlueprints();
    return {
        {"Scenes/Start.scene", BuildStartScene},
        {"Scenes/Loader.scene", BuildLoaderScene},
        {"Scenes/MathCrossMenu.scene", BuildMathCrossMenuScene},
        {"Scenes/MathCrossGame.scene", BuildMathCrossGameScene},
        {"Scenes/QM_StartMenu.scene", BuildLobbyScene},
    };
}

}  // namespace ceria::app
