// A place where the generator may start a new equation: its first square in walking order (a
// number square, or the empty origin), its length (5 or 7) and its direction. Going right or up
// increases the coordinate; going left or down the start square is the equation's result.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace morvik::mathcross {

struct FreeIndexModel {
    engine::Int2 Index;
    int32_t Length = 0;
    bool IsHorizontal = false;
    bool IsIncrease = false;

    // The unit step from one square of the equation to the next in walking order.
    constexpr engine::Int2 Step() const {
        const int32_t sign = IsIncrease ? 1 : -1;
        return IsHorizontal ? engine::Int2{sign, 0} : engine::Int2{0, sign};
    }
};

}  // namespace morvik::mathcross
