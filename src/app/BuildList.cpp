#include "app/AppScenes.h"

#include "app/MiniGames.h"
#include "app/SharedMenus.h"

namespace ceria::app {

std::vector<engine::SceneBuildEntry> BuildList() {
    RegisterMenuBlueprints();
    std::vector<engine::SceneBuildEntry> entries = {
        {"Scenes/Start.scene", BuildStartScene},
        {"Scenes/Loader.scene", BuildLoaderScene},
        {"Scenes/MathCrossMenu.scene", BuildMathCrossMenuScene},
        {"Scenes/MathCrossGame.scene", BuildMathCrossGameScene},
        {"Scenes/QM_StartMenu.scene", BuildLobbyScene},
    };
    for (engine::SceneBuildEntry& entry : MiniGameSceneEntries()) entries.push_back(std::move(entry));
    return entries;
}

}  // namespace ceria::app
