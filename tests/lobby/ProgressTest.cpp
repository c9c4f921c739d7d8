/*
 * Checks the two records behind the lobby's progress display: the bar and state of each level,
 * derived from stored high scores, and the days on which the app was started, kept as
 * comma-separated dates in one setting. Dates are passed in rather than taken from the clock, so
 * the results do not depend on the day of the run. The launch-day test builds on its own earlier
 * calls, so their order matters.
 */
#include "lobby/Progress.h"

#include <gtest/gtest.h>

#include "engine/io/Settings.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono;
using testing_support::EngineTest;

class ProgressTest : public EngineTest {};

TEST_F(ProgressTest, StoredScoresGiveEachLevelItsBarAndState) {
    engine::Settings::SetFloat("QM_GameWordHighScore", 1200);   // level 1: passed
    engine::Settings::SetFloat("QM_GameWord2HighScore", 400);   // level 2: tried, not passed
    engine::Settings::SetFloat("QM_GameWord3HighScore", 1000);  // level 3: exactly the threshold
    engine::Settings::SetFloat("QM_GameWord5HighScore", 0);     // level 5: tried, scored nothing
    const auto levels = lobby::ReadProgress(lobby::LevelScriptScrambled());
    ASSERT_EQ(levels.size(), 5u);
    using lobby::LevelState;
    // Level 4 has no key and counts as not tried, while level 5 has a stored 0 and counts as open:
    // the presence of the key decides, not its value.
    const LevelState expected[] = {LevelState::Passed, LevelState::Open, LevelState::Passed,
                                   LevelState::NotTried, LevelState::Open};
    // The fill is score over threshold, capped at 1: 400 of 1000 gives 0.4, and 1200 still gives
    // 1.
    const float fills[] = {1.0f, 0.4f, 1.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(levels[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(levels[i].threshold, 1000);
        EXPECT_EQ(levels[i].state, expected[i]);
        EXPECT_FLOAT_EQ(levels[i].Fill(), fills[i]);
    }
    EXPECT_EQ(levels[4].scene, "QM_GameWord5");
}

TEST_F(ProgressTest, LaunchDaysKeepTheLastSevenAndCountTheCurrentWeekOnly) {
    // 2026-12-21 is a Monday.
    const year_month_day monday{year(2026), December, day(21)};
    auto plus = [&](int days) { return year_month_day(sys_days(monday) + std::chrono::days(days)); };
    // The last entry has the shape of a date but names month 13; it must be dropped just like the
    // plain word.
    engine::Settings::SetString(lobby::DAYS_PLAYED_KEY, "2026-12-18,nonsense,2026-13-40");
    EXPECT_TRUE(lobby::RecordLaunchDay(plus(0)));
    EXPECT_FALSE(lobby::RecordLaunchDay(plus(0)));  // a second start the same day counts once
    lobby::RecordLaunchDay(plus(3));
    lobby::RecordLaunchDay(plus(6));
    EXPECT_EQ(engine::Settings::GetString(lobby::DAYS_PLAYED_KEY), "2026-12-18,2026-12-21,2026-12-24,2026-12-27");
    const std::array<bool, 7> week = lobby::DaysPlayedThisWeek(plus(3));
    // The array starts on Monday, so the 21st, 24th and 27th set places 0, 3 and 6.
    EXPECT_EQ(week, (std::array<bool, 7>{true, false, false, true, false, false, true}));
    // The Friday before lies in the week before.
    EXPECT_EQ(lobby::DaysPlayedThisWeek(plus(-3)), (std::array<bool, 7>{false, false, false, false, true, false, false}));

    // Seven more days make eleven with the four already stored, so the four oldest fall out.
    for (int i = 7; i < 14; ++i) lobby::RecordLaunchDay(plus(i));
    EXPECT_EQ(engine::Settings::GetString(lobby::DAYS_PLAYED_KEY),
              "2026-12-28,2026-12-29,2026-12-30,2026-12-31,2027-01-01,2027-01-02,2027-01-03");
}

}  // namespace
