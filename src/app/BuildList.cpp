/*
 * Puts the five fixed scenes at the positions their SceneIndex constants name, adds the mini-game
 * scenes behind them, and gives the framework those same constants and the lobby's name as its
 * scene targets.
 */
#include "app/AppScenes.h"

#include <string>

#include "app/MiniGames.h"
#include "app/SharedMenus.h"

namespace ceria::app {

namespace {
constexpr const char* LOBBY_SCENE_NAME = "QM_StartMenu";
}

std::vector<engine::SceneBuildEntry> BuildList() {
    RegisterMenuBlueprints();
    std::vector<engine::SceneBuildEntry> list(LOBBY_SCENE + 1);
    list[START_SCENE] = {"Scenes/Start.scene", BuildStartScene};
    list[LOADER_SCENE] = {"Scenes/Loader.scene", BuildLoaderScene};
    list[MATH_CROSS_MENU_SCENE] = {"Scenes/MathCrossMenu.scene", BuildMathCrossMenuScene};
    list[MATH_CROSS_GAME_SCENE] = {"Scenes/MathCrossGame.scene", BuildMathCrossGameScene};
    list[LOBBY_SCENE] = {"Scenes/" + std::string(LOBBY_SCENE_NAME) + ".scene", BuildLobbyScene};
    // Appended after the fixed slots, so indexes 0 to 4 hold however many mini-games there are;
    // the first mini-game gets index 5.
    for (engine::SceneBuildEntry& entry : MiniGameSceneEntries()) list.push_back(std::move(entry));
    return list;
}

morvik::SceneTargets SceneTargetsOfTheApp() {
    return {.FirstSceneIndex = LOBBY_SCENE,
            .GameSceneIndex = MATH_CROSS_GAME_SCENE,
            .MathCrossMenuSceneIndex = MATH_CROSS_MENU_SCENE,
            .LobbySceneName = LOBBY_SCENE_NAME};
}

}  // namespace ceria::app
