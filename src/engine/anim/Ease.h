// Easing curves: how an animation's progress t in [0, 1] maps to the share of the change applied.
// Every curve starts at 0 and ends at 1 exactly; back and elastic overshoot in between. Shared by
// the tween engine and by animation clip keys, so a curve means the same everywhere.
#pragma once

namespace engine {

// Members after Linear come in threes (in, out, in-out) per family; Evaluate relies on it.
// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The share of the change at progress `t`; `t` is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace engine
