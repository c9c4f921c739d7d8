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

// Where the machine stack stands at a call from a routine body. Not inlined, so the frame is a real
// one on the stack the resumes run on (sanitizers may move locals elsewhere, the frame stays).
[[gnu::noinline]] uintptr_t StackPosition() {
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// Records its own end in a trace, to see when a routine's frame is torn down.
struct TraceMarker {
    std::vector<std::string>* trace;
    std::string name;
    ~TraceMarker() { trace->push_back("~" + name); }
};

// Routines nested `depth` deep; the innermost notes the stack position and, when asked, waits a
// frame first, so the chain unwinds either inside one step or across a frame boundary.
Routine Nest(int depth, bool wait, uintptr_t& innermost, int& unwound) {
    if (depth == 0) {
        if (wait) co_await NextFrame{};
        innermost = StackPosition();
    } else {
        co_await Nest(depth - 1, wait, innermost, unwound);
    }
    ++unwound;
}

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

TEST_F(RoutineTest, DeepNestingRunsInConstantStack) {
    // Every hand-over between nested routines returns to the runner's loop, so the innermost of
    // 100000 routines runs exactly as deep in the stack as the innermost of 10, whether the chain
    // completes inside its first step or resumes from a later frame.
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "after a frame" : "at once");
        uintptr_t shallow = 0, deep = 0;
        int unwoundShallow = 0, unwoundDeep = 0;
        host->StartRoutine(Nest(10, wait, shallow, unwoundShallow));
        host->StartRoutine(Nest(100000, wait, deep, unwoundDeep));
        Frames(1);
        EXPECT_EQ(unwoundShallow, 11);
        EXPECT_EQ(unwoundDeep, 100001);
        ASSERT_NE(shallow, 0u);
        ASSERT_NE(deep, 0u);
        const uintptr_t apart = shallow > deep ? shallow - deep : deep - shallow;
        EXPECT_LT(apart, 1024u);
        EXPECT_EQ(host->RunningRoutineCount(), 0u);
    }
}

TEST_F(RoutineTest, NestedRoutinesKeepOrderAndTearDownInnermostFirst) {
    std::vector<std::string>& trace = host->trace;
    auto leaf = [&](bool wait) -> Routine {
        TraceMarker marker{&trace, "leaf"};
        trace.push_back("leaf@" + ToText(Time::FrameCount()));
        if (wait) co_await NextFrame{};
        trace.push_back("leaf-end@" + ToText(Time::FrameCount()));
    };
    auto middle = [&](bool wait) -> Routine {
        TraceMarker marker{&trace, "middle"};
        co_await leaf(false);  // ends within the caller's step
        trace.push_back("middle");
        co_await leaf(wait);
        trace.push_back("middle-end@" + ToText(Time::FrameCount()));
    };
    auto top = [&](bool wait) -> Routine {
        TraceMarker marker{&trace, "top"};
        co_await middle(wait);
        trace.push_back("top-end@" + ToText(Time::FrameCount()));
    };

    // Run to the end: each routine goes on in the same step as the one it awaited ends, after that
    // one's frame is gone.
    host->StartRoutine(top(true));
    EXPECT_EQ(trace, (std::vector<std::string>{"leaf@0", "leaf-end@0", "~leaf", "middle", "leaf@0"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"leaf@0", "leaf-end@0", "~leaf", "middle", "leaf@0",
                                               "leaf-end@1", "~leaf", "middle-end@1", "~middle",
                                               "top-end@1", "~top"}));
    EXPECT_EQ(host->RunningRoutineCount(), 0u);

    // Stopped while the innermost waits: every frame is torn down at once, innermost first, and
    // nothing after the wait runs.
    trace.clear();
    RoutineId id = host->StartRoutine(top(true));
    trace.clear();
    host->StopRoutine(id);
    EXPECT_EQ(trace, (std::vector<std::string>{"~leaf", "~middle", "~top"}));
    Frames(2);
    EXPECT_EQ(trace.size(), 3u);

    // A chain that never waits ends inside StartRoutine and leaves no running routine.
    trace.clear();
    EXPECT_FALSE(host->StartRoutine(top(false)));
    EXPECT_EQ(trace.back(), "~top");
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace engine
