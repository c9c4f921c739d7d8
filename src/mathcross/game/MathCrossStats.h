// The math-cross statistics of one player, per difficulty, kept in the settings store: games
// won, the best and the average time of a won game, and the games won without help (no lamp
// hint). Keys: "MathCrossWon<Difficult>", "MathCrossBestSeconds<Difficult>",
// "MathCrossTotalSeconds<Difficult>" and "MathCrossWonWithoutHelp<Difficult>", e.g.
// "MathCrossWonSenang". The time counts also when the pupil has hidden the timer.
//
// The texts shown for them are here too, so the win menu, the statistics panel and the progress
// view say the same: "Tanpa bantuan" or "2 petunjuk digunakan", and times as m:ss.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "mathcross/model/LevelDifficult.h"

namespace morvik::mathcross {

struct DifficultStats {
    int32_t Won = 0;
    int32_t BestSeconds = 0;  // 0 while none is won
    int64_t TotalSeconds = 0;
    int32_t WonWithoutHelp = 0;

    // Whole seconds, rounded down; 0 while none is won.
    int32_t AverageSeconds() const {
        return Won > 0 ? static_cast<int32_t>(TotalSeconds / Won) : 0;
    }
};

class MathCrossStats {
public:
    // The difficulties a game is played at, in order.
    static constexpr std::array<LevelDifficult, 4> Difficulties = {
        LevelDifficult::Senang, LevelDifficult::Sederhana, LevelDifficult::Susah,
        LevelDifficult::Pakar};

    static DifficultStats Get(LevelDifficult difficult);
    // Counts one won game; a negative time counts as 0.
    static void RecordWin(LevelDifficult difficult, int32_t seconds, int32_t hintsUsed);

    // "Tanpa bantuan" for 0, otherwise "<n> petunjuk digunakan".
    static std::string HelpText(int32_t hintsUsed);
    // "m:ss"; "-" for 0 (nothing won yet).
    static std::string TimeText(int32_t seconds);
    // One line for a difficulty: "Senang: menang 3, terbaik 1:05, purata 2:10, tanpa bantuan 1".
    static std::string SummaryLine(LevelDifficult difficult);
};

}  // namespace morvik::mathcross
