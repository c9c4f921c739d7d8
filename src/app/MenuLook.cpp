/*
 * Gives menus a common root, backdrop and panel, and the animation that shows and hides them.
 * MakeMenuRoot attaches an animator whose clips change the opacity and scale of the root, so
 * whatever is built below it moves along. The two controllers come from the same recipe and differ
 * only in how long "show" lasts. Each is created on first use and then shared by its menus, so
 * nothing about a single menu may be kept in it.
 */
#include "app/MenuLook.h"

#include "app/UiBuild.h"
#include "engine/anim/Animation.h"

namespace ceria::app {

namespace {

// A fade and grow over `seconds`, then `hold` seconds at the end values.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float from, float to,
                                            float scaleFrom, float scaleTo, float seconds,
                                            float hold = 0) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    // A hold of 2.5 after a 0.25 second fade puts the keys at 0, 0.25 and 2.75. With no hold the
    // last two coincide, which is harmless as their values are equal.
    clip->SetCurve("", engine::AnimatedProperty::Opacity,
                   {{0, from, engine::Ease::OutQuad}, {seconds, to}, {seconds + hold, to}});
    for (auto axis : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
        clip->SetCurve("", axis, {{0, scaleFrom, engine::Ease::OutBack}, {seconds, scaleTo},
                                  {seconds + hold, scaleTo}});
    }
    return clip;
}

std::shared_ptr<const engine::AnimatorController> MakeController(float showHold) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->states = {
        {"idle", nullptr, 1},
        {"show", Clip("show", 0, 1, 0.92f, 1, 0.25f, showHold), 1},
        {"hide", Clip("hide", 1, 0, 1, 0.96f, 0.18f), 1},
    };
    // An empty source name means any state, so "hide" can also interrupt a running "show".
    c->transitions = {{"", "show", "show", -1}, {"", "hide", "hide", -1}};
    c->defaultState = "idle";
    return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MenuAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = MakeController(0);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> MessageAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller =
        MakeController(MESSAGE_HOLD_SECONDS);
    return controller;
}

engine::GameObject* MakeMenuRoot(engine::GameObject* parent, const std::string& name,
                                 std::shared_ptr<const engine::AnimatorController> controller) {
    engine::GameObject* root = MakeFullScreen(parent, name);
    root->AddComponent<engine::CanvasGroup>();
    root->AddConfigured<engine::Animator>(
        [&](engine::Animator& animator) { animator.controller = std::move(controller); });
    return root;
}

engine::Image* MakeBackdrop(engine::GameObject* menuRoot) {
    return MakeFullScreen(menuRoot, "Backdrop")->AddConfigured<engine::Image>(
        [](engine::Image& image) { image.color = engine::Color(0.1f, 0.12f, 0.16f, 0.55f); });
}

engine::GameObject* MakePanel(engine::GameObject* parent, const std::string& name,
                              engine::Vec2 size, engine::Vec2 position, const std::string& title) {
    engine::Image* panel = MakeImage(parent, name, engine::Color::White(), size, position);
    panel->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/panel.svg", {768, 768}});
    // The title follows the panel's size: on a 900 by 1180 panel its box is 820 wide and centred
    // at 590 - 110 = 480.
    if (!title.empty()) {
        MakeText(panel->Owner(), "Title", title, 84, palette::Ink, {size.x - 80, 140},
                 {0, size.y * 0.5f - 110});
    }
    return panel->Owner();
}

}  // namespace ceria::app
