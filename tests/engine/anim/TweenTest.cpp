#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

using testing_support::ANIM_FRAME;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop walks the enum's integer values, so an ease declared outside the range from Linear
    // to InOutBounce would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0), 0) << e;
        EXPECT_EQ(Evaluate(ease, 1), 1) << e;
        EXPECT_EQ(Evaluate(ease, -3), 0) << e;  // clamped
        EXPECT_EQ(Evaluate(ease, 7), 1) << e;
        // A point inside the range, because a formula can be right at both clamped ends and still
        // give NaN or infinity between them.
        EXPECT_TRUE(std::isfinite(Evaluate(ease, 0.37f))) << e;
    }
}

TEST(EaseTest, FamiliesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out eases mirror their first half: InOutQuad gives 2 × 0.25² = 0.125 at 0.25 and 1 -
    // 0.125 = 0.875 at 0.75. InExpo at the middle is 2 to the power of -5, or 1/32.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first bounce touches the end
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Back overshoots below the start; elastic swings past the end.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);
    // The largest value over the whole run is taken, so the test does not depend on where the
    // swings lie.
    float maxElastic = 0;
    for (float t = 0; t <= 1; t += 0.01f)
        maxElastic = std::max(maxElastic, Evaluate(Ease::OutElastic, t));
    EXPECT_GT(maxElastic, 1);
}

class TweenTest : public EngineTest {
protected:
    GameObject* box = Make("Box");
    // Bound to the box's own transform, so box must be declared first, and a test that destroys
    // the box must not read rect afterwards.
    RectTransform& rect = box->Rect();
};

TEST_F(TweenTest, DefaultEaseRunsFromTheStartValueAndCompletesOnTime) {
    rect.anchoredPosition = {0, 0};
    int completed = 0;
    auto tween = Tween::AnchorPos(rect, {100, 0}, 0.2f);
    tween.OnComplete([&] { ++completed; });
    rect.anchoredPosition = {20, 0};  // the start value is taken at the first step
    Frames(5, ANIM_FRAME);            // half way: out-quad has covered three quarters
    EXPECT_NEAR(rect.anchoredPosition.x, 20 + 80 * 0.75f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    Frames(4, ANIM_FRAME);
    EXPECT_LT(rect.anchoredPosition.x, 100);
    EXPECT_EQ(completed, 0);
    Frames(1, ANIM_FRAME);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(3, ANIM_FRAME);
    EXPECT_EQ(completed, 1);
}

// Starts a linear scale tween from inside a frame, as game components do.
class Starter : public Component {
    ENGINE_COMPONENT(Starter)
    int startAtFrame = 0;
    TweenHandle tween;
    void Update() override {
        // The comparison holds in a single frame, so one tween is made and later updates leave its
        // handle alone.
        if (static_cast<int>(Time::FrameCount()) == startAtFrame)
            tween = Tween::Scale(Rect(), {3, 3, 3}, 0.2f).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, ATweenMadeInAFrameStartsInTheNextOne) {
    auto* starter = box->AddComponent<Starter>();
    starter->startAtFrame = static_cast<int>(Time::FrameCount()) + 2;
    Frames(2, ANIM_FRAME);
    EXPECT_TRUE(starter->tween.IsActive());
    EXPECT_EQ(rect.localScale.x, 1);
    Frames(9, ANIM_FRAME);
    EXPECT_NEAR(rect.localScale.x, 1 + 2 * 0.9f, 1e-4f);
    Frames(1, ANIM_FRAME);
    EXPECT_EQ(rect.localScale.x, 3);
    EXPECT_FALSE(starter->tween.IsActive());
}

TEST_F(TweenTest, DelayAndRealTime) {
    auto tween = Tween::Scale(rect, {2, 2, 2}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
    Frames(5, ANIM_FRAME);  // the delay is used up exactly
    EXPECT_FLOAT_EQ(rect.localScale.x, 1);
    Frames(5, ANIM_FRAME);
    EXPECT_NEAR(rect.localScale.x, 1.5f, 1e-4f);

    // With the game clock stopped a scaled tween waits and a real-time one goes on.
    Time::SetTimeScale(0);
    float value = 0;
    auto real = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.1f)
                    .SetEase(Ease::Linear)
                    .SetUpdate(true);
    Frames(5, ANIM_FRAME);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(real.IsActive());
    EXPECT_NEAR(rect.localScale.x, 1.5f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    int completed = 0;
    auto stop = Tween::LocalMove(rect, {100, 0, 0}, 0.2f).SetEase(Ease::Linear);
    stop.OnComplete([&] { ++completed; });
    Frames(5, ANIM_FRAME);
    stop.Kill();
    const float stoppedAt = rect.LocalPosition().x;
    EXPECT_NEAR(stoppedAt, 50, 1e-3f);
    Frames(10, ANIM_FRAME);
    EXPECT_EQ(rect.LocalPosition().x, stoppedAt);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(stop.IsActive());
    stop.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completed, 0);

    auto finish = Tween::LocalMove(rect, {-40, 0, 0}, 1).OnComplete([&] { ++completed; });
    finish.Kill(true);
    EXPECT_FLOAT_EQ(rect.LocalPosition().x, -40);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsQuietly) {
    int completed = 0;
    auto tween = Tween::Move(rect, {500, 500, 0}, 0.2f).OnComplete([&] { ++completed; });
    Frames(3, ANIM_FRAME);
    GameObject::Destroy(box);
    Frames(20, ANIM_FRAME);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 0);

    // A value tween with an owner ends with it too.
    auto* owner = Make("Owner");
    float value = 0;
    auto linked = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f, owner);
    Frames(2, ANIM_FRAME);
    GameObject::Destroy(owner);
    Frames(1, ANIM_FRAME);
    const float last = value;
    Frames(20, ANIM_FRAME);
    EXPECT_EQ(value, last);
    EXPECT_LT(value, 1);
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenTest, BlendableMovesAddUp) {
    rect.SetPosition({10, 20, 0});
    auto up = Tween::BlendableMoveBy(rect, {0, 100, 0}, 0.2f).SetEase(Ease::InCubic);
    Tween::BlendableMoveBy(rect, {50, 0, 0}, 0.2f).SetEase(Ease::Linear);
    Frames(5, ANIM_FRAME);
    EXPECT_NEAR(rect.Position().x, 10 + 50 * 0.5f, 1e-3f);
    EXPECT_NEAR(rect.Position().y, 20 + 100 * 0.125f, 1e-3f);
    // Something else moving the element meanwhile is kept: the moves only add their shares.
    rect.SetPosition(rect.Position() + Vec3{0, 1000, 0});
    Frames(5, ANIM_FRAME);
    EXPECT_NEAR(rect.Position().x, 60, 1e-3f);
    EXPECT_NEAR(rect.Position().y, 1120, 1e-3f);
    EXPECT_FALSE(up.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartTheNextTween) {
    std::vector<float> ends;
    Tween::AnchorPos(rect, {10, 0}, 0.04f).OnComplete([&] {
        ends.push_back(rect.anchoredPosition.x);
        Tween::AnchorPos(rect, {30, 0}, 0.04f).OnComplete([&] {
            ends.push_back(rect.anchoredPosition.x);
        });
    });
    Frames(10, ANIM_FRAME);
    EXPECT_EQ(ends, (std::vector<float>{10, 30}));
}

}  // namespace
}  // namespace engine
