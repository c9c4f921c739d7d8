// The enumerations every puzzle game shares (how a game ends, how its timer counts, how a hint is
// paid) and the one number conversion the game core needs: seconds truncated toward zero into a
// 32-bit integer. The conversion saturates at the integer's limits and reads NaN as 0, so a timer
// value or a delay read from a damaged file can never make the conversion undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace morvik {

enum class GameStateType : int32_t { Play = 0, Win = 1, Lose = 2, Wrong = 3 };
enum class GameEndReasonType : int32_t { Unknown = 0, LeftTime = 1, LeftSteps = 2 };
enum class TimerType : int32_t { Unknown = 0, Increase = 1, Decrease = 2 };
enum class TimerUpdateType : int32_t { Unknown = 0, Seconds = 1, Milliseconds = 2 };
enum class HintPriceType : int32_t { Ad = 0, Coins = 1 };

// `value` truncated toward zero, clamped to the 32-bit range; NaN gives 0.
inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace morvik
