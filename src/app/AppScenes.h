// The scenes of the app, built in code, and the build list that names them. The framework's
// scene changes rely on the indexes: 0 start, 1 "Loader", 2 the math-cross menu, 3 the puzzle
// game, 4 the lobby "QM_StartMenu" (the first scene after start-up).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace ceria::app {

std::vector<engine::SceneBuildEntry> BuildList();

void BuildStartScene(engine::Scene& scene);
void BuildLoaderScene(engine::Scene& scene);
void BuildMathCrossMenuScene(engine::Scene& scene);
void BuildMathCrossGameScene(engine::Scene& scene);
void BuildLobbyScene(engine::Scene& scene);
// A word level from its description (a resource path under levels/words/).
void BuildWordScene(engine::Scene& scene, const std::string& levelPath);

}  // namespace ceria::app
