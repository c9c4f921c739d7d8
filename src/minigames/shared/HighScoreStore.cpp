#include "minigames/shared/HighScoreStore.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"

namespace minigames {

std::string HighScoreKey(std::string_view sceneName) {
    return std::string(sceneName) + std::string(HIGH_SCORE_SUFFIX);
}

float HighScoreStore::Open(const engine::Component& controller) {
    const engine::Scene* scene = controller.Owner()->GetScene();
    _key = HighScoreKey(scene ? scene->Name() : std::string());
    return engine::Settings::GetFloat(_key, 0.0f);
}

void HighScoreStore::Offer(float score, float& highScore) const {
    if (score <= highScore) return;
    highScore = score;
    engine::Settings::SetFloat(_key, highScore);
}

}  // namespace minigames
