/*
 * Keeps one SceneTargets in the current engine's state; Set overwrites it whole, and Current
 * returns a reference to it.
 */
#include "frame/SceneTargets.h"

#include "engine/core/EngineState.h"

namespace morvik {

const SceneTargets& SceneTargets::Current() {
    return engine::EngineState::Current().Get<SceneTargets>();
}

void SceneTargets::Set(SceneTargets targets) {
    engine::EngineState::Current().Get<SceneTargets>() = std::move(targets);
}

}  // namespace morvik
