/*
 * Runs a state machine whose states each play a clip on the component's element. Triggers collect
 * in a set between frames; the update checks the transitions in list order, enters the first that
 * qualifies, then advances and samples whichever state is current. Every change of state goes
 * through one function that also records the controller it came from, so a controller swapped at
 * run time is noticed at the next update.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- AnimatorController ----

const AnimatorState* AnimatorController::Find(std::string_view name) const {
    for (const auto& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

const AnimatorState* AnimatorController::Default() const {
    if (states.empty()) return nullptr;
    if (defaultState.empty()) return &states.front();
    // Null when the named state does not exist; there is no fallback to the first state.
    return Find(defaultState);
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
    for (const auto& t : transitions)
        if (t.trigger == trigger) return true;
    return false;
}

// ---- Animator ----

void Animator::SetTrigger(std::string_view name) {
    if (!controller || !controller->UsesTrigger(name)) {
        Log::WarningFormat("Animator on '{0}' has no trigger '{1}'", Owner()->Name(), name);
        return;
    }
    // The names form a set, so setting a trigger twice before it is used still allows only one
    // transition.
    _triggers.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = _triggers.find(name); it != _triggers.end()) _triggers.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return _triggers.count(name) != 0;
}

void Animator::Play(std::string_view stateName) {
    const AnimatorState* state = controller ? controller->Find(stateName) : nullptr;
    if (!state) {
        Log::ErrorFormat("Animator on '{0}' has no state '{1}'", Owner()->Name(), stateName);
        return;
    }
    Enter(state);
}

void Animator::Enter(const AnimatorState* state) {
    _current = state;
    // Holding the controller keeps the state list that `_current` points into alive after the
    // public controller is replaced.
    _currentOf = controller;
    _time = 0;
}

float Animator::NormalizedTime() const {
    if (!_current) return 0;
    const float length = _current->clip ? _current->clip->Length() : 0;
    // A state without length has played to its end as soon as it has run at all.
    if (length <= 0) return _time > 0 ? 1.0f : 0.0f;
    return _time / length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) {
        Log::ErrorFormat("Animator on '{0}' has no layer {1}", Owner()->Name(), layer);
        return info;
    }
    if (!_current || _currentOf != controller) return info;
    info.name = _current->name;
    info.normalizedTime = NormalizedTime();
    info.length = _current->clip ? _current->clip->Length() : 0;
    info.loop = _current->clip && _current->clip->loop;
    return info;
}

void Animator::OnEnable() {
    // The flag starts as true, so the first enabling enters the default state too.
    if (!_restartOnEnable) return;
    _restartOnEnable = false;
    _triggers.clear();
    Enter(controller ? controller->Default() : nullptr);
}

void Animator::OnDisable() {
    // Switching the component off keeps the state; the element going away does not.
    _restartOnEnable = !Owner()->ActiveInHierarchy();
}

void Animator::Update() {
    if (!controller) return;
    // A controller swapped at run time starts at its own default state.
    if (_currentOf != controller || !_current) Enter(controller->Default());
    if (!_current) return;
    for (const auto& t : controller->transitions) {
        // A transition from any state leaves out its own target, or it could restart that state
        // over and over. One that names its source may lead back to it.
        const bool fromHere = t.from.empty() ? t.to != _current->name : t.from == _current->name;
        if (!fromHere || (t.trigger.empty() && t.exitTime < 0)) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (t.exitTime >= 0 && NormalizedTime() < t.exitTime) continue;
        const AnimatorState* target = controller->Find(t.to);
        // Skipped before the trigger is reset, so a later transition can still use that trigger.
        if (!target) continue;
        ResetTrigger(t.trigger);
        Enter(target);
        break;
    }
    // After a transition this already advances the new state. Negative speeds run back to 0 and
    // hold there: time 0.1 with a step of -0.3 gives 0.
    _time = std::max(0.0f, _time + Time::DeltaTime() * speed * _current->speed);
    if (_current->clip) {
        _time = _current->clip->SnapToLengths(_time);
        _current->clip->SampleAnimation(*Owner(), _time);
    }
}

}  // namespace engine
