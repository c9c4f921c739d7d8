// The designer rows of the four difficulties, one per LevelDifficult member except Unknown. The
// game configuration takes its rows from here; the generator tool prints levels of each row for
// tuning. Odd sizes keep the last row and column usable: numbers stand on even squares only.
//
// The tray always takes at least one number per equation, about half of a level's numbers on
// every size, so a share below roughly 50 % has no effect. The shares rise with the difficulty
// from that floor: measured over 300 levels each, they leave about 52 %, 53 %, 56 % and 59 % of
// the numbers in the tray. Pakar keeps 60 %, its tray already holding some 26 tiles.
#pragma once

#include <array>
#include <optional>

#include "mathcross/model/DifficultConfig.h"

namespace morvik::mathcross {

inline constexpr std::array<DifficultConfig, 4> DifficultRows{{
    {LevelDifficult::Senang, {7, 7}, 10, 50, 30},
    {LevelDifficult::Sederhana, {9, 9}, 20, 55, 30},
    {LevelDifficult::Susah, {11, 11}, 50, 58, 25},
    {LevelDifficult::Pakar, {13, 13}, 99, 60, 20},
}};

// The row of `difficult`, or nothing (Unknown has no row).
constexpr std::optional<DifficultConfig> FindDifficultRow(LevelDifficult difficult) {
    for (const DifficultConfig& row : DifficultRows)
        if (row.Difficult == difficult) return row;
    return std::nullopt;
}

}  // namespace morvik::mathcross
