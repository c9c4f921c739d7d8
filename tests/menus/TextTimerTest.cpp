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

INSTANTIATE_TEST_SUITE_P(
    Values, TextTimerCases,
    ::testing::Values(TimerCase{59.99f, true, "00:59"}, TimerCase{3600, true, "60:00"},
                      TimerCase{75.9f, true, "01:15"}, TimerCase{75.9f, false, "1:15"},
                      TimerCase{600, false, "10:00"}, TimerCase{599.9f, false, "9:59"},
                      TimerCase{0, false, "0:00"}, TimerCase{0.99f, true, "00:00"},
                      // Values no timer reaches in play still give a text, never a fault.
                      TimerCase{std::numeric_limits<float>::quiet_NaN(), true, "00:00"}));

}  // namespace
}  // namespace morvik::menus
