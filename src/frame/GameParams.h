// The start record of a puzzle level, handed to the game scene under "gameParams".
#pragma once

#include <string>

#include "engine/core/Format.h"
#include "frame/ParamTable.h"

namespace morvik {

// Which level order a level is taken from.
enum class OrderAssetType { Levels = 0, Daily = 1 };

struct GameParams {
    int LevelNumber = 0;
    std::string LevelTitle;
    OrderAssetType OrderType = OrderAssetType::Levels;
    ParamTablePtr CustomData;  // may be none

    GameParams() = default;
    GameParams(int levelNumber, ParamTablePtr customData)
        : GameParams(levelNumber, OrderAssetType::Levels, std::move(customData)) {}
    GameParams(int levelNumber, OrderAssetType orderType, ParamTablePtr customData)
        : GameParams(levelNumber, engine::Format("Level {0}", levelNumber), orderType,
                     std::move(customData)) {}
    GameParams(int levelNumber, std::string levelTitle, OrderAssetType orderType,
               ParamTablePtr customData)
        : LevelNumber(levelNumber),
          LevelTitle(std::move(levelTitle)),
          OrderType(orderType),
          CustomData(std::move(customData)) {}
};

}  // namespace morvik
