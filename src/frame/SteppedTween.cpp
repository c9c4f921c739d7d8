/*
 * Animates positions, sizes, scales, fills, colours and plain numbers with routines that take one
 * step per frame. The public methods choose what to read and write and pass it to Common, Jump,
 * Value, Pulse or Shake. Each loop writes a value, adds the frame's time, waits a frame and stops
 * once the elapsed time exceeds the duration; the exact final value is then written separately.
 * Engine objects are held by handle and checked again after waits, so a routine whose target is
 * gone ends early without its end callback.
 */
#include "frame/SteppedTween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"

namespace morvik {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
using engine::WaitSeconds;

namespace {

// The share of the duration that has passed, kept within 0 to 1. A duration of zero or less counts
// as finished, which also avoids dividing by zero.
float Progress(float elapsed, float duration) {
    return duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

// These overloads give the templates and Value one spelling of Lerp for numbers, vectors and
// colours.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// The common form for one property of a target held by handle.
template <typename Target, typename T>
Routine Common(Handle<Target> target, std::function<T(Target&)> get,
               std::function<void(Target&, T)> set, T to, float duration,
               SteppedTween::Callback callbackEnd, float delay) {
    if (delay > 0) co_await WaitSeconds{delay};
    if (!target) co_return;
    // Read after the delay, so the tween starts from wherever the target is by then.
    const T from = get(*target);
    float elapsed = 0;
    // Runs at least once, even with no duration. With a duration of 0.25 and frames of 0.1, the
    // steps are written at 0, 0.4 and 0.8 of the way; elapsed then reaches 0.3 and the loop ends.
    // While game time stands still, it keeps waiting.
    do {
        // The target may have been destroyed during the frame's wait, so the handle is tested
        // before each use.
        if (!target) co_return;
        set(*target, Lerp(from, to, Progress(elapsed, duration)));
        elapsed += Time::DeltaTime();
        co_await NextFrame{};
    } while (elapsed <= duration);
    // The last step usually falls short of `to`, so the end value is written exactly below. A
    // target lost by now also means no callback.
    if (!target) co_return;
    set(*target, to);
    // Runs once the end value is in place and one frame before the routine finishes. The target is
    // not touched afterwards, so the callback may destroy it.
    if (callbackEnd) callbackEnd();
    co_await NextFrame{};
}

// Turns the reference into a handle at once, so the routine never keeps a bare reference to an
// object that may be destroyed while it waits.
template <typename T>
Routine CommonOnObject(GameObject& object, T to, float duration, SteppedTween::Callback callbackEnd,
                       float delay, std::function<T(GameObject&)> get,
                       std::function<void(GameObject&, T)> set) {
    return Common<GameObject, T>(Handle<GameObject>(&object), std::move(get), std::move(set), to,
                                 duration, std::move(callbackEnd), delay);
}

Routine Jump(Handle<GameObject> target, float height, float duration, float delay) {
    if (delay > 0) co_await WaitSeconds{delay};
    if (!target) co_return;
    // Each step is set from this position, so anything else that moves the element during the jump
    // is overwritten.
    const Vec2 start = target->Rect().anchoredPosition;
    float elapsed = 0;
    do {
        if (!target) co_return;
        const float u = duration > 0 ? elapsed / duration : 1.0f;
        // The sine arc is weighted by progress, so the rise is slower than the fall. Halfway
        // through, the lift is 1 × 0.5, half of `height`; the peak, about 0.58 of `height`, comes
        // near 65% of the time.
        const float lift = std::sin(std::numbers::pi_v<float> * u) * Progress(elapsed, duration);
        target->Rect().anchoredPosition = start + Vec2{0, lift * height};
        elapsed += Time::DeltaTime();
        co_await NextFrame{};
    } while (elapsed <= duration);
    if (!target) co_return;
    target->Rect().anchoredPosition = start;
    co_await NextFrame{};
}

// There is no target to check here, so whatever `callback` refers to must stay valid until the
// routine ends or is stopped.
Routine Value(std::function<void(float)> callback, float from, float to, float duration,
              float delayBegin, float delayEnd, SteppedTween::Callback callbackEnd, bool unscaled) {
    if (delayBegin > 0) co_await WaitSeconds{delayBegin};
    float elapsed = 0;
    do {
        if (callback) callback(Lerp(from, to, Progress(elapsed, duration)));
        // `unscaled` changes only the clock of the steps; both delays use the same wait either
        // way.
        elapsed += unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        co_await NextFrame{};
    } while (elapsed <= duration);
    if (callback) callback(to);
    // The final value is already delivered, so this delay only holds back `callbackEnd`.
    if (delayEnd > 0) co_await WaitSeconds{delayEnd};
    if (callbackEnd) callbackEnd();
}

using Materials = std::vector<std::shared_ptr<engine::Material>>;

// One pass of every material from its colour in `from` to its colour in `to`; `alive` turns false
// when the renderer went away meanwhile.
Routine Pass(Handle<engine::MeshRenderer> renderer, const Materials& materials,
             const std::vector<Color>& from, const std::vector<Color>& to, float duration,
             bool& alive) {
    // The vectors and `alive` are references to the caller's locals, so the caller must stay
    // suspended on this routine until it ends. `from` and `to` need an entry for every material.
    float elapsed = 0;
    do {
        if (!renderer) {
            // Written only on this path, so the caller must set it to true beforehand.
            alive = false;
            co_return;
        }
        const float t = Progress(elapsed, duration);
        // The last step may stop short of `to`; setting the exact colour is left to the caller.
        for (size_t i = 0; i < materials.size(); ++i) materials[i]->color = Lerp(from[i], to[i], t);
        elapsed += Time::DeltaTime();
        co_await NextFrame{};
    } while (elapsed <= duration);
}

Routine Pulse(Handle<engine::MeshRenderer> renderer, Color toColor, float duration,
              bool withReverse, bool loop) {
    if (!renderer) co_return;
    // Splits the time between the two directions: a duration of 1 gives 0.5 out and 0.5 back.
    if (withReverse) duration *= 0.5f;
    // Copying the shared pointers keeps these materials alive, and the list fixed, even if the
    // renderer goes away during a wait.
    const Materials materials = renderer->materials;
    std::vector<Color> captured;
    // Captured once before the loop, so repeated rounds return to the same colours without
    // drifting.
    for (const auto& m : materials) captured.push_back(m->color);
    const std::vector<Color> target(materials.size(), toColor);
    auto setAll = [&materials](const std::vector<Color>& colors) {
        for (size_t i = 0; i < materials.size(); ++i) materials[i]->color = colors[i];
    };
    bool alive = true;
    // With `loop`, this ends by itself only when the renderer is gone. Without `withReverse`, each
    // new round jumps back to the captured colours and starts over.
    do {
        co_await Pass(renderer, materials, captured, target, duration, alive);
        if (!alive) co_return;
        setAll(target);
        if (withReverse) {
            co_await Pass(renderer, materials, target, captured, duration, alive);
            if (!alive) co_return;
            setAll(captured);
        }
    } while (loop);
}

Routine Shake(Handle<engine::MeshRenderer> renderer, Color toColor, float duration,
              int shakeCount) {
    // The material test must come before `front()`, which is undefined on an empty list.
    if (!renderer || !renderer->FirstMaterial()) co_return;
    const Materials first{renderer->materials.front()};
    const std::vector<Color> captured{first.front()->color};
    const std::vector<Color> target{toColor};
    // A count of zero or less would break the division below; it skips straight to restoring the
    // colour.
    if (shakeCount > 0) {
        // Each shake is one pass out and one back: 1.2 seconds and 3 shakes give 0.2 per pass.
        const float step = duration / static_cast<float>(shakeCount) / 2;
        bool alive = true;
        for (int i = 0; i < shakeCount; ++i) {
            co_await Pass(renderer, first, captured, target, step, alive);
            if (!alive) co_return;
            co_await Pass(renderer, first, target, captured, step, alive);
            if (!alive) co_return;
        }
    }
    // The last pass may end just short of the captured colour, so it is restored exactly.
    first.front()->color = captured.front();
}

}  // namespace

Routine SteppedTween::SizeTo(engine::RectTransform& rt, Vec2 toSize, float duration,
                             Callback callbackEnd, float delay) {
    return CommonOnObject<Vec2>(
        *rt.Owner(), toSize, duration, std::move(callbackEnd), delay,
        [](GameObject& go) { return go.Rect().Size(); },
        [](GameObject& go, Vec2 v) { go.Rect().SetSize(v); });
}

// Moves the anchored position, whereas the GameObject overload below goes through Position and
// SetPosition; the same numbers can mean different places.
Routine SteppedTween::MoveTo(engine::RectTransform& rt, Vec2 toPos, float duration,
                             Callback callbackEnd, float delay) {
    return CommonOnObject<Vec2>(
        *rt.Owner(), toPos, duration, std::move(callbackEnd), delay,
        [](GameObject& go) { return go.Rect().anchoredPosition; },
        [](GameObject& go, Vec2 v) { go.Rect().anchoredPosition = v; });
}

Routine SteppedTween::MoveTo(GameObject& object, Vec3 toPos, float duration, Callback callbackEnd,
                             float delay) {
    return CommonOnObject<Vec3>(
        object, toPos, duration, std::move(callbackEnd), delay,
        [](GameObject& go) { return go.Rect().Position(); },
        [](GameObject& go, Vec3 v) { go.Rect().SetPosition(v); });
}

// Passes an empty callback, so a caller that needs to know the end must wait for the routine
// itself.
Routine SteppedTween::LocalScaleTo(GameObject& object, Vec3 toScale, float duration, float delay) {
    return CommonOnObject<Vec3>(
        object, toScale, duration, {}, delay, [](GameObject& go) { return go.Rect().localScale; },
        [](GameObject& go, Vec3 v) { go.Rect().localScale = v; });
}

Routine SteppedTween::JumpTo(engine::RectTransform& rt, float height, float duration, float delay) {
    return Jump(Handle<GameObject>(rt.Owner()), height, duration, delay);
}

// `delay` comes before the callback here, the reverse of SizeTo and MoveTo.
Routine SteppedTween::FillAmount(engine::Image& image, float toValue, float duration, float delay,
                                 Callback callback) {
    return Common<engine::Image, float>(
        Handle<engine::Image>(&image), [](engine::Image& i) { return i.fillAmount; },
        [](engine::Image& i, float v) { i.fillAmount = v; }, toValue, duration, std::move(callback),
        delay);
}

Routine SteppedTween::ToValue(std::function<void(float)> callback, float fromValue, float toValue,
                              float duration, float delayBegin, float delayEnd,
                              Callback callbackEnd, bool unscaled) {
    return Value(std::move(callback), fromValue, toValue, duration, delayBegin, delayEnd,
                 std::move(callbackEnd), unscaled);
}

Routine SteppedTween::ToColor(engine::Graphic& rawImage, Color toColor, float duration) {
    return Common<engine::Graphic, Color>(
        Handle<engine::Graphic>(&rawImage), [](engine::Graphic& g) { return g.color; },
        [](engine::Graphic& g, Color c) { g.color = c; }, toColor, duration, {}, 0);
}

Routine SteppedTween::ToColor(engine::MeshRenderer& renderer, Color toColor, float duration,
                              bool withReverse, bool loop) {
    return Pulse(Handle<engine::MeshRenderer>(&renderer), toColor, duration, withReverse, loop);
}

// An int count selects the shake, which colours only the first material; the overload with two
// bools pulses all of them.
Routine SteppedTween::ToColor(engine::MeshRenderer& renderer, Color toColor, float duration,
                              int shakeCount) {
    return Shake(Handle<engine::MeshRenderer>(&renderer), toColor, duration, shakeCount);
}

}  // namespace morvik
