#include "game/GameTimer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "frame/Updater.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

class GameTimerTest : public testing_support::EngineTest {
protected:
    GameTimerTest() { Make("AppStart")->AddComponent<Updater>(); }
    ~GameTimerTest() override { engine::Time::SetTimeScale(1); }

    std::vector<float> heard;
    engine::Action<float> Listener() {
        return [this](float value) { heard.push_back(value); };
    }
};

TEST_F(GameTimerTest, CountsByItsTypesAndReportsEveryStep) {
    struct Case {
        const char* name;
        TimerType type;
        TimerUpdateType update;
        float start;
        float timeScale;
        int frames;
        float frameSeconds;
        float expected;
        size_t reports;  // including the start value heard at construction
        bool startedAfter;
    };
    // Every case runs whole seconds, so the driver's one-second count starts each case afresh.
    const std::vector<Case> cases = {
        // One second tick per 4 frames of 0.25 s: exactly +1 each, never the frame time.
        {"increase by seconds", TimerType::Increase, TimerUpdateType::Seconds, 125, 1, 16, 0.25f,
         129, 5, true},
        // Seconds ticks come in real time, whatever the time scale.
        {"seconds ignore time scale", TimerType::Increase, TimerUpdateType::Seconds, 0, 0, 4, 0.5f,
         2, 3, true},
        {"increase by frames", TimerType::Increase, TimerUpdateType::Milliseconds, 1, 1, 8, 0.25f,
         3, 9, true},
        {"frames follow time scale", TimerType::Increase, TimerUpdateType::Milliseconds, 0, 0.5f, 4,
         0.5f, 1, 5, true},
        {"decrease by seconds", TimerType::Decrease, TimerUpdateType::Seconds, 3, 1, 2, 1.0f, 1, 3,
         true},
        // 0.4 s left: the next second takes it to 0 (not below), stops it and reports the 0.
        {"decrease reaches zero", TimerType::Decrease, TimerUpdateType::Seconds, 0.4f, 1, 5, 1.0f,
         0, 2, false},
        {"decrease by frames to zero", TimerType::Decrease, TimerUpdateType::Milliseconds, 1, 1, 8,
         0.25f, 0, 5, false},
        // An unknown type never changes the value but still reports each step.
        {"unknown type", TimerType::Unknown, TimerUpdateType::Seconds, 7, 1, 3, 1.0f, 7, 4, true},
        // An unknown update type is never stepped at all.
        {"unknown update", TimerType::Increase, TimerUpdateType::Unknown, 7, 1, 3, 1.0f, 7, 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        engine::Time::SetTimeScale(c.timeScale);
        GameTimer timer(c.start, c.type, c.update, Listener());
        Frames(c.frames, c.frameSeconds);
        EXPECT_FLOAT_EQ(timer.Value(), c.expected);
        EXPECT_EQ(heard.size(), c.reports);
        ASSERT_FALSE(heard.empty());
        EXPECT_FLOAT_EQ(heard.front(), c.start);
        EXPECT_FLOAT_EQ(heard.back(), c.expected);
        EXPECT_EQ(timer.IsStarted(), c.startedAfter);
        engine::Time::SetTimeScale(1);
        timer.Destroy();
        // Lets the driver drop the timer before the next case's timer, which may reuse its
        // address, registers.
        Frames(1, 1.0f);
    }
}

TEST_F(GameTimerTest, SecondsTruncatesTowardZeroAndSaturates) {
    const std::vector<std::pair<float, int32_t>> cases = {
        {125.9f, 125},
        {-2.7f, -2},
        {0.4f, 0},
        {1e12f, std::numeric_limits<int32_t>::max()},
        {-1e12f, std::numeric_limits<int32_t>::min()},
    };
    GameTimer timer(0, TimerType::Increase, TimerUpdateType::Seconds, nullptr);
    for (const auto& [value, expected] : cases) {
        timer.SetSeconds(value);
        EXPECT_EQ(timer.Seconds(), expected) << value;
    }
}

TEST_F(GameTimerTest, PauseFreezesStopUnregistersAndResumeDoesNotRegisterAgain) {
    GameTimer timer(0, TimerType::Increase, TimerUpdateType::Seconds, nullptr);
    Frames(2, 1.0f);
    timer.Pause();
    Frames(2, 1.0f);
    EXPECT_EQ(timer.Seconds(), 2);
    timer.Resume();
    Frames(1, 1.0f);
    EXPECT_EQ(timer.Seconds(), 3);

    timer.Stop();
    timer.Resume();
    Frames(2, 1.0f);
    EXPECT_EQ(timer.Seconds(), 3);
    EXPECT_FALSE(timer.IsStarted());

    timer.Start();
    timer.Start();  // a second Start does nothing: one registration, one step per second
    Frames(2, 1.0f);
    EXPECT_EQ(timer.Seconds(), 5);
}

TEST_F(GameTimerTest, ListenersHearTheCurrentValueAndEveryChange) {
    std::vector<float> second;
    engine::Action<float> secondListener = [&](float v) { second.push_back(v); };
    GameTimer timer(10, TimerType::Increase, TimerUpdateType::Seconds, Listener());
    timer.AddedCallback(secondListener);  // every listener is told the value again
    timer.SetSeconds(4);
    timer.AddedSeconds(2.5f);
    timer.RemoveCallback(secondListener);
    timer.AddedSeconds(-1);
    timer.AddedCallback(nullptr);  // nothing added, but the list is told the value

    EXPECT_EQ(heard, (std::vector<float>{10, 10, 4, 6.5f, 5.5f, 5.5f}));
    EXPECT_EQ(second, (std::vector<float>{10, 4, 6.5f}));
}

TEST_F(GameTimerTest, ADestroyedTimerIsNeverCalledAgain) {
    heard.clear();
    {
        GameTimer timer(0, TimerType::Increase, TimerUpdateType::Milliseconds, Listener());
        Frames(1, 0.5f);
    }
    const size_t reports = heard.size();
    Frames(3, 0.5f);  // would call into freed memory if the driver still held the timer
    EXPECT_EQ(heard.size(), reports);
}

TEST(GameTimerWithoutDriverTest, StartsAndStopsWithoutAFrameDriver) {
    ASSERT_EQ(Updater::Instance(), nullptr);
    GameTimer timer(3, TimerType::Decrease, TimerUpdateType::Seconds, nullptr);
    EXPECT_TRUE(timer.IsStarted());
    timer.TickSecond();
    EXPECT_EQ(timer.Seconds(), 2);
    timer.Destroy();
    EXPECT_FALSE(timer.IsStarted());
    timer.TickSecond();  // stopped means paused: no change
    EXPECT_EQ(timer.Seconds(), 2);
}

}  // namespace
}  // namespace morvik
