// What the progress view shows, read from the settings store: each level's best score against
// the score that counts as passing it, and the days of the current week on which the app was
// started.
//
// A level counts as tried once its high-score key exists (a mini-game writes it when a game ends
// above it); it is passed when that score reaches its threshold. The threshold of level k is the
// score that opens button k+1; the last level of a screen, which opens nothing, is held to the
// threshold of the level before it.
//
// The days played are kept under "DaysPlayed": the last seven distinct start-up dates, oldest
// first, as "YYYY-MM-DD" joined by commas. A date that does not read as one is dropped.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "lobby/LevelScreens.h"

namespace lobby {

enum class LevelState { NotTried, Open, Passed };

struct LevelProgress {
    int number = 0;
    std::string scene;
    float best = 0;
    float threshold = 0;
    LevelState state = LevelState::NotTried;

    // The bar's filled share: best over threshold, 0 ... 1.
    float Fill() const;
};

// One entry per level of `screen`, in level order.
std::vector<LevelProgress> ReadProgress(const LevelScreen& screen);

inline constexpr const char* DAYS_PLAYED_KEY = "DaysPlayed";

// The local calendar date now.
std::chrono::year_month_day Today();
// "2026-12-24".
std::string DateText(std::chrono::year_month_day day);
// Adds `day` to the stored days unless it is there already, keeping the last seven; true when
// it was added.
bool RecordLaunchDay(std::chrono::year_month_day day);
// Monday first: whether the app was started on that weekday of the week that holds `today`.
std::array<bool, 7> DaysPlayedThisWeek(std::chrono::year_month_day today);
// Monday first: "Isnin" ... "Ahad".
inline constexpr std::array<const char*, 7> WEEKDAY_NAMES = {"Isnin", "Selasa", "Rabu", "Khamis",
                                                             "Jumaat", "Sabtu", "Ahad"};

}  // namespace lobby
