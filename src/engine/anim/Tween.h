// The tween engine: a value, a position, an anchored position, a local position or a scale goes
// from where it is to a target over a duration along an ease curve, after an optional delay, and
// reports its completion. Relative "blendable" moves add up, so several may move one object at
// once. Tweens are stepped once per frame by a runner object in the keep-alive scene (created on
// first use), in game time or, when asked, in real time.
//
// Invariants: a tween never outlives its target (transform tweens hold their object by handle,
// value tweens may name an owner object); once the target is gone the tween ends quietly, with
// no callback. A tween created during a frame takes its first step in the next frame, so its
// duration counts whole frames after the one that made it. A handle is a small id: it reads as
// inactive once the tween has completed or been killed, and operations on it then do nothing.
//
//   auto move = engine::Tween::AnchorPos(rect, {0, 0}, 0.5f).SetEase(engine::Ease::InCubic);
//   move.OnComplete([] { ... });
//   move.Kill();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

namespace detail {
class TweenCore;
}

class TweenHandle {
public:
    TweenHandle() = default;

    // Running, or still waiting out its delay.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Stops the tween where it is; with `complete` it first jumps to the end value and calls its
    // completion callback.
    void Kill(bool complete = false);

    // Settings take effect from the tween's next step.
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // true: advance by real time, whatever the time scale.
    TweenHandle& SetUpdate(bool independentOfTimeScale);
    TweenHandle& OnComplete(std::function<void()> callback);

private:
    friend class Tween;
    explicit TweenHandle(uint64_t id) : _id(id) {}
    uint64_t _id = 0;
};

class Tween {
public:
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    // A value read through `getter` when the tween starts and written through `setter` each
    // step. With `owner` set, the tween ends quietly once that object is destroyed (use it when
    // the functions reach into a component).
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration, const Object* owner = nullptr);
    static TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                          float duration, const Object* owner = nullptr);
    static TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                          float duration, const Object* owner = nullptr);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                          Color to, float duration, const Object* owner = nullptr);

    // The world position of the element's pivot.
    static TweenHandle Move(RectTransform& target, Vec3 to, float duration);
    static TweenHandle AnchorPos(RectTransform& target, Vec2 to, float duration);
    static TweenHandle LocalMove(RectTransform& target, Vec3 to, float duration);
    static TweenHandle Scale(RectTransform& target, Vec3 to, float duration);
    // Moves the world position by `by` in total; each step adds only its own share, so moves
    // running together on one element add up instead of fighting.
    static TweenHandle BlendableMoveBy(RectTransform& target, Vec3 by, float duration);

private:
    template <typename T>
    static TweenHandle StartValue(std::function<T()> getter, std::function<void(T)> setter, T to,
                                  float duration, const Object* owner);
    template <typename T, typename Get, typename Set>
    static TweenHandle StartRect(RectTransform& target, T to, float duration, Get get, Set set);
    static TweenHandle Start(std::unique_ptr<detail::TweenCore> tween, float duration,
                             const Object* owner);
};

}  // namespace engine
