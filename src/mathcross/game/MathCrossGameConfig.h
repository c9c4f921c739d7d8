// The math-cross game scene's configuration: the hint buttons (from GameConfig) and one
// generator row per difficulty.
//
// A difficulty without a row plays a row picked at random from the list, while the game keeps the
// difficulty it was asked for. A configuration with no rows at all cannot make a level, so it is
// an error line and the built-in row of the difficulty is used (Senang's for Unknown).
#pragma once

#include <memory>
#include <vector>

#include "game/GameConfig.h"
#include "mathcross/model/DifficultConfig.h"
#include "mathcross/model/LevelDifficult.h"

namespace morvik::mathcross {

struct MathCrossGameConfig : GameConfig {
    std::vector<DifficultConfig> DifficultConfigs;

    DifficultConfig GetDifficultConfig(LevelDifficult difficult) const;

    // The shipped configuration: the built-in rows of the four difficulties and the lamp hint,
    // paid with coins. The hint's icon is left to the scene that shows the button.
    static std::shared_ptr<MathCrossGameConfig> CreateDefault();
};

}  // namespace morvik::mathcross
