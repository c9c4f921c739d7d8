// One designer row of the math-cross configuration: the grid size, the largest number, the share
// of number tiles moved to the tray and the chance that an emptied square carries a coin.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "mathcross/model/LevelDifficult.h"

namespace morvik::mathcross {

struct DifficultConfig {
    LevelDifficult Difficult = LevelDifficult::Unknown;
    // Grid width (x) and height (y); an equation needs at least 5 squares in a row.
    engine::Int2 Size;
    // Every number of a generated level lies in 1..MaxNumber.
    int32_t MaxNumber = 0;
    int32_t PercentageNumbersToPocket = 0;
    int32_t PercentageRewards = 0;
};

}  // namespace morvik::mathcross
