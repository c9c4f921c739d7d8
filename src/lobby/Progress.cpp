/*
 * Joins a screen's level table with the stored scores, and keeps a short list of launch dates in
 * one settings string. RecordLaunchDay reads that list through ParseDate and writes it back
 * through DateText, so entries that do not parse disappear at the next write. DaysPlayedThisWeek
 * only reads it. Both take the day as an argument, which leaves Today as the one place that reads
 * the clock.
 */
#include "lobby/Progress.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sstream>

#include "engine/io/Settings.h"

namespace lobby {

namespace {

// Seven distinct dates are enough to fill a whole week from Monday to Sunday.
constexpr size_t KEPT_DAYS = 7;

std::optional<std::chrono::year_month_day> ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing text: "2026-12-24x" converts four items and is refused, as is
    // a date cut short, which converts fewer than three.
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!day.ok()) return std::nullopt;
    return day;
}

std::vector<std::chrono::year_month_day> StoredDays() {
    std::vector<std::chrono::year_month_day> days;
    std::stringstream list(engine::Settings::GetString(DAYS_PLAYED_KEY));
    std::string item;
    while (std::getline(list, item, ',')) {
        if (auto day = ParseDate(item)) days.push_back(*day);
    }
    return days;
}

// Days since the Monday of the week.
unsigned FromMonday(std::chrono::year_month_day day) {
    // c_encoding counts from Sunday as 0, so Monday gives (1 + 6) % 7 = 0 and Sunday gives (0 + 6)
    // % 7 = 6.
    return (std::chrono::weekday(std::chrono::sys_days(day)).c_encoding() + 6) % 7;
}

}  // namespace

float LevelProgress::Fill() const {
    // Avoids a division by zero; with no score to reach, any positive score fills the bar.
    if (threshold <= 0) return best > 0 ? 1.0f : 0.0f;
    return std::clamp(best / threshold, 0.0f, 1.0f);
}

std::vector<LevelProgress> ReadProgress(const LevelScreen& screen) {
    std::vector<LevelProgress> levels;
    const int count = screen.LevelCount();
    for (int number = 1; number <= count; ++number) {
        LevelProgress level;
        level.number = number;
        level.scene = screen.LevelScene(number);
        const std::string key = HighScoreKey(level.scene);
        level.best = engine::Settings::GetFloat(key, 0.0f);
        // In a screen of 20 levels, level 19 and level 20 both ask for button 20's opening score.
        level.threshold = screen.OpeningScore(std::min(number + 1, count));
        // The key's presence is tested because a missing score also reads as 0.
        if (engine::Settings::HasKey(key)) {
            level.state = level.best >= level.threshold ? LevelState::Passed : LevelState::Open;
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

std::chrono::year_month_day Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {std::chrono::year(local.tm_year + 1900), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
            std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

std::string DateText(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

bool RecordLaunchDay(std::chrono::year_month_day day) {
    std::vector<std::chrono::year_month_day> days = StoredDays();
    if (std::find(days.begin(), days.end(), day) != days.end()) return false;
    days.push_back(day);
    // Removes from the front, so an eighth date pushes out the one recorded first.
    if (days.size() > KEPT_DAYS) days.erase(days.begin(), days.end() - KEPT_DAYS);
    std::string joined;
    for (const auto& d : days) joined += (joined.empty() ? "" : ",") + DateText(d);
    engine::Settings::SetString(DAYS_PLAYED_KEY, joined);
    return true;
}

std::array<bool, 7> DaysPlayedThisWeek(std::chrono::year_month_day today) {
    std::array<bool, 7> played{};
    const std::chrono::sys_days monday = std::chrono::sys_days(today) - std::chrono::days(FromMonday(today));
    for (const auto& day : StoredDays()) {
        // Whole days from this week's Monday: last Sunday gives -1 and next Monday gives 7, and
        // both are left out.
        const auto offset = (std::chrono::sys_days(day) - monday).count();
        if (offset >= 0 && offset < 7) played[static_cast<size_t>(offset)] = true;
    }
    return played;
}

}  // namespace lobby
