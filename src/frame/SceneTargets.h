// The scenes the framework's own changes go to, by meaning. The framework does not know the
// app's build list; the app defines its scenes once and hands these targets over when it starts
// an engine. They belong to the engine (EngineState.h): a new engine has none, and a change to a
// target that was never handed over asks for an index outside the build list (nothing loads).
#pragma once

#include <string>

namespace morvik {

struct SceneTargets {
    int FirstSceneIndex = -1;           // where the preloader goes after start-up
    int GameSceneIndex = -1;            // the puzzle game scene GameLauncher loads
    int MathCrossMenuSceneIndex = -1;   // where the math-cross win menu returns
    std::string LobbySceneName;         // where the math-cross main menu's back button goes

    static const SceneTargets& Current();
    static void Set(SceneTargets targets);
};

}  // namespace morvik
