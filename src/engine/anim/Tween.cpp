#include "engine/anim/Tween.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

// A float accumulated frame by frame lands a hair short of an exact duration; this much is
// taken as arrived, as frame-stepped waits do.
constexpr float ARRIVAL_TOLERANCE = 1e-5f;

// Holds the timing state shared by the kinds of tween, while a subclass decides what is read and
// written. Begin comes once, before the first Apply; a tween that runs to its end gets a last
// Apply with exactly 1.
class TweenCore {
public:
    virtual ~TweenCore() = default;
    // Captures the start value.
    virtual void Begin() = 0;
    // Applies the eased share of the change.
    virtual void Apply(float share) = 0;

    uint64_t id = 0;
    float duration = 0;
    float delayLeft = 0;
    Ease ease = Tween::DEFAULT_EASE;
    bool unscaled = false;
    std::function<void()> onComplete;
    Handle<Object> owner;
    // Tells "never had an owner" from "the owner was destroyed": the handle alone resolves to null
    // in both cases.
    bool hasOwner = false;
    uint64_t createdFrame = 0;
    float elapsed = 0;
    bool begun = false;
    bool finished = false;
};

template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to)
        : _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {}
    void Begin() override { _from = _getter(); }
    void Apply(float share) override { _setter(T::Lerp(_from, _to, share)); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _from{};
    T _to;
};

// Floats have no Lerp member; a tiny wrapper keeps one template for every value type.
struct FloatValue {
    float v = 0;
    // The share isn't clamped, so curves that overshoot carry through: from 10 to 20 at share 1.1
    // gives 21.
    static FloatValue Lerp(FloatValue a, FloatValue b, float t) { return {a.v + (b.v - a.v) * t}; }
};

class BlendableMove final : public TweenCore {
public:
    BlendableMove(RectTransform& target, Vec3 by) : _target(target.Owner()), _by(by) {}
    void Begin() override {}
    void Apply(float share) override {
        GameObject* go = _target.Get();
        if (!go) return;
        // Only the difference from the last share is added. With a move of 100, shares 0.25 and
        // then 0.75 add 25 and then 50; a share that falls back after an overshoot gives a
        // negative step. The steps sum to the whole move once the share is 1.
        Vec3 step = _by * (share - _applied);
        _applied = share;
        go->Rect().SetPosition(go->Rect().Position() + step);
    }

private:
    Handle<GameObject> _target;
    Vec3 _by;
    float _applied = 0;
};

}  // namespace detail

namespace {

// Counts from 1 because 0 is the id of a default-constructed handle. The counter never restarts,
// so a handle kept from an earlier engine can't match a later tween.
uint64_t NextTweenId() {
    static uint64_t next = 1;
    return next++;
}

// Steps every tween of the engine once per frame. It lives in the keep-alive scene, so it dies
// with the engine and takes the tweens with it.
class TweenRunner final : public Component {
    ENGINE_COMPONENT(TweenRunner)

public:
    TweenRunner() = default;
    // A copy steps nothing: tweens belong to the runner that made them.
    TweenRunner(const TweenRunner& other) : Component(other) {}

    // Held by pointer so that a tween stays at its address when a callback starts another one and
    // the vector grows in the middle of a step.
    std::vector<std::unique_ptr<detail::TweenCore>> tweens;

    // Finished tweens stay in the list until the end of Update, so they are skipped here; a handle
    // thus reads as inactive even inside its own completion callback.
    detail::TweenCore* Find(uint64_t id) const {
        if (id == 0) return nullptr;
        for (auto& t : tweens)
            if (t->id == id && !t->finished) return t.get();
        return nullptr;
    }

    void Update() override {
        // Index loop: completion callbacks may start new tweens, which wait for the next frame.
        const uint64_t frame = Time::FrameCount();
        for (size_t i = 0; i < tweens.size(); ++i) Step(*tweens[i], frame);
        // Erasing waits until the loop is over, which keeps its indices valid. Kill only sets the
        // flag for the same reason.
        std::erase_if(tweens, [](const auto& t) { return t->finished; });
    }

    static void Finish(detail::TweenCore& t) {
        t.finished = true;
        if (t.onComplete) {
            auto callback = std::move(t.onComplete);
            callback();
        }
    }

private:
    static void Step(detail::TweenCore& t, uint64_t frame) {
        if (t.finished || t.createdFrame == frame) return;
        if (t.hasOwner && !t.owner.Get()) {
            t.finished = true;  // the target is gone: end quietly
            return;
        }
        float dt = t.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        if (t.delayLeft > 0) {
            t.delayLeft -= dt;
            if (t.delayLeft > detail::ARRIVAL_TOLERANCE) return;
            // With 0.010 s of delay left and a frame of 0.016 s, delayLeft becomes -0.006, so the
            // tween starts with 0.006 s already elapsed.
            dt = -t.delayLeft;  // the rest of this frame already counts for the tween
            t.delayLeft = 0;
        }
        // Begin waits for the delay to end, so the start value is the one in force then, not the
        // one at creation.
        if (!t.begun) {
            t.begun = true;
            t.Begin();
        }
        t.elapsed += dt;
        // A zero duration counts as arrived on the first step, so the division below never sees a
        // zero duration.
        const bool arrived = t.elapsed >= t.duration - detail::ARRIVAL_TOLERANCE;
        t.Apply(arrived ? 1.0f : Evaluate(t.ease, t.elapsed / t.duration));
        if (arrived) Finish(t);
    }
};

// The current engine's runner (EngineState.h).
struct RunnerHandle {
    Handle<TweenRunner> runner;
};

TweenRunner* Runner(bool create) {
    Handle<TweenRunner>& runner = EngineState::Current().Get<RunnerHandle>().runner;
    if (TweenRunner* r = runner.Get()) return r;
    Engine* engine = Engine::TryCurrent();
    if (!create || !engine) return nullptr;
    GameObject* host = GameObject::CreateRoot(engine->Scenes().KeepScene(), "TweenRunner");
    runner = Handle<TweenRunner>(host->AddComponent<TweenRunner>());
    return runner.Get();
}

// The pointer is good only until the runner's next erase, so callers use it at once and don't keep
// it.
detail::TweenCore* Lookup(uint64_t id) {
    TweenRunner* r = Runner(false);
    return r ? r->Find(id) : nullptr;
}

}  // namespace

