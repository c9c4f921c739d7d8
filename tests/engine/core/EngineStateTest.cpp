#include "engine/core/EngineState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Global because entries are written while the engine is being destroyed; SetUp empties it so that
// no test sees another's entries.
std::vector<std::string> g_journal;

struct Counter {
    int value = 0;
};

struct Named {
    explicit Named(std::string n = "?") : name(std::move(n)) {}
    ~Named() { g_journal.push_back("destroyed " + name); }
    std::string name;
};

struct First : Named {
    First() : Named("first") {}
};

// Made after First, and asks for First while it is destroyed.
struct Second : Named {
    Second() : Named("second") {}
    ~Second() { g_journal.push_back("second sees " + EngineState::Current().Get<First>().name); }
};

// Uses the state from its OnDestroy, as components that save or unregister do.
class UsesStateOnDestroy : public Component {
    ENGINE_COMPONENT(UsesStateOnDestroy)
    void OnDestroy() override {
        g_journal.push_back("component sees " +
                            std::to_string(EngineState::Current().Get<Counter>().value));
    }
};

class EngineStateTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal.clear(); }
};

TEST_F(EngineStateTest, EachEngineStartsAfreshAndANestedOneLeavesTheOuterAlone) {
    Engine outer;
    EngineState::Current().Get<Counter>().value = 7;
    Random::SeedShared(5);
    // The first draw for seed 5, worked out from seed and position. The shared generator must
    // still give this value after the inner engine has seeded its own with 9.
    const uint64_t outerFirstDraw = Random::Output(5, 0);
    {
        Engine inner;
        EXPECT_EQ(&EngineState::Current(), &inner.State());
        EXPECT_EQ(EngineState::Current().Get<Counter>().value, 0);
        Random::SeedShared(9);
        EXPECT_EQ(Random::Shared().SeedValue(), 9u);
    }
    EXPECT_EQ(EngineState::Current().Get<Counter>().value, 7);
    EXPECT_EQ(Random::Shared().NextU64(), outerFirstDraw);
}

TEST_F(EngineStateTest, WithoutAnEngineTheDetachedStateServes) {
    EngineState& detached = EngineState::Current();
    detached.Get<Counter>().value = 3;
    {
        Engine engine;
        EXPECT_NE(&EngineState::Current(), &detached);
    }
    EXPECT_EQ(&EngineState::Current(), &detached);
    EXPECT_EQ(detached.Get<Counter>().value, 3);
    // The detached state isn't tied to an engine in this test, so the 3 is cleared rather than
    // left for later users.
    detached.Clear();
}

TEST_F(EngineStateTest, DestroyingTheEngineEndsItsScenesFirstThenItsStateNewestFirst) {
    {
        Engine engine;
        EngineState::Current().Get<Counter>().value = 4;
        EngineState::Current().Get<First>();
        EngineState::Current().Get<Second>();
        GameObject::Create("Saver")->AddComponent<UsesStateOnDestroy>();
        engine.Step(1.0f / 60);
    }
    // The component still reads 4, so scenes end before the state does. Second was made last and
    // goes first: its own destructor body finds First alive, then its Named base logs "destroyed
    // second".
    EXPECT_EQ(g_journal, (std::vector<std::string>{"component sees 4", "second sees first",
                                                   "destroyed second", "destroyed first"}));
}

// Two engines made one after the other in one process: nothing of the first reaches the second.
// The second's first object takes the same slot and generation as the first's did, so only the
// registry tag keeps the old handle from resolving to it.
TEST_F(EngineStateTest, TwoEnginesOneAfterTheOtherShareNothing) {
    Handle<GameObject> fromFirst;
    TweenHandle firstTween;
    {
        Engine first;
        GameObject* box = GameObject::Create("Box");
        fromFirst = Handle<GameObject>(box);
        box->AddComponent<EventSystem>();
        float value = 0;
        firstTween =
            Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 10.0f);
        Input::QueueKey({KeyCode::Left, true});
        Input::multiTouchEnabled = false;
        Time::SetTimeScale(0.5f);
        Time::SetTargetFrameRate(30);
        first.StepFrames(3);
        ASSERT_NE(EventSystem::Current(), nullptr);
        ASSERT_TRUE(Input::GetKey(KeyCode::Left));
        ASSERT_TRUE(firstTween.IsActive());
        ASSERT_EQ(fromFirst.Get(), box);
    }
    Engine second;
    GameObject* other = GameObject::Create("Other");
    EXPECT_EQ(other->Id().slot, fromFirst.RawId().slot);
    EXPECT_EQ(other->Id().generation, fromFirst.RawId().generation);
    EXPECT_EQ(fromFirst.Get(), nullptr);
    EXPECT_EQ(Handle<GameObject>(other).Get(), other);
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Left));
    EXPECT_TRUE(Input::FrameKeyEvents().empty());
    EXPECT_TRUE(Input::multiTouchEnabled);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_FALSE(firstTween.IsActive());
    second.StepFrames(1);
    EXPECT_EQ(Time::FrameCount(), 1u);
}

// While a nested engine runs, the outer engine's handles read as empty; they resolve again once
// it is gone, and an object of the outer engine destroyed meanwhile leaves the outer table.
TEST_F(EngineStateTest, ANestedEngineSeesNoneOfTheOuterEnginesObjects) {
    Engine outer;
    GameObject* kept = GameObject::Create("Kept");
    GameObject* doomed = GameObject::Create("Doomed");
    Handle<GameObject> keptHandle(kept), doomedHandle(doomed);
    {
        Engine inner;
        EXPECT_EQ(keptHandle.Get(), nullptr);
        GameObject::DestroyImmediate(doomed);
        GameObject* own = GameObject::Create("Own");
        EXPECT_EQ(Handle<GameObject>(own).Get(), own);
    }
    EXPECT_EQ(keptHandle.Get(), kept);
    EXPECT_EQ(doomedHandle.Get(), nullptr);
}

}  // namespace
}  // namespace engine
