#include "services/PlayHistory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/EngineState.h"
#include "frame/SaveHelper.h"

namespace morvik {

namespace {

// A play's numbers as they are kept: no negative counts, no time that is not a number.
PlayEntry Kept(const FinishedPlay& play, const std::string& date) {
    auto count = [](int n) { return std::max(n, 0); };
    const double seconds = std::isfinite(play.seconds) ? std::max(play.seconds, 0.0) : 0.0;
    const float score = std::isfinite(play.score) ? play.score : 0.0f;
    return {play.scene, date, seconds, count(play.right), count(play.wrong), count(play.done), count(play.hints), score};
}

struct Listening {
    bool on = false;
    std::function<std::string()> today;
};

}  // namespace

void LevelTotals::Add(const PlayEntry& play) {
    Best = Plays == 0 ? play.Score : std::max(Best, play.Score);
    ++Plays;
    Seconds += play.Seconds;
    Right += play.Right;
    Wrong += play.Wrong;
    Done += play.Done;
    Hints += play.Hints;
    LastPlayed = std::max(LastPlayed, play.Date);
}

void LevelTotals::Add(const LevelTotals& other) {
    if (other.Plays == 0) return;
    Best = Plays == 0 ? other.Best : std::max(Best, other.Best);
    Plays += other.Plays;
    Seconds += other.Seconds;
    Right += other.Right;
    Wrong += other.Wrong;
    Done += other.Done;
    Hints += other.Hints;
    LastPlayed = std::max(LastPlayed, other.LastPlayed);
}

std::optional<float> LevelTotals::Accuracy() const {
    const int answers = Right + Wrong;
    if (answers <= 0) return std::nullopt;
    return static_cast<float>(Right) / static_cast<float>(answers);
}

LevelTotals PlayHistoryData::Level(std::string_view scene) const {
    LevelTotals totals;
    totals.Scene = std::string(scene);
    for (const LevelTotals& folded : Folded)
        if (folded.Scene == scene) totals.Add(folded);
    for (const PlayEntry& play : Recent)
        if (play.Scene == scene) totals.Add(play);
    return totals;
}

double PlayHistoryData::SecondsSince(std::string_view fromDate) const {
    double seconds = 0;
    for (const PlayEntry& play : Recent)
        if (play.Date >= fromDate) seconds += play.Seconds;
    return seconds;
}

double PlayHistoryData::TotalSeconds() const {
    double seconds = 0;
    for (const LevelTotals& folded : Folded) seconds += folded.Seconds;
    for (const PlayEntry& play : Recent) seconds += play.Seconds;
    return seconds;
}

int PlayHistoryData::DaysPlayedSince(std::string_view fromDate) const {
    return static_cast<int>(std::count_if(Days.begin(), Days.end(),
                                          [fromDate](const std::string& day) { return day >= fromDate; }));
}

void PlayHistory::Add(PlayHistoryData& data, const PlayEntry& play) {
    data.Recent.push_back(play);
    if (std::find(data.Days.begin(), data.Days.end(), play.Date) == data.Days.end()) {
        data.Days.push_back(play.Date);
        std::sort(data.Days.begin(), data.Days.end());
    }
    if (data.Days.size() > MAX_DAYS) data.Days.erase(data.Days.begin(), data.Days.end() - MAX_DAYS);
    if (data.Recent.size() <= MAX_RECENT) return;
    // The oldest plays beyond the bound join their level's total.
    const size_t fold = data.Recent.size() - MAX_RECENT;
    for (size_t i = 0; i < fold; ++i) {
        const PlayEntry& old = data.Recent[i];
        auto total = std::find_if(data.Folded.begin(), data.Folded.end(),
                                  [&old](const LevelTotals& t) { return t.Scene == old.Scene; });
        if (total == data.Folded.end()) {
            data.Folded.push_back({});
            total = data.Folded.end() - 1;
            total->Scene = old.Scene;
        }
        total->Add(old);
    }
    data.Recent.erase(data.Recent.begin(), data.Recent.begin() + static_cast<std::ptrdiff_t>(fold));
}

PlayHistoryData PlayHistory::Read() {
    return ReadFile(SaveHelper::GetPath(FILENAME));
}

PlayHistoryData PlayHistory::ReadFile(const std::string& path) {
    return SaveHelper::LoadJson<PlayHistoryData>(path, false).value_or(PlayHistoryData{});
}

bool PlayHistory::Record(const FinishedPlay& play, const std::string& date) {
    const std::string path = SaveHelper::GetPath(FILENAME);
    PlayHistoryData data = ReadFile(path);
    Add(data, Kept(play, date));
    return SaveHelper::SaveJson(data, path, true, false);
}

void PlayHistory::Listen(std::function<std::string()> today) {
    Listening& listening = engine::EngineState::Current().Get<Listening>();
    listening.today = std::move(today);
    if (std::exchange(listening.on, true)) return;
    FinishedPlays::OnReport() += [](const FinishedPlay& play) {
        Listening& state = engine::EngineState::Current().Get<Listening>();
        Record(play, state.today ? state.today() : std::string());
    };
}

}  // namespace morvik