bool TweenHandle::IsActive() const {
    return Lookup(_id) != nullptr;
}

void TweenHandle::Kill(bool complete) {
    detail::TweenCore* t = Lookup(_id);
    if (!t) return;
    // Completing would write through the destroyed owner, so in that case even a completing kill
    // ends without Apply or callback.
    if (!complete || (t->hasOwner && !t->owner.Get())) {
        t->finished = true;
        return;
    }
    // A tween killed during its delay, or before its first step, has no start value yet, and Apply
    // interpolates from it.
    if (!t->begun) {
        t->begun = true;
        t->Begin();
    }
    t->Apply(1.0f);
    TweenRunner::Finish(*t);
}

// Elapsed time is kept, so a change in mid-run makes the value jump: at half time OutQuad stands
// at 0.75 and InQuad at 0.25.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = Lookup(_id)) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Replaces what is left of the delay instead of adding to it, and is ignored once the start
    // value has been captured.
    if (auto* t = Lookup(_id); t && !t->begun) t->delayLeft = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool independentOfTimeScale) {
    if (auto* t = Lookup(_id)) t->unscaled = independentOfTimeScale;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = Lookup(_id)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle Tween::Start(std::unique_ptr<detail::TweenCore> tween, float duration,
                         const Object* owner) {
    TweenRunner* runner = Runner(true);
    if (!runner) {
        Log::Error("Tween couldn't be started: no engine is running");
        return {};
    }
    tween->id = NextTweenId();
    // Negative and NaN durations both fail the comparison and become 0.
    tween->duration = duration > 0 ? duration : 0;
    tween->createdFrame = Time::FrameCount();
    if (owner) {
        tween->owner = Handle<Object>(owner);
        tween->hasOwner = true;
    }
    // Built before the push, since the pointer is empty once it has been moved.
    TweenHandle handle(tween->id);
    runner->tweens.push_back(std::move(tween));
    return handle;
}

template <typename T>
TweenHandle Tween::StartValue(std::function<T()> getter, std::function<void(T)> setter, T to,
                              float duration, const Object* owner) {
    return Start(std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), to),
                 duration, owner);
}

// A transform tween reads and writes one property of the element through its handle.
template <typename T, typename Get, typename Set>
TweenHandle Tween::StartRect(RectTransform& target, T to, float duration, Get get, Set set) {
    // The lambdas dereference this handle without a check. They rely on the owner passed below:
    // Step and Kill test it before they call Begin or Apply.
    Handle<GameObject> go(target.Owner());
    return StartValue<T>([go, get] { return get(go->Rect()); },
                         [go, set](T value) { set(go->Rect(), value); }, to, duration,
                         target.Owner());
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration, const Object* owner) {
    using detail::FloatValue;
    return StartValue<FloatValue>([getter = std::move(getter)] { return FloatValue{getter()}; },
                                  [setter = std::move(setter)](FloatValue v) { setter(v.v); },
                                  FloatValue{to}, duration, owner);
}

TweenHandle Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                      float duration, const Object* owner) {
    return StartValue<Vec2>(std::move(getter), std::move(setter), to, duration, owner);
}

TweenHandle Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                      float duration, const Object* owner) {
    return StartValue<Vec3>(std::move(getter), std::move(setter), to, duration, owner);
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                      float duration, const Object* owner) {
    return StartValue<Color>(std::move(getter), std::move(setter), to, duration, owner);
}

TweenHandle Tween::Move(RectTransform& target, Vec3 to, float duration) {
    return StartRect<Vec3>(
        target, to, duration, [](RectTransform& r) { return r.Position(); },
        [](RectTransform& r, Vec3 v) { r.SetPosition(v); });
}

TweenHandle Tween::AnchorPos(RectTransform& target, Vec2 to, float duration) {
    return StartRect<Vec2>(
        target, to, duration, [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vec2 v) { r.anchoredPosition = v; });
}

TweenHandle Tween::LocalMove(RectTransform& target, Vec3 to, float duration) {
    return StartRect<Vec3>(
        target, to, duration, [](RectTransform& r) { return r.LocalPosition(); },
        [](RectTransform& r, Vec3 v) { r.SetLocalPosition(v); });
}

TweenHandle Tween::Scale(RectTransform& target, Vec3 to, float duration) {
    return StartRect<Vec3>(
        target, to, duration, [](RectTransform& r) { return r.localScale; },
        [](RectTransform& r, Vec3 v) { r.localScale = v; });
}

TweenHandle Tween::BlendableMoveBy(RectTransform& target, Vec3 by, float duration) {
    return Start(std::make_unique<detail::BlendableMove>(target, by), duration, target.Owner());
}

}  // namespace engine
