// A pupil for the demo and the end-to-end tests: it looks at the running game scene the way a
// child looks at the screen (where is the first tile in the tray, where is its square) and
// answers with script commands for the script driver, so every move goes through the real
// pointer input, drags and drops.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class ScriptDriver;
}

namespace morvik::mathcross {
class CellView;
class MathCrossGameView;
}

namespace ceria::app {

// The first component T in the loaded scenes, in load order, each depth first; nullptr if none.
template <typename T>
T* FindInLoadedScenes() {
    auto& scenes = engine::Engine::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (engine::GameObject* root : scenes.GetSceneAt(i)->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

// The game view of the loaded game scene, or nullptr.
morvik::mathcross::MathCrossGameView* FindGameView();

// Where to press a tile and where to let the finger go (screen pixels) so that the tile, which
// rides above the finger while it is dragged, lands on `tileTarget`.
struct PlannedDrag {
    engine::Vec2 from;
    engine::Vec2 to;
};
std::optional<PlannedDrag> PlanDrag(const morvik::mathcross::CellView* tile,
                                    engine::Vec2 tileTarget);
// The drag of the first tray tile onto the board square it belongs on; none when the tray is
// empty or there is no game.
std::optional<PlannedDrag> PlanNextSolvingDrag();

// The screen centre of the board square `square`; none when it is not on the board.
std::optional<engine::Vec2> SquareCentre(engine::Int2 square);

// A script line that drags from one screen point to another over `seconds`.
std::string DragCommand(const engine::ScriptDriver& driver, engine::Vec2 fromScreen,
                        engine::Vec2 toScreen, float seconds = 0.4f);

}  // namespace ceria::app
