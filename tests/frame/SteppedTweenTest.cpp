/*
 * Checks the stepped tweens, which are routines that a host component runs while the tests advance
 * frames of fixed length. A test starts a routine, runs part of its duration, compares the value
 * with the one worked out for that moment, then runs past the end and expects the exact target.
 * Callbacks write to local variables, so the tests can tell whether and when they were called. The
 * running routine count shows whether a tween has ended.
 */
#include "frame/SteppedTween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::EngineTest;

constexpr float FRAME = 0.02f;

// Has no behaviour of its own; it gives the routines a component to run on.
class Host : public engine::Component {
    ENGINE_COMPONENT(Host)
};

// Routines start between frames here; the first step counts the last frame's time, as a routine
// started by a component counts the frame it is started in. One frame has run before each test.
class SteppedTweenTest : public EngineTest {
protected:
    SteppedTweenTest() { Frames(1, FRAME); }
    // Both objects are built before the constructor body runs its frame. They are separate, so the
    // host and its routines outlast a destroyed element.
    GameObject* element = Make("Element");
    Host* host = Make("Host")->AddComponent<Host>();
};

TEST_F(SteppedTweenTest, MoveToRunsLinearlyFromTheStartAndEndsOnTheTarget) {
    element->Rect().anchoredPosition = {10, 0};
    std::vector<float> atCallback;
    // Stores the position seen at the time of the call, which shows that the target was written
    // before the callback ran.
    host->StartRoutine(SteppedTween::MoveTo(element->Rect(), {110, 0}, 0.5f, [&] {
        atCallback.push_back(element->Rect().anchoredPosition.x);
    }));
    EXPECT_FLOAT_EQ(element->Rect().anchoredPosition.x, 10);  // the first step is t = 0
    Frames(1, FRAME);
    EXPECT_NEAR(element->Rect().anchoredPosition.x, 10 + 100 * FRAME / 0.5f, 1e-3f);
    // 13 steps in all make 0.26 s of 0.5 s, so x is 10 + 52 = 62.
    Frames(12, FRAME);
    EXPECT_NEAR(element->Rect().anchoredPosition.x, 10 + 100 * 13 * FRAME / 0.5f, 1e-3f);
    EXPECT_TRUE(atCallback.empty());
    Frames(20, FRAME);
    EXPECT_EQ(atCallback, (std::vector<float>{110}));
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(SteppedTweenTest, PropertiesOfTheCommonForm) {
    struct Case {
        const char* what;
        // Each routine is created by a call inside the loop, just before it is started, not while
        // the table is built.
        std::function<engine::Routine()> start;
        std::function<float()> read;
        float from, to;
    };
    auto* image = element->AddComponent<engine::Image>();
    image->fillAmount = 0.2f;
    element->Rect().sizeDelta = {100, 100};
    int calls = 0;
    const Case cases[] = {
        {"size",
         [&] {
             return SteppedTween::SizeTo(element->Rect(), {300, 100}, 0.2f);
         },
         [&] { return element->Rect().Size().x; }, 100, 300},
        {"world position",
         [&] {
             return SteppedTween::MoveTo(*element, Vec3{0, 400, 0}, 0.2f);
         },
         [&] { return element->Rect().Position().y; }, element->Rect().Position().y, 400},
        {"local scale",
         [&] {
             return SteppedTween::LocalScaleTo(*element, {3, 3, 3}, 0.2f);
         },
         [&] { return element->Rect().localScale.x; }, 1, 3},
        {"fill amount",
         [&] { return SteppedTween::FillAmount(*image, 1, 0.2f, 0, [&] { ++calls; }); },
         [&] { return image->fillAmount; }, 0.2f, 1},
        {"raw image colour", [&] { return SteppedTween::ToColor(*image, Color::Black(), 0.2f); },
         [&] { return image->color.g; }, 1, 0},
    };
    for (const auto& c : cases) {
        host->StartRoutine(c.start());
        // 5 frames are 0.1 s, half of the 0.2 s, so a linear change must be half way: a width of
        // 200 between 100 and 300.
        Frames(5, FRAME);
        EXPECT_NEAR(c.read(), c.from + (c.to - c.from) * 0.5f, 1e-3f) << c.what;
        Frames(6, FRAME);
        // An exact comparison: after 0.22 s the value must be the target itself, with no rounding
        // left from the last step.
        EXPECT_EQ(c.read(), c.to) << c.what;
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(SteppedTweenTest, DelayWaitsGameTimeBeforeTakingTheStart) {
    element->Rect().anchoredPosition = {0, 0};
    host->StartRoutine(SteppedTween::MoveTo(element->Rect(), {100, 0}, 0.2f, {}, 0.1f));
    Frames(2, FRAME);
    element->Rect().anchoredPosition = {50, 0};  // moved during the delay: the start is here
    Frames(3, FRAME);
    // The delay of 0.1 s takes 5 frames, and the tween has only reached its first step, at the
    // start value.
    EXPECT_FLOAT_EQ(element->Rect().anchoredPosition.x, 50);
    Frames(5, FRAME);
    // Half of the way from 50 to 100. A start taken before the delay would give 50 here.
    EXPECT_NEAR(element->Rect().anchoredPosition.x, 75, 1e-3f);
}

TEST_F(SteppedTweenTest, JumpToHopsAndComesBack) {
    element->Rect().anchoredPosition = {7, 20};
    host->StartRoutine(SteppedTween::JumpTo(element->Rect(), 100, 1));
    float highest = 0, highestAt = 0;
    for (int frame = 1; frame <= 50; ++frame) {
        Frames(1, FRAME);
        const float lift = element->Rect().anchoredPosition.y - 20;
        if (lift > highest) {
            highest = lift;
            highestAt = frame * FRAME;
        }
        if (frame == 25) {
            EXPECT_NEAR(lift, 50, 1e-3f);  // half way: sin(π/2) × 0.5 × 100
        }
        EXPECT_EQ(element->Rect().anchoredPosition.x, 7);
    }
    // The lift follows sin(πt) × t × 100, which peaks at about 57.9 near t = 0.646, later than the
    // middle.
    EXPECT_NEAR(highest, 57.9f, 0.1f);
    // Samples are 0.02 s apart, so the highest one can miss the true peak by up to a frame.
    EXPECT_NEAR(highestAt, 0.646f, 0.02f);
    Frames(2, FRAME);
    EXPECT_EQ(element->Rect().anchoredPosition, (Vec2{7, 20}));
}

TEST_F(SteppedTweenTest, ToValueInRealTimeWithDelaysInGameTime) {
    std::vector<float> values;
    int ended = 0;
    // With the game clock stopped, only real time can move the value.
    engine::Time::SetTimeScale(0);
    host->StartRoutine(SteppedTween::ToValue([&](float v) { values.push_back(v); }, 0, 1, 0.1f, 0,
                                             0, [&] { ++ended; }, true));
    Frames(10, FRAME);
    // Steps of 0.02 / 0.1 = 0.2 give 0, 0.2, 0.4, 0.6, 0.8 and 1. The assertion also guards the
    // element reads below.
    ASSERT_GE(values.size(), 6u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_NEAR(values[1], 0.2f, 1e-4f);
    EXPECT_EQ(values.back(), 1);
    EXPECT_EQ(ended, 1);

    // A delay in game time does not pass while the game clock stands still.
    values.clear();
    host->StartRoutine(SteppedTween::ToValue([&](float v) { values.push_back(v); }, 0, 1, 0.1f,
                                             0.05f, 0, [&] { ++ended; }, true));
    Frames(20, FRAME);
    EXPECT_TRUE(values.empty());
    engine::Time::SetTimeScale(1);
    // The delay and the tween need 0.05 + 0.1 = 0.15 s, and 10 frames give 0.2 s.
    Frames(10, FRAME);
    EXPECT_EQ(values.back(), 1);
    EXPECT_EQ(ended, 2);
}

TEST_F(SteppedTweenTest, MeshColourShakesAndPulses) {
    auto* renderer = element->AddComponent<engine::MeshRenderer>();
    renderer->materials = {std::make_shared<engine::Material>(),
                           std::make_shared<engine::Material>()};
    // A different start colour lets the checks tell the two materials apart.
    renderer->materials[1]->color = Color::Black();
    const Color red{1, 0, 0, 1};

    // Three flashes of two 0.2 s halves each.
    host->StartRoutine(SteppedTween::ToColor(*renderer, red, 1.2f, 3));
    // Green falls from 1 to 0 on the way from white to red, so each flash shows as one dip.
    std::vector<float> green;
    // The limit of 200 samples keeps a routine that does not end from hanging the test.
    while (host->RunningRoutineCount() > 0 && green.size() < 200) {
        green.push_back(renderer->materials[0]->color.g);
        Frames(1, FRAME);
    }
    // Each half holds steps while its elapsed time is within 0.2 s: 11 frames of 0.02 s.
    EXPECT_EQ(green.size(), 6u * 11u);
    // A low is below the sample before it and not above the one after, so a level bottom counts
    // once. The loop bounds keep both neighbours inside the list.
    int lows = 0;
    for (size_t i = 1; i + 1 < green.size(); ++i)
        lows += green[i] < green[i - 1] && green[i] <= green[i + 1];
    EXPECT_EQ(lows, 3);
    EXPECT_NEAR(green[10], 0, 1e-4f);  // the end of the first half, 0.2 s in
    EXPECT_EQ(renderer->materials[0]->color, Color::White());
    EXPECT_EQ(renderer->materials[1]->color, Color::Black());  // only the first material

    // Forward and back in one second, every material from its own colour.
    host->StartRoutine(SteppedTween::ToColor(*renderer, red, 1, true, false));
    // 25 frames are 0.5 s, the turning point, where both materials must be exactly red.
    Frames(25, FRAME);
    EXPECT_EQ(renderer->materials[0]->color, red);
    EXPECT_EQ(renderer->materials[1]->color, red);
    Frames(30, FRAME);
    EXPECT_EQ(renderer->materials[0]->color, Color::White());
    EXPECT_EQ(renderer->materials[1]->color, Color::Black());
    EXPECT_EQ(host->RunningRoutineCount(), 0u);

    // Looping goes on until its target goes away; then it ends quietly.
    host->StartRoutine(SteppedTween::ToColor(*renderer, red, 0.2f, false, true));
    // One second is five times the given 0.2 s, so a tween without looping would have ended.
    Frames(50, FRAME);
    EXPECT_EQ(host->RunningRoutineCount(), 1u);
    GameObject::Destroy(element);
    Frames(2, FRAME);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(SteppedTweenTest, ADestroyedTargetEndsTheRoutineWithoutItsCallback) {
    int calls = 0;
    host->StartRoutine(SteppedTween::MoveTo(element->Rect(), {100, 0}, 0.2f, [&] { ++calls; }));
    // Stops at 0.06 s of 0.2 s, with the tween still under way; the 20 frames after the
    // destruction would be enough to finish it.
    Frames(3, FRAME);
    GameObject::Destroy(element);
    Frames(20, FRAME);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace morvik
