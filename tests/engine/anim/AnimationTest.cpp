#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

using testing_support::ANIM_FRAME;

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    const AnimationCurve curve{
        {1, 10}, {0, 0, Ease::InQuad}, {2, 10}};  // keys sorted on the way in
    struct Case {
        float time;
        float value;
    };
    // The ease of a key shapes the stretch that starts at it: at 0.5 the InQuad of the key at 0
    // gives 10 × 0.5² = 2.5. Outside the keys the nearest end value holds, so -1 reads 0 and 3
    // reads 10.
    const Case cases[] = {{-1, 0}, {0, 0}, {0.5f, 2.5f}, {1, 10}, {1.5f, 10}, {3, 10}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

// The third curve names a child that the fixture does not create, so playing this clip also shows
// that a path without a target leaves the other curves working.
std::shared_ptr<AnimationClip> Pop(float length = 0.2f) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pop";
    clip->SetCurve("", AnimatedProperty::ScaleX, {{0, 1}, {length, 2}});
    clip->SetCurve("Label", AnimatedProperty::Opacity, {{0, 0}, {length, 1}});
    clip->SetCurve("Missing/Child", AnimatedProperty::PositionY, {{0, 0}, {length, 50}});
    return clip;
}

class AnimationTest : public EngineTest {
protected:
    // Members are initialised in the order they are declared, so root has to stay above label,
    // which takes it as its parent.
    GameObject* root = Make("Panel");
    GameObject* label = Make("Label", root);
};

TEST_F(AnimationTest, SamplingSetsEveryBoundProperty) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("", AnimatedProperty::PositionX, {{0, 0}, {1, 100}});
    clip->SetCurve("", AnimatedProperty::RotationZ, {{0, 0}, {1, 90}});
    clip->SetCurve("", AnimatedProperty::ScaleY, {{0, 1}, {1, 3}});
    clip->SetCurve("Label", AnimatedProperty::ColorR, {{0, 1}, {1, 0}});
    clip->SetCurve("Label", AnimatedProperty::Opacity, {{0, 1}, {1, 0}});
    clip->SetCurve("Nowhere", AnimatedProperty::ScaleX, {{0, 5}, {1, 5}});
    auto* image = label->AddComponent<Image>();
    clip->SampleAnimation(*root, 0.5f);
    EXPECT_FLOAT_EQ(root->Rect().anchoredPosition.x, 50);
    EXPECT_FLOAT_EQ(root->Rect().localEulerAngles.z, 45);
    EXPECT_FLOAT_EQ(root->Rect().localScale.y, 2);
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);  // no canvas group: opacity is the graphic's alpha
    // From here on opacity goes to the group: at 0.75 its alpha becomes 0.25, while the image
    // keeps the 0.5 of the earlier sample.
    auto* group = label->AddComponent<CanvasGroup>();
    clip->SampleAnimation(*root, 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);

    // Past its end a clip holds its last pose, a looping one starts over.
    clip->SampleAnimation(*root, 1.5f);
    EXPECT_FLOAT_EQ(root->Rect().anchoredPosition.x, 100);
    clip->loop = true;
    // With loop set, 1.25 wraps to 0.25 of the one-second clip, hence 25.
    clip->SampleAnimation(*root, 1.25f);
    EXPECT_FLOAT_EQ(root->Rect().anchoredPosition.x, 25);
}

TEST_F(AnimationTest, PlaysTheDefaultClipToItsEnd) {
    auto* animation = root->AddConfigured<Animation>([](Animation& a) { a.clip = Pop(); });
    label->AddComponent<CanvasGroup>();
    Frames(1, ANIM_FRAME);  // played automatically at the first frame, and stepped in it
    EXPECT_TRUE(animation->IsPlaying("Pop"));
    Frames(4, ANIM_FRAME);
    EXPECT_NEAR(root->Rect().localScale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(animation->State("Pop")->NormalizedTime(), 0.5f, 1e-4f);
    Frames(5, ANIM_FRAME);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(root->Rect().localScale.x, 2);
    EXPECT_FLOAT_EQ(label->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    auto* animation = root->AddConfigured<Animation>([](Animation& a) {
        a.clip = Pop();
        a.playAutomatically = false;
    });
    Frames(1, ANIM_FRAME);
    EXPECT_FALSE(animation->IsPlaying());
    animation->State("Pop")->speed = -1;
    ASSERT_TRUE(animation->Play());
    Frames(1, ANIM_FRAME);
    EXPECT_NEAR(root->Rect().localScale.x, 1.9f, 1e-4f);
    Frames(8, ANIM_FRAME);
    EXPECT_TRUE(animation->IsPlaying());
    Frames(1, ANIM_FRAME);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(root->Rect().localScale.x, 1);
}

TEST_F(AnimationTest, ClipsByNameQueuedAndSampled) {
    auto* animation =
        root->AddConfigured<Animation>([](Animation& a) { a.playAutomatically = false; });
    auto spin = std::make_shared<AnimationClip>();
    spin->SetCurve("", AnimatedProperty::RotationZ, {{0, 0}, {0.1f, 180}});
    auto grow = std::make_shared<AnimationClip>();
    grow->SetCurve("", AnimatedProperty::ScaleX, {{0, 1}, {0.1f, 3}});
    animation->AddClip(spin, "Spin");
    animation->AddClip(grow, "Grow");
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_EQ(animation->GetClip("Grow"), grow.get());
    EXPECT_EQ(animation->GetClip("Pop"), nullptr);

    animation->PlayQueued("Spin");  // nothing playing: starts at once
    animation->PlayQueued("Grow");
    Frames(5, ANIM_FRAME);
    EXPECT_FLOAT_EQ(root->Rect().localEulerAngles.z, 180);
    EXPECT_TRUE(animation->IsPlaying("Grow"));
    EXPECT_FALSE(animation->IsPlaying("Spin"));
    Frames(5, ANIM_FRAME);
    EXPECT_FLOAT_EQ(root->Rect().localScale.x, 3);
    EXPECT_FALSE(animation->IsPlaying());

    // Driving the time by hand, as with the game clock stopped.
    ASSERT_TRUE(animation->Play("Spin"));
    animation->State("Spin")->time = 0.05f;
    animation->Sample();
    EXPECT_FLOAT_EQ(root->Rect().localEulerAngles.z, 90);

    EXPECT_FALSE(animation->Play("Nope"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Nope"));
    EXPECT_TRUE(animation->IsPlaying("Spin"));  // a failed play changes nothing
}

}  // namespace
}  // namespace engine
