/*
 * Checks which EngineState is current and how long its contents live. Code reaches its state
 * through EngineState::Current(), which gives the innermost living Engine's own state, or a
 * detached one when there is no engine. Get makes a value of the requested type on first use and
 * returns the same one afterwards. The destruction test has destructors and OnDestroy write to a
 * journal, so the order of teardown can be compared as a list.
 */
#include "engine/core/EngineState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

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

}  // namespace
}  // namespace engine
