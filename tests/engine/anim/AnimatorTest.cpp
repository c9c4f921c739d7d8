#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

using testing_support::ANIM_FRAME;

std::shared_ptr<AnimationClip> Clip(float from, float to, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("", AnimatedProperty::ScaleX, {{0, from}, {length, to}});
    return clip;
}

// The controller a menu uses: hidden by default, "show" and "hide" from anywhere by trigger.
std::shared_ptr<AnimatorController> MenuController() {
    auto c = std::make_shared<AnimatorController>();
    // The first state is the default one, entered at the start and again after a reactivation, so
    // the order of this list matters. The number after the clip is the state's speed.
    c->states = {
        {"hidden", Clip(0, 0, 0), 1}, {"show", Clip(0, 1, 0.2f), 1}, {"hide", Clip(1, 0, 0.1f), 1}};
    // An empty source lets the transition start from whichever state is current. With -1 there is
    // no exit time to wait for, so "hide" can cut "show" short.
    c->transitions = {{"", "show", "show", -1}, {"", "hide", "hide", -1}};
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    GameObject* menu = Make("Menu");
    Animator* animator =
        menu->AddConfigured<Animator>([](Animator& a) { a.controller = MenuController(); });
    AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }
};

TEST_F(AnimatorTest, TriggersLeadToStatesWhoseEndIsSeenInTheNormalisedTime) {
    Frames(1, ANIM_FRAME);
    EXPECT_EQ(Info().name, "hidden");
    animator->SetTrigger("show");
    Frames(1, ANIM_FRAME);
    EXPECT_TRUE(Info().IsName("show"));
    EXPECT_FALSE(animator->IsTriggerSet("show"));  // used up
    EXPECT_NEAR(Info().normalizedTime, 0.1f, 1e-4f);
    Frames(8, ANIM_FRAME);
    EXPECT_LT(Info().normalizedTime, 1);
    Frames(1, ANIM_FRAME);
    EXPECT_GE(Info().normalizedTime, 1);  // the frame a menu finishes showing
    EXPECT_FLOAT_EQ(menu->Rect().localScale.x, 1);
    Frames(5, ANIM_FRAME);
    EXPECT_GT(Info().normalizedTime, 1);  // keeps growing; the pose holds
    EXPECT_FLOAT_EQ(menu->Rect().localScale.x, 1);
    EXPECT_FLOAT_EQ(Info().length, 0.2f);
}

TEST_F(AnimatorTest, DisablingFreezesAndDeactivatingRestarts) {
    animator->SetTrigger("show");
    Frames(5, ANIM_FRAME);
    animator->SetEnabled(false);
    const float frozen = Info().normalizedTime;
    const float pose = menu->Rect().localScale.x;
    Frames(5, ANIM_FRAME);
    EXPECT_EQ(Info().normalizedTime, frozen);
    EXPECT_EQ(menu->Rect().localScale.x, pose);
    // Switched on again it goes on from the same state, and takes new triggers at once.
    animator->SetEnabled(true);
    animator->ResetTrigger("show");
    animator->ResetTrigger("hide");
    animator->SetTrigger("hide");
    Frames(1, ANIM_FRAME);
    EXPECT_EQ(Info().name, "hide");
    Frames(4, ANIM_FRAME);
    EXPECT_GE(Info().normalizedTime, 1);
    EXPECT_FLOAT_EQ(menu->Rect().localScale.x, 0);

    animator->SetTrigger("show");
    menu->SetActive(false);
    menu->SetActive(true);
    EXPECT_EQ(Info().name, "hidden");  // back at the default state, the trigger forgotten
    EXPECT_FALSE(animator->IsTriggerSet("show"));
}

TEST_F(AnimatorTest, ExitTimesResetTriggersAndPlay) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"PairIdle", Clip(1, 1, 0.1f), 1},
                 {"PairCorrect", Clip(1, 2, 0.1f), 2},  // runs at twice its clip's speed
                 {"PairSelect", Clip(1, 1.5f, 0.1f), 1}};
    c->transitions = {{"PairCorrect", "PairIdle", "", 1}, {"PairIdle", "PairSelect", "select", -1}};
    animator->controller = c;
    Frames(1, ANIM_FRAME);
    EXPECT_EQ(Info().name, "PairIdle");
    animator->Play("PairCorrect");
    Frames(3, ANIM_FRAME);
    EXPECT_EQ(Info().name, "PairCorrect");
    EXPECT_NEAR(Info().normalizedTime, 1.2f, 1e-4f);
    Frames(1, ANIM_FRAME);  // past the exit time: back to idle
    EXPECT_EQ(Info().name, "PairIdle");

    animator->SetTrigger("select");
    animator->ResetTrigger("select");
    Frames(2, ANIM_FRAME);
    EXPECT_EQ(Info().name, "PairIdle");

    animator->SetTrigger("show");  // no such trigger in this controller
    EXPECT_FALSE(animator->IsTriggerSet("show"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "show"));
    animator->Play("Nope");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Nope"));
    EXPECT_EQ(Info().name, "PairIdle");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "layer 1"));
}

}  // namespace
}  // namespace engine
