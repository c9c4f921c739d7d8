// The look every menu of the app shares: a full-screen root with a canvas group and an animator
// whose "show" state fades and grows the menu in and whose "hide" state fades it out, a dimmed
// backdrop for pop-ups and a rounded panel to hold the content.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

namespace ceria::app {

// The shared controller: "idle" by default, any state to "show" or "hide" on those triggers.
std::shared_ptr<const engine::AnimatorController> MenuAnimatorController();
// The message pop-up closes itself when its "show" ends, so that state holds the message long
// enough to be read.
inline constexpr float MESSAGE_HOLD_SECONDS = 2.5f;
std::shared_ptr<const engine::AnimatorController> MessageAnimatorController();

// A menu's root element, stretched over `parent`, with a canvas group and an animator.
engine::GameObject* MakeMenuRoot(
    engine::GameObject* parent, const std::string& name,
    std::shared_ptr<const engine::AnimatorController> controller = MenuAnimatorController());
// A dimmed backdrop over the whole menu root that catches taps behind a pop-up.
engine::Image* MakeBackdrop(engine::GameObject* menuRoot);
// A rounded panel of `size` at `position`, with a title label when `title` is not empty.
engine::GameObject* MakePanel(engine::GameObject* parent, const std::string& name,
                              engine::Vec2 size, engine::Vec2 position, const std::string& title);

}  // namespace ceria::app
