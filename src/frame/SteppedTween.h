// Stepped tweens: small frame-stepped routines that change one visual property linearly from its
// value when they start to a target over a duration, with an optional delay before (game time)
// and a callback after. The caller starts the returned routine on a component of its choice,
// which owns it: the routine ends with that component's object.
//
//   host->StartRoutine(SteppedTween::MoveTo(panel->Rect(), {0, 200}, 0.5f, [] { ... }));
//
// Every step sets the property to from + (target − from) × clamp(elapsed ÷ duration, 0, 1) and
// then adds the frame's time to elapsed; the first step (t = 0) runs when the routine starts, and
// steps go on while elapsed ≤ duration. Then the property is set exactly to the target and the
// callback runs. Targets are held by handle: if one is destroyed the routine ends there, quietly.
// A duration of 0 or less jumps straight to the target.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class MeshRenderer;
class RectTransform;
}  // namespace engine

namespace morvik {

class SteppedTween {
public:
    using Callback = std::function<void()>;

    // The rectangle's size.
    static engine::Routine SizeTo(engine::RectTransform& rt, engine::Vec2 toSize, float duration,
                                  Callback callbackEnd = {}, float delay = 0);
    // The rectangle's anchored position.
    static engine::Routine MoveTo(engine::RectTransform& rt, engine::Vec2 toPos, float duration,
                                  Callback callbackEnd = {}, float delay = 0);
    // The object's world position.
    static engine::Routine MoveTo(engine::GameObject& object, engine::Vec3 toPos, float duration,
                                  Callback callbackEnd = {}, float delay = 0);
    static engine::Routine LocalScaleTo(engine::GameObject& object, engine::Vec3 toScale,
                                        float duration, float delay = 0);
    // A hop of the anchored position that comes back to the start: the lift is
    // sin(π·u)·u·height with u the share of the duration, highest (about 0.579 of the height) at
    // about 0.646 of the duration.
    static engine::Routine JumpTo(engine::RectTransform& rt, float height, float duration,
                                  float delay = 0);
    static engine::Routine FillAmount(engine::Image& image, float toValue, float duration,
                                      float delay = 0, Callback callback = {});
    // Reports each value to `callback` instead of setting a property, in real time when
    // `unscaled`; its delays count game time all the same.
    static engine::Routine ToValue(std::function<void(float)> callback, float fromValue,
                                   float toValue, float duration, float delayBegin = 0,
                                   float delayEnd = 0, Callback callbackEnd = {},
                                   bool unscaled = false);
    // The graphic's colour (a raw image's), with no delay and no callback.
    static engine::Routine ToColor(engine::Graphic& rawImage, engine::Color toColor,
                                   float duration);
    // Every material's colour to `toColor`; with `withReverse` back again, the two passes sharing
    // the duration; with `loop` for as long as the routine runs.
    static engine::Routine ToColor(engine::MeshRenderer& renderer, engine::Color toColor,
                                   float duration, bool withReverse, bool loop);
    // The first material flashes `shakeCount` times towards `toColor` and back, each half
    // lasting duration ÷ shakeCount ÷ 2, and ends on its colour from the start.
    static engine::Routine ToColor(engine::MeshRenderer& renderer, engine::Color toColor,
                                   float duration, int shakeCount);
};

}  // namespace morvik
