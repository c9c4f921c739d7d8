/*
 * Checks coroutines run by a component: when they start, when each kind of wait resumes, and what
 * ends them early. Host's routines write to a trace, with frame or fixed-step numbers where timing
 * matters, and tests advance time with Frames and compare the trace. StartRoutine runs the body at
 * once up to its first wait, so the first entry appears before any frame has passed.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

class Host : public Component {
    ENGINE_COMPONENT(Host)
    std::vector<std::string> trace;

    Routine Child() {
        trace.push_back("child-begin");
        co_await NextFrame{};
        trace.push_back("child-end");
    }
    // Goes through a timed wait and then a nested routine, so one trace shows both the resume
    // frame and the hand-over between routines.
    Routine Script(float seconds, bool realtime) {
        trace.push_back("begin");
        if (realtime) {
            co_await WaitRealtime{seconds};
        } else {
            co_await WaitSeconds{seconds};
        }
        trace.push_back("waited@" + ToText(Time::FrameCount()));
        co_await Child();
        trace.push_back("end@" + ToText(Time::FrameCount()));
    }
    Routine Fixed() {
        co_await WaitFixedStep{};
        trace.push_back("fixed@" + ToText(Time::FixedStepCount()));
    }
};

class RoutineTest : public EngineTest {
protected:
    Host* host = Make("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceThenStepsByFrames) {
    host->StartRoutine(host->Script(0.1f, false));
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin"}));
    Frames(5, 0.02f);  // 0.1 s have passed at frame 5
    // The nested routine starts in the frame the wait ends, and runs on to its own NextFrame wait.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "waited@5", "child-begin"}));
    Frames(1, 0.02f);
    // The child finishes in frame 6 and its parent goes on in that same frame, with no extra frame
    // lost to the return.
    EXPECT_EQ(host->trace.back(), "end@6");
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroRealtimeDoesNot) {
    // At scale 0, game time stands still. Ten frames of 0.02 s give 0.2 s of real time, enough for
    // the 0.1 s realtime wait, while the scaled one stays at "begin".
    Time::SetTimeScale(0);
    auto* other = Make("Other")->AddComponent<Host>();
    host->StartRoutine(host->Script(0.1f, false));
    other->StartRoutine(other->Script(0.1f, true));
    Frames(10, 0.02f);
    EXPECT_EQ(host->trace.size(), 1u);
    EXPECT_GT(other->trace.size(), 1u);
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, EndsWhenObjectIsDeactivatedOrDestroyed) {
    host->StartRoutine(host->Script(0.1f, false));
    // Deactivating ends the routine for good rather than pausing it: after reactivation, 20 frames
    // add nothing to the trace.
    host->Owner()->SetActive(false);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
    host->Owner()->SetActive(true);
    Frames(20);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin"}));
    host->StartRoutine(host->Script(0.1f, false));
    GameObject::Destroy(host->Owner());
    Frames(20);  // destroyed at the end of the first frame; nothing may run afterwards
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Find("Host"), nullptr);
}

TEST_F(RoutineTest, FixedStepWaitsAndStartByName) {
    // Registered routines are started by name and take a std::any argument, which this one
    // ignores.
    host->RegisterRoutine("Fixed", [this](const std::any&) { return host->Fixed(); });
    host->StartRoutine("Fixed");
    Frames(1, 0.01f);  // no fixed step yet
    EXPECT_TRUE(host->trace.empty());
    // The two frames together make 0.02 s, enough for the first fixed step.
    Frames(1, 0.01f);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"fixed@1"}));
    host->StartRoutine("Nope");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Routine 'Nope' couldn't be started"));
}

TEST_F(RoutineTest, StopRoutineAndUntil) {
    bool flag = false;
    int after = 0;
    // The lambda's captures live in the closure, not in the coroutine's own frame, so this
    // variable has to outlive the routines started from it.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        ++after;
    };
    RoutineId id = host->StartRoutine(waiter());
    host->StartRoutine(waiter());
    Frames(3);
    EXPECT_EQ(after, 0);
    // Two routines wait on the same flag. Stopping one by its id must leave the other, so the
    // count ends at 1, not 2.
    host->StopRoutine(id);
    flag = true;
    Frames(1);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, UntilWithALargeCaptureIsFreedOnce) {
    // A predicate too big for std::function's inline buffer lives on the heap: the case that a
    // compiler fault with awaited temporaries turned into a double free.
    uint64_t a = 1, b = 2, c = 3;
    bool ready = false;
    auto waiter = [&, a, b, c]() -> Routine {
        // Captures a reference and three 64-bit numbers. The sum 1 + 2 + 3 = 6 also shows that the
        // copied values are still intact when the predicate is finally true.
        co_await WaitUntil{[&ready, a, b, c] { return ready && a + b + c == 6; }};
        host->trace.push_back("done");
    };
    host->StartRoutine(waiter());
    Frames(2);
    ready = true;
    Frames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace engine
