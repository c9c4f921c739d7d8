#include "app/AppScenes.h"

#include "app/MatchingLevels.h"
#include "app/SharedMenus.h"

namespace ceria::app {

std::vector<engine::SceneBuildEntry> BuildList() {
    RegisterMenuBlueprints();
    std::vector<engine::SceneBuildEntry> scenes = {
        {"Scenes/Start.scene", BuildStartScene},
        {"Scenes/Loader.scene", BuildLoaderScene},
        {"Scenes/MathCrossMenu.scene", BuildMathCrossMenuScene},
        {"Scenes/MathCrossGame.scene", BuildMathCrossGameScene},
        {"Scenes/QM_StartMenu.scene", BuildLobbyScene},
    };
    // Each matching level reads its description when its scene is built, so a fixed
    // description shows at the next load.
    for (const std::string& name : MatchingLevelNames()) {
        scenes.push_back({"Scenes/" + name + ".scene", [name](engine::Scene& scene) {
                              if (auto level = LoadMatchingLevel(name)) {
                                  BuildMatchingScene(scene, *level);
                              } else {
                                  BuildMissingMatchingScene(scene);
                              }
                          }});
    }
    return scenes;
}

}  // namespace ceria::app
