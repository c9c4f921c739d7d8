/*
 * Carries a component through its life: awake, enable, disable and destroy notices, its coroutine
 * routines, and messages called by name, at once or after a delay. The Notify methods guard the
 * virtual callbacks with the flags in _life, so repeated notices are harmless. Routines are
 * started here and then moved on by StepRoutines, once per phase; stopping one only marks it while
 * it is running, and its frame is freed later. Delayed calls are kept by the engine and can name
 * only registered messages.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Ids are unique across all components, not just within one. The counter has no lock, so routines
// must be started from a single thread.
uint64_t NextRoutineId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

// Only the enabled flag is carried over here. Running routines and the life flags stay behind, so
// the copy gets its own Awake and OnEnable.
Component::Component(const Component& other)
    : Object(other), _enabled(other._enabled) {}
// Message and routine names are registered in Awake with handlers bound to `this`, so a copy
// registers its own when it wakes rather than sharing the original's.

Component::~Component() {
    // Frames are destroyed here, never while running: a routine cannot outlive its component.
    _routines.clear();
}

// Needs an owner; there is no check for a component not yet attached.
RectTransform& Component::Rect() const { return _owner->Rect(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy() && !_life.destroyed;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no callback runs;
    // NotifyEnable reads the flag when it is called later.
    if (!_owner || !_owner->ActiveInHierarchy() || !_life.awoken) return;
    if (enabled) {
        NotifyEnable();
    } else {
        NotifyDisable();
    }
}

void Component::NotifyAwake() {
    if (_life.awoken || _life.destroyed) return;
    _life.awoken = true;
    Awake();
}

void Component::NotifyEnable() {
    if (_life.enabledNotified || _life.destroyed || !_enabled) return;
    // Set before the callback, so that OnEnable may itself disable the component and still get its
    // matching OnDisable.
    _life.enabledNotified = true;
    OnEnable();
}

void Component::NotifyDisable() {
    // OnDisable runs only after an OnEnable, and once for each.
    if (!_life.enabledNotified) return;
    _life.enabledNotified = false;
    OnDisable();
}

// The order matters: routines stop first, OnDisable comes while the component still counts as
// alive, and destroyed is set before OnDestroy so that a nested call returns at once and no
// routine can be started from there. A component that never woke gets no OnDestroy.
void Component::NotifyDestroy() {
    if (_life.destroyed) return;
    StopAllRoutines();
    if (_owner && _owner->ActiveInHierarchy()) NotifyDisable();
    _life.destroyed = true;
    if (_life.awoken) OnDestroy();
    if (auto* engine = Engine::TryCurrent()) engine->CancelInvokes(this, {});
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!_owner || !_owner->ActiveInHierarchy() || _life.destroyed) {
        Log::ErrorFormat("Routine couldn't be started because the object '{0}' is inactive",
                         _owner ? _owner->Name() : std::string("?"));
        return {};
    }
    auto runner = std::make_unique<detail::RoutineRunner>();
    runner->id = NextRoutineId();
    runner->root = std::move(routine);
    // Set after the move into the runner and before the first Resume, so the coroutine can find
    // its runner from its first step on. The promise lives in the coroutine frame and does not
    // move with the Routine.
    runner->root.Coroutine().promise().runner = runner.get();
    runner->leaf = runner->root.Coroutine();
    detail::RoutineRunner* raw = runner.get();
    // Added to the list before the first step, so that code run in that step can already find and
    // stop the routine. The raw pointer stays good if the vector grows, since only the unique_ptr
    // moves.
    _routines.push_back(std::move(runner));
    if (auto* engine = Engine::TryCurrent()) engine->NoteRoutineOwner(this);
    RoutineId id{raw->id};
    raw->Resume();
    // The first step may have stopped or finished the routine, or destroyed this component's
    // other routines; tidy up without touching a runner that is still on the stack above us.
    std::erase_if(_routines, [](const auto& r) { return (r->done || r->cancelled) && !r->running; });
    // A routine that ended within its first step is no longer listed, so the caller gets an empty
    // id even though its code ran.
    for (auto& r : _routines)
        if (r->id == id.value) return id;
    return {};
}

RoutineId Component::StartRoutine(std::string_view name, std::any argument) {
    auto it = _routineFactories.find(std::string(name));
    if (it == _routineFactories.end()) {
        Log::ErrorFormat("Routine '{0}' couldn't be started: {1} has no such routine", name,
                         TypeName());
        return {};
    }
    // The factory is called before the other overload checks that the object is active.
    return StartRoutine(it->second(argument));
}

// A routine may stop itself or be stopped by code it calls. Its frame is then on the stack and
// must not be destroyed, so it is only marked, and the clean-up in StartRoutine or StepRoutines
// frees it afterwards.
void Component::StopRoutine(RoutineId id) {
    for (auto& r : _routines) {
        if (r->id == id.value) r->cancelled = true;
    }
    std::erase_if(_routines, [](const auto& r) { return r->cancelled && !r->running; });
}

void Component::StopAllRoutines() {
    for (auto& r : _routines) r->cancelled = true;
    std::erase_if(_routines, [](const auto& r) { return !r->running; });
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& r) {
        return !r->done && !r->cancelled;
    }));
}

void Component::StepRoutines(detail::WaitKind phase) {
    using detail::WaitKind;
    // Index loop: a step may start new routines on this component (appended, stepped next time).
    size_t count = _routines.size();
    // The count taken beforehand leaves out routines appended by a step; the second test is needed
    // because a step may also stop others and shrink the vector.
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
        detail::RoutineRunner* r = _routines[i].get();
        if (r->done || r->cancelled || r->running) continue;
        bool due = false;
        switch (r->wait) {
            case WaitKind::NextFrame:
                due = phase == WaitKind::NextFrame && Time::FrameCount() > r->suspendedFrame;
                break;
            case WaitKind::Scaled:
            case WaitKind::Realtime:
                // Time is first taken off in the frame after the one that suspended. A 0.5 s wait
                // at 0.1 s a frame ends on the fifth such frame, even if rounding leaves
                // 0.00000001 over.
                if (phase != WaitKind::NextFrame || Time::FrameCount() <= r->suspendedFrame) break;
                r->remaining -= r->wait == WaitKind::Scaled ? Time::DeltaTime()
                                                             : Time::UnscaledDeltaTime();
                // A small tolerance keeps float frame times from adding a frame to exact waits.
                due = r->remaining <= 1e-5;
                break;
            case WaitKind::FixedStep:
                // Counted in fixed steps rather than frames, so several can pass within one frame.
                due = phase == WaitKind::FixedStep && Time::FixedStepCount() > r->suspendedFixedStep;
                break;
            case WaitKind::Until:
                // The condition is asked at most once per frame and never in the frame that
                // suspended; an empty one counts as met.
                due = phase == WaitKind::NextFrame && Time::FrameCount() > r->suspendedFrame &&
                      (!r->until || r->until());
                break;
            case WaitKind::None:
                break;
        }
        if (due) r->Resume();
        // The step may have destroyed this component, and then no further routine of it may run.
        if (_life.destroyed) break;
    }
    std::erase_if(_routines, [](const auto& r) { return (r->done || r->cancelled) && !r->running; });
}

void Component::RegisterMessage(std::string name, std::function<void(const std::any&)> handler) {
    // Registering a name again replaces its handler; the same holds for routines.
    _messages[std::move(name)] = std::move(handler);
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    // Wrapped to fit the common signature; an argument sent with the message is ignored.
    _messages[std::move(name)] = [handler = std::move(handler)](const std::any&) { handler(); };
}

void Component::RegisterRoutine(std::string name,
                                std::function<Routine(const std::any&)> factory) {
    _routineFactories[std::move(name)] = std::move(factory);
}

bool Component::AnswersTo(std::string_view name) const {
    return _messages.count(std::string(name)) != 0;
}

// Returns whether a handler was found, which says nothing about what the handler did.
bool Component::ReceiveMessage(std::string_view name, const std::any& argument) {
    auto it = _messages.find(std::string(name));
    if (it == _messages.end()) return false;
    auto handler = it->second;  // the handler may re-register names
    handler(argument);
    return true;
}

// A single call is scheduled as a repeating one with a rate of -1.
void Component::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, -1); }

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    // The name is checked now, when the mistake is made, and not when the delay ends. A name
    // registered only with RegisterRoutine is refused.
    if (!AnswersTo(name)) {
        Log::ErrorFormat("Trying to Invoke method: {0}.{1} couldn't be called.", TypeName(), name);
        return;
    }
    Engine::Current().ScheduleInvoke(this, std::string(name), delay, repeatRate);
}

void Component::CancelInvoke(std::string_view name) {
    // Unlike scheduling, cancelling tolerates having no current engine, as does IsInvoking, which
    // then answers false.
    if (auto* engine = Engine::TryCurrent()) engine->CancelInvokes(this, name);
}

void Component::CancelInvoke() { CancelInvoke({}); }

bool Component::IsInvoking(std::string_view name) const {
    auto* engine = Engine::TryCurrent();
    return engine && engine->IsInvoking(this, name);
}

}  // namespace engine
