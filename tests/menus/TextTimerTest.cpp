/*
 * Checks how a timer turns seconds into text and how it follows a source of seconds. The table
 * cases call ShowSeconds directly; the follow test passes a fake source to Init, which subscribes
 * the timer and gets the current value at once. Later values reach the label through the source's
 * listener list, so the timer must leave that list when it changes source or is destroyed.
 */
#include "menus/TextTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace morvik::menus {
namespace {

struct TimerCase {
    float seconds;
    bool withDoubleZero;
    const char* text;
};

class TextTimerCases : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TextTimerCases, ShowsWholeMinutesAndSeconds) {
    engine::GameObject* object = Make("Timer");
    auto* label = object->AddComponent<engine::Text>();
    auto* timer = object->AddConfigured<TextTimer>(
        [](TextTimer& t) { t._withDoubleZero = GetParam().withDoubleZero; });
    timer->ShowSeconds(GetParam().seconds);
    EXPECT_EQ(label->text, GetParam().text);
}

// Fractions are cut off, not rounded: 75.9 becomes 75 s, one minute and 15, and 59.99 stays at
// 00:59. Minutes are not carried into hours, so 3600 gives 60:00. The flag pads the minutes only.
INSTANTIATE_TEST_SUITE_P(
    Values, TextTimerCases,
    ::testing::Values(TimerCase{59.99f, true, "00:59"}, TimerCase{3600, true, "60:00"},
                      TimerCase{75.9f, true, "01:15"}, TimerCase{75.9f, false, "1:15"},
                      TimerCase{600, false, "10:00"}, TimerCase{599.9f, false, "9:59"},
                      TimerCase{0, false, "0:00"}, TimerCase{0.99f, true, "00:00"},
                      // Values no timer reaches in play still give a text, never a fault.
                      TimerCase{std::numeric_limits<float>::quiet_NaN(), true, "00:00"}));

// A source with one value and its listeners, as the game timer is one.
class FakeSeconds : public ISecondsSource {
public:
    void AddedCallback(engine::Action<float> callback) override {
        listeners += callback;
        // The new listener is called straight away, which is why Init(first) shows 65 as "01:05"
        // before any Set.
        callback(value);
    }
    void RemoveCallback(const engine::Action<float>& callback) override { listeners -= callback; }
    void Set(float seconds) {
        value = seconds;
        listeners.Invoke(value);
    }
    float value = 0;
    engine::CallbackList<float> listeners;
};

class TextTimerFollowTest : public testing_support::EngineTest {
protected:
    // The label must be declared before the timer, because members are initialised in this order
    // and the timer is added to the label's object.
    engine::Text* label = Make("Timer")->AddComponent<engine::Text>();
    TextTimer* timer = label->Owner()->AddComponent<TextTimer>();
};

TEST_F(TextTimerFollowTest, FollowsOneSourceAtATimeAndLeavesItWhenDestroyed) {
    auto first = std::make_shared<FakeSeconds>();
    first->value = 65;
    timer->Init(first);
    EXPECT_EQ(label->text, "01:05");
    first->Set(66);
    EXPECT_EQ(label->text, "01:06");

    auto second = std::make_shared<FakeSeconds>();
    timer->Init(second);
    EXPECT_EQ(label->text, "00:00");
    first->Set(90);
    EXPECT_EQ(label->text, "00:00");  // the first one is no longer heard

    // Both label and timer are gone after this, so only the source may be used below.
    engine::GameObject::DestroyImmediate(label->Owner());
    second->Set(5);  // would call into the destroyed label
    EXPECT_EQ(second->listeners.Count(), 0u);
}

}  // namespace
}  // namespace morvik::menus
