/*
 * Keeps four counters per difficulty in the settings store and formats them for display. RecordWin
 * is a read, change and write back: it starts from Get, which pulls stored values into range, so a
 * bad stored number is corrected by the next recorded win. SummaryLine goes through Get as well
 * and holds no state of its own.
 */
#include "mathcross/game/MathCrossStats.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace morvik::mathcross {

namespace {

// The difficulty's ToString text is part of the stored key, so changing that text would leave
// earlier counts unread.
std::string Key(std::string_view what, LevelDifficult difficult) {
    return "MathCross" + std::string(what) + ToString(difficult);
}

}  // namespace

DifficultStats MathCrossStats::Get(LevelDifficult difficult) {
    DifficultStats stats;
    stats.Won = std::max(0, engine::Settings::GetInt(Key("Won", difficult), 0));
    stats.BestSeconds = std::max(0, engine::Settings::GetInt(Key("BestSeconds", difficult), 0));
    stats.TotalSeconds = std::max(0, engine::Settings::GetInt(Key("TotalSeconds", difficult), 0));
    // Never more than the games won: with 3 won and 5 stored, this gives 3. The bound also keeps
    // the increment in RecordWin from overflowing, since Won is below the maximum there.
    stats.WonWithoutHelp =
        std::clamp(engine::Settings::GetInt(Key("WonWithoutHelp", difficult), 0), 0, stats.Won);
    return stats;
}

void MathCrossStats::RecordWin(LevelDifficult difficult, int32_t seconds, int32_t hintsUsed) {
    seconds = std::max(0, seconds);
    DifficultStats stats = Get(difficult);
    // At the maximum the whole win is dropped, times included, so the average still matches the
    // count.
    if (stats.Won == std::numeric_limits<int32_t>::max()) return;
    ++stats.Won;
    // A best of 0 means none yet, so the first win is taken as it is: wins of 90, 75 and 80
    // seconds leave 90, 75 and 75.
    if (stats.BestSeconds == 0 || seconds < stats.BestSeconds) stats.BestSeconds = seconds;
    stats.TotalSeconds += seconds;
    if (hintsUsed <= 0) ++stats.WonWithoutHelp;
    engine::Settings::SetInt(Key("Won", difficult), stats.Won);
    engine::Settings::SetInt(Key("BestSeconds", difficult), stats.BestSeconds);
    // Saturates rather than wraps: 68 years of play, but a hand-edited file can start anywhere.
    engine::Settings::SetInt(Key("TotalSeconds", difficult),
                             static_cast<int32_t>(std::min<int64_t>(
                                 stats.TotalSeconds, std::numeric_limits<int32_t>::max())));
    engine::Settings::SetInt(Key("WonWithoutHelp", difficult), stats.WonWithoutHelp);
}

std::string MathCrossStats::HelpText(int32_t hintsUsed) {
    if (hintsUsed <= 0) return "Tanpa bantuan";
    return engine::Format("{0} petunjuk digunakan", hintsUsed);
}

std::string MathCrossStats::TimeText(int32_t seconds) {
    if (seconds <= 0) return "-";
    // Minutes are not split into hours: 125 gives "2:05" and 3600 gives "60:00".
    return engine::Format("{0}:{1}", seconds / 60,
                          seconds % 60 < 10 ? "0" + std::to_string(seconds % 60)
                                            : std::to_string(seconds % 60));
}

std::string MathCrossStats::SummaryLine(LevelDifficult difficult) {
    const DifficultStats stats = Get(difficult);
    return engine::Format("{0}: menang {1}, terbaik {2}, purata {3}, tanpa bantuan {4}",
                          ToString(difficult), stats.Won, TimeText(stats.BestSeconds),
                          TimeText(stats.AverageSeconds()), stats.WonWithoutHelp);
}

}  // namespace morvik::mathcross
