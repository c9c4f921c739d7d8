// The designer rows of the four difficulties, one per LevelDifficult member except Unknown. The
// game configuration takes its rows from here; the generator tool prints levels of each row for
// tuning. Odd sizes keep the last row and column usable: numbers stand on even squares only.
#pragma once

#include <array>
#include <optional>

#include "mathcross/model/DifficultConfig.h"

namespace morvik::mathcross {

inline constexpr std::array<DifficultConfig, 4> DifficultRows{{
    {LevelDifficult::Senang, {7, 7}, 10, 30, 30},
    {LevelDifficult::Sederhana, {9, 9}, 20, 40, 30},
    {LevelDifficult::Susah, {11, 11}, 50, 50, 25},
    {LevelDifficult::Pakar, {13, 13}, 99, 60, 20},
}};

// The row of `difficult`, or nothing (Unknown has no row).
constexpr std::optional<DifficultConfig> FindDifficultRow(LevelDifficult difficult) {
    for (const DifficultConfig& row : DifficultRows)
        if (row.Difficult == difficult) return row;
    return std::nullopt;
}

}  // namespace morvik::mathcross
