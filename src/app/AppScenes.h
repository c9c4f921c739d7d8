// The scenes of the app, built in code, and the build list that names them. The indexes below
// are the one definition of where each scene stands; the framework's scene changes get theirs
// from SceneTargetsOfTheApp.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/SceneTargets.h"

namespace morvik {
class HintButtonUniversal;
}

namespace ceria::app {

enum SceneIndex : int {
    START_SCENE = 0,
    LOADER_SCENE = 1,            // "Loader"
    MATH_CROSS_MENU_SCENE = 2,   // the math-cross menu, where a won game returns
    MATH_CROSS_GAME_SCENE = 3,   // the puzzle game
    LOBBY_SCENE = 4,             // the lobby "QM_StartMenu", the first scene after start-up
};

std::vector<engine::SceneBuildEntry> BuildList();
// The framework's targets in BuildList(), the lobby named as the build list names it.
morvik::SceneTargets SceneTargetsOfTheApp();

void BuildStartScene(engine::Scene& scene);
void BuildLoaderScene(engine::Scene& scene);
void BuildMathCrossMenuScene(engine::Scene& scene);
void BuildMathCrossGameScene(engine::Scene& scene);
// The lamp hint button that the game scene's hints view copies for every hint of the game,
// built under `parent`.
morvik::HintButtonUniversal* MakeHintButtonModel(engine::GameObject* parent);
void BuildLobbyScene(engine::Scene& scene);
// A word level from its description (a resource path under levels/words/).
void BuildWordScene(engine::Scene& scene, const std::string& levelPath);

}  // namespace ceria::app
