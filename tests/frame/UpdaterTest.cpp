/*
 * Drives the updater frame by frame and counts what reaches its receivers: ticks, whole seconds,
 * fixed steps, delayed calls and focus changes. Each test gets a fresh updater from the fixture,
 * registers receivers that live on its own stack, and then advances the clock by chosen frame
 * lengths. Most expectations rest on when a change takes effect: some registrations wait for the
 * next pass, others act at once.
 */
#include "frame/Updater.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

// Counts its calls. The hook runs inside Tick, after the count has gone up, so a test can change
// the updater's list in the middle of a pass.
struct Ticker : ITick {
    int ticks = 0;
    int seconds = 0;
    std::function<void()> onTick;
    void Tick() override {
        ++ticks;
        if (onTick) onTick();
    }
    void TickSecond() override { ++seconds; }
};

struct Fixed : ITickFixed {
    int calls = 0;
    void TickFixed() override { ++calls; }
};

class UpdaterTest : public testing_support::EngineTest {
protected:
    // Built by the member initialiser, so the updater exists before a test body starts.
    Updater* updater = Make("AppStart")->AddComponent<Updater>();
    void Frame(float seconds = 0.1f) { Frames(1, seconds); }
};

TEST_F(UpdaterTest, AdditionsWaitForNextPassAndAddRemoveCancels) {
    Ticker a, b;
    updater->Add(&a);
    updater->Add(&a);  // already pending: once
    updater->Add(&b);
    updater->Remove(&b);  // added then removed in one frame: never ticked
    Frame();
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 0);
}

TEST_F(UpdaterTest, RemoveThenAddOfActiveItemDoublesIt) {
    Ticker a;
    updater->Add(&a);
    Frame();
    updater->Remove(&a);
    updater->Add(&a);  // the removal is withdrawn and the item appended again
    Frame();
    // One tick from the first frame plus two from the second, where the item stands in the list
    // twice.
    EXPECT_EQ(a.ticks, 3);
    // One removal takes out one of the two entries, so the next frame adds a single tick, 3 + 1 =
    // 4, and a second removal is needed to silence the item.
    updater->Remove(&a);
    Frame();
    EXPECT_EQ(a.ticks, 4);
    updater->Remove(&a);
    Frame();
    EXPECT_EQ(a.ticks, 4);
}

TEST_F(UpdaterTest, SelfRemovalDuringTickStillGetsThisFramesSecond) {
    Ticker a;
    a.onTick = [&] { updater->Remove(&a); };
    updater->Add(&a);
    // A frame of a full second makes the tick and the second fall due in the same pass.
    Frames(1, 1.0f);
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(a.seconds, 1);
    Frames(1, 1.0f);
    EXPECT_EQ(a.ticks, 1);
}

TEST_F(UpdaterTest, TickSecondRoundsUpToWholeFramesAndIgnoresTimeScale) {
    Ticker a;
    updater->Add(&a);
    engine::Time::SetTimeScale(0);
    Frames(10, 0.3f);  // due at 1.2 s (frame 4), then frame 8: the overshoot is dropped
    EXPECT_EQ(a.seconds, 2);
    engine::Time::SetTimeScale(1);
}

TEST_F(UpdaterTest, TheSecondTimerStartsWithTheFirstTickReceiver) {
    Frames(7, 0.1f);  // no receiver yet: nothing counts
    Ticker a;
    updater->Add(&a);
    Frames(5, 0.1f);
    // Before the receiver 0.7 s passed and since then 0.5 s; together they would exceed a second.
    // The six frames below bring the receiver's own time to 1.1 s.
    EXPECT_EQ(a.seconds, 0);  // counted from creation, a second would have gathered by now
    Frames(6, 0.1f);
    EXPECT_EQ(a.seconds, 1);
}

TEST_F(UpdaterTest, FixedAddIsImmediateAndNotDuplicated) {
    Fixed f;
    updater->Add(&f);
    updater->Add(&f);
    Frames(1, 0.02f);
    EXPECT_EQ(f.calls, 1);
    // The cast selects the overload for fixed receivers; adding null must leave the list as it
    // was.
    updater->Add(static_cast<ITickFixed*>(nullptr));
    updater->Remove(&f);
    Frames(1, 0.02f);
    EXPECT_EQ(f.calls, 1);
}

TEST_F(UpdaterTest, DelayedCallsTimingAndRemoval) {
    std::vector<std::string> calls;
    updater->AddDelayedCall(0, [&] { calls.push_back("now"); }, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    EXPECT_EQ(updater->PendingDelayedCalls(), 0u);

    // Kept in named variables because the removal has to be given the same action that was added.
    engine::Action<> second = [&] { calls.push_back("second"); };
    engine::Action<> first = [&] {
        calls.push_back("first");
        updater->RemoveDelayedCall(second);  // already due in this pass: still called
        // Shorter than a frame, yet an entry added during a pass waits for the next one.
        updater->AddDelayedCall(0.05f, [&] { calls.push_back("added"); }, false);
    };
    updater->AddDelayedCall(0.1f, first, false);
    updater->AddDelayedCall(0.1f, second, false);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "first", "second"}));
    Frame();
    EXPECT_EQ(calls.back(), "added");

    int count = 0;
    engine::Action<> twice = [&] { ++count; };
    updater->AddDelayedCall(0.1f, twice, false);
    updater->AddDelayedCall(0.3f, twice, false);
    updater->RemoveDelayedCall(twice);  // only the earlier entry
    // These 0.5 s cover both delays, so a count of 1 shows that exactly one entry was removed.
    Frames(5, 0.1f);
    EXPECT_EQ(count, 1);
}

TEST_F(UpdaterTest, PauseAndClocks) {
    int scaled = 0, real = 0;
    updater->AddDelayedCall(0.25f, [&] { ++scaled; }, false);
    updater->AddDelayedCall(0.25f, [&] { ++real; }, true);
    updater->Pause();
    // Twice the delay passes during the pause, and neither clock may count it.
    Frames(5, 0.1f);
    EXPECT_EQ(scaled + real, 0);
    updater->Resume();
    engine::Time::SetTimeScale(0);
    // With the time scale at zero only the call on real time reaches its 0.25 s; the scaled one
    // starts counting once the scale is 1 again.
    Frames(3, 0.1f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    engine::Time::SetTimeScale(1);
    Frames(3, 0.1f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(UpdaterTest, SecondUpdaterDestroysItsObjectAndFocusIsForwarded) {
    // The handle turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Handle<engine::GameObject> second(Make("Again"));
    second->AddComponent<Updater>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Updater::Instance(), updater);
    std::vector<bool> focus;
    updater->OnFocusApp += [&](bool f) { focus.push_back(f); };
    engine.RaiseFocus(false);
    EXPECT_EQ(focus, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace morvik
