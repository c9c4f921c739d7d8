// The label that shows the best score of the column-sums level ("QM_GameVerticalHighScore") on
// the lobby, read once at its first frame from the settings store (absent: 0).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "minigames/shared/HighScoreStore.h"

namespace lobby {

class HighScore : public engine::Component {
    ENGINE_COMPONENT(HighScore)
    static constexpr std::string_view SCENE = "QM_GameVertical";

    // The label it writes: the active object named "HighScore", found at the first frame.
    engine::Handle<engine::Text> hs;

    void Start() override;
};

}  // namespace lobby
