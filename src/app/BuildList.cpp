#include "app/AppScenes.h"

#include "app/MatchingLevels.h"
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
    // Each matching level reads its description when its scene is built, so a fixed
    // description shows at the next load.
    for (const std::string& name : MatchingLevelNames()) {
        entries.push_back({"Scenes/" + name + ".scene", [name](engine::Scene& scene) {
                               if (auto level = LoadMatchingLevel(name)) {
                                   BuildMatchingScene(scene, *level);
                               } else {
                                   BuildMissingMatchingScene(scene);
                               }
                           }});
    }
    return entries;
}

}  // namespace ceria::app
