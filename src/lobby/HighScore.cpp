#include "lobby/HighScore.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLookup.h"
#include "engine/io/Settings.h"

namespace lobby {

void HighScore::Start() {
    engine::GameObject* found = engine::FindByName("HighScore");
    hs = found ? found->GetComponent<engine::Text>() : nullptr;
    if (engine::Text* label = hs.Get()) label->text = engine::ToText(engine::Settings::GetFloat(minigames::HighScoreKey(SCENE), 0.0f));
}

}  // namespace lobby
