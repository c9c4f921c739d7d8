// What a pupil did: every finished play of a mini-game level (FinishedPlays.h), kept in the pupil's
// own folder as "PlayHistory.json", for the progress screen and the reports.
//
// The file stays small however long a pupil plays: the last MAX_RECENT plays are kept one by one
// (date, seconds, right and wrong answers, words or pairs done, hints, score); older ones are
// folded into one total per level, and the distinct days played are kept for the last MAX_DAYS
// days of play. Every question about a level (plays, time, accuracy, best score, last played)
// counts the folded totals and the recent plays alike.
//
// The file is a kept file (SaveHelper.h): a damaged one is set aside and its previous version
// read; a play that cannot be saved shows the save-failed notice like any other save.
// Dates are local calendar dates as "YYYY-MM-DD", so text order is date order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "frame/FinishedPlays.h"

namespace morvik {

struct PlayEntry {
    std::string Scene;
    std::string Date;
    double Seconds = 0;
    int32_t Right = 0;
    int32_t Wrong = 0;
    int32_t Done = 0;
    int32_t Hints = 0;
    float Score = 0;
    CERIA_JSON_MEMBERS(PlayEntry, Scene, Date, Seconds, Right, Wrong, Done, Hints, Score)
};

// One level's plays summed.
struct LevelTotals {
    std::string Scene;
    int32_t Plays = 0;
    double Seconds = 0;
    int32_t Right = 0;
    int32_t Wrong = 0;
    int32_t Done = 0;
    int32_t Hints = 0;
    float Best = 0;
    std::string LastPlayed;
    CERIA_JSON_MEMBERS(LevelTotals, Scene, Plays, Seconds, Right, Wrong, Done, Hints, Best, LastPlayed)

    void Add(const PlayEntry& play);
    void Add(const LevelTotals& other);
    // Right answers over all answers, 0 ... 1; none without an answer.
    std::optional<float> Accuracy() const;
};

struct PlayHistoryData {
    std::vector<PlayEntry> Recent;   // oldest first
    std::vector<LevelTotals> Folded;
    std::vector<std::string> Days;   // distinct, oldest first
    CERIA_JSON_MEMBERS(PlayHistoryData, Recent, Folded, Days)

    // The level's plays, folded and recent; Plays == 0 when it was never played.
    LevelTotals Level(std::string_view scene) const;
    // Seconds of every play on or after `fromDate` (recent plays only: older ones are folded).
    double SecondsSince(std::string_view fromDate) const;
    double TotalSeconds() const;
    // The days played on or after `fromDate`.
    int DaysPlayedSince(std::string_view fromDate) const;
};

class PlayHistory {
public:
    static constexpr std::string_view FILENAME = "PlayHistory.json";
    static constexpr size_t MAX_RECENT = 400;
    static constexpr size_t MAX_DAYS = 60;

    // The current pupil's history (empty when there is none).
    static PlayHistoryData Read();
    // The history in a pupil folder given by its path.
    static PlayHistoryData ReadFile(const std::string& path);
    // Adds the play on `date` to the current pupil's history and saves it; false when not saved.
    static bool Record(const FinishedPlay& play, const std::string& date);
    // The history with `play` added and folded to its bounds (no file involved).
    static void Add(PlayHistoryData& data, const PlayEntry& play);

    // From now on every finished play is recorded for the pupil playing, on the date `today` gives.
    static void Listen(std::function<std::string()> today);
};

}  // namespace morvik
