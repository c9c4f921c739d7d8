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
        {"Scenes/QM_GameWord.scene",
         [](engine::Scene& s) { BuildWordScene(s, "levels/words/QM_GameWord.json"); }},
    };
}

}  // namespace ceria::app
