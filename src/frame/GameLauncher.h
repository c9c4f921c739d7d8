// Starting a puzzle level: the level's GameParams go into the start data under "gameParams" and
// the puzzle game scene (SceneTargets) loads through the scene loader.
#pragma once

#include <string>

#include "frame/GameParams.h"

namespace morvik {

class GameLauncher {
public:
    static void PlayLevel(const GameParams& gameParams);
    static void PlayLevel(int levelNumber, OrderAssetType orderType, ParamTablePtr customData);
    static void PlayLevel(int levelNumber, const std::string& levelTitle, OrderAssetType orderType,
                          ParamTablePtr customData);
};

}  // namespace morvik
