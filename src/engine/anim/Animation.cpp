/*
 * Evaluates keyframe curves, writes their values into an element and its descendants, and advances
 * named clips in game time. Each frame the component moves the playing state's time and lets the
 * clip sample itself there: the clip wraps or clamps the time, evaluates its curves and sets the
 * bound properties. Starting a clip only changes flags and times; the pose follows at the next
 * update or sample. The queue moves on when a clip ends, so a looping clip keeps queued ones
 * waiting.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"

namespace engine {

// ---- AnimationCurve ----

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

void AnimationCurve::AddKey(Keyframe key) {
    // Finds the first later key, so a key with an already used time goes after the existing one.
    // Two keys at one time thus form a jump.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave a time strictly between the first and last key, so both neighbours
    // exist. With linear keys (0, 0) and (2, 10), time 0.5 gives the fraction 0.25 and the value
    // 2.5.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // The namespace is needed: a plain Evaluate would find this member function instead of the
    // easing function.
    return a.value + (b.value - a.value) * engine::Evaluate(a.easeToNext, (time - a.time) / span);
}

// ---- AnimationClip ----

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    for (auto& binding : curves) {
        if (binding.path == path && binding.property == property) {
            binding.curve = std::move(curve);
            return;
        }
    }
    curves.push_back({std::move(path), property, std::move(curve)});
}

float AnimationClip::Length() const {
    if (length >= 0) return length;
    float longest = 0;
    for (const auto& binding : curves) longest = std::max(longest, binding.curve.Length());
    return longest;
}

float AnimationClip::LocalTime(float time) const {
    const float total = Length();
    if (total <= 0) return 0;
    if (!loop) return std::clamp(time, 0.0f, total);
    // The remainder keeps the sign of the time, so negative times need one length added: -0.5 in a
    // clip of length 2 becomes 1.5. A time of exactly 2 becomes 0, the start pose.
    float wrapped = std::fmod(time, total);
    return wrapped < 0 ? wrapped + total : wrapped;
}

float AnimationClip::SnapToLengths(float time) const {
    const float total = Length();
    if (total <= 0) return time;
    // The tolerance is a fraction of the length, not seconds. With length 0.5, a time of 0.499999
    // is 0.999998 lengths and becomes 0.5, while 0.49 stays as it is.
    const float lengths = std::round(time / total);
    return std::fabs(time / total - lengths) < 1e-5f ? lengths * total : time;
}

namespace {

void SetProperty(GameObject& target, AnimatedProperty property, float value) {
    RectTransform& rect = target.Rect();
    auto graphicChannel = [&target](float Color::*channel, float v) {
        if (auto* graphic = target.GetComponent<Graphic>()) graphic->color.*channel = v;
    };
    switch (property) {
        case AnimatedProperty::ScaleX:
            rect.localScale.x = value;
            break;
        case AnimatedProperty::ScaleY:
            rect.localScale.y = value;
            break;
        case AnimatedProperty::ScaleZ:
            rect.localScale.z = value;
            break;
        case AnimatedProperty::PositionX:
            rect.anchoredPosition.x = value;
            break;
        case AnimatedProperty::PositionY:
            rect.anchoredPosition.y = value;
            break;
        case AnimatedProperty::RotationZ:
            rect.localEulerAngles.z = value;
            break;
        case AnimatedProperty::ColorR:
            graphicChannel(&Color::r, value);
            break;
        case AnimatedProperty::ColorG:
            graphicChannel(&Color::g, value);
            break;
        case AnimatedProperty::ColorB:
            graphicChannel(&Color::b, value);
            break;
        case AnimatedProperty::ColorA:
            graphicChannel(&Color::a, value);
            break;
        case AnimatedProperty::Opacity:
            if (auto* group = target.GetComponent<CanvasGroup>()) {
                group->alpha = value;
            } else {
                graphicChannel(&Color::a, value);
            }
            break;
    }
}

}  // namespace

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    const float local = LocalTime(time);
    // Bindings apply in list order, so the later one wins where two reach the same value, such as
    // ColorA and Opacity on an element without a canvas group.
    for (const auto& binding : curves) {
        GameObject* target = binding.path.empty() ? &root : root.Find(binding.path);
        if (target) SetProperty(*target, binding.property, binding.curve.Evaluate(local));
    }
}

// ---- AnimationState ----

float AnimationState::NormalizedTime() const {
    const float total = Length();
    return total > 0 ? time / total : 0;
}

// ---- Animation ----

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
    for (auto& state : _states) {
        if (state.name == name) {
            // Only the clip is exchanged: the state keeps its time, speed and playing flag, so a
            // replacement during play continues from the same time.
            state.clip = std::move(added);
            return;
        }
    }
    AnimationState state;
    state.name = std::move(name);
    state.clip = std::move(added);
    // Growing the vector can move the states, so a pointer obtained from State must not be kept
    // across a call that may add a clip.
    _states.push_back(std::move(state));
}

AnimationState* Animation::EnsureDefaultState() {
    if (!clip) return nullptr;
    // Matches by name alone: a state already registered under the default clip's name is used even
    // if it holds another clip.
    for (auto& state : _states)
        if (state.name == clip->name) return &state;
    AddClip(clip, clip->name);
    return &_states.back();
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& state : _states)
        if (state.name == name) return state.clip.get();
    if (clip && clip->name == name) return clip.get();
    return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
    for (auto& state : _states)
        if (state.name == name) return &state;
    if (clip && clip->name == name) return EnsureDefaultState();
    return nullptr;
}

bool Animation::Play() {
    AnimationState* state = EnsureDefaultState();
    if (!state) {
        Log::ErrorFormat("Animation on '{0}' has no default clip to play", Owner()->Name());
        return false;
    }
    return Play(state->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = State(name);
    if (!state) {
        Log::ErrorFormat("Animation on '{0}' has no clip named '{1}'", Owner()->Name(), name);
        return false;
    }
    // Happens even when the named clip is playing already, so a repeated Play drops whatever was
    // queued but does not rewind the clip.
    _queue.clear();
    for (auto& other : _states)
        if (&other != state) other._playing = false;
    if (!state->_playing) {
        state->time = state->speed < 0 ? state->Length() : 0;
        state->_playing = true;
    }
    return true;
}

void Animation::PlayQueued(std::string_view name) {
    if (!State(name)) {
        Log::ErrorFormat("Animation on '{0}' has no clip named '{1}'", Owner()->Name(), name);
        return;
    }
    if (IsPlaying()) {
        _queue.emplace_back(name);
    } else {
        Play(name);
    }
}

void Animation::Stop() {
    _queue.clear();
    // Times are reset without sampling, so the element keeps the pose it had.
    for (auto& state : _states) {
        state._playing = false;
        state.time = 0;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s._playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& state : _states)
        if (state.name == name) return state._playing;
    return false;
}

void Animation::Sample() {
    for (const auto& state : _states)
        if (state._playing && state.clip) state.clip->SampleAnimation(*Owner(), state.time);
}

void Animation::Awake() {
    EnsureDefaultState();
}

void Animation::Start() {
    // Checking the clip here keeps a component without a default clip from logging an error at
    // start.
    if (playAutomatically && clip) Play();
}

void Animation::Update() {
    // Play stops every other clip, so at most one is playing.
    auto playing = std::find_if(_states.begin(), _states.end(),
                                [](const auto& s) { return s._playing && s.clip; });
    if (playing == _states.end()) return;
    AnimationState& state = *playing;
    // Snapping comes before the end test, so a sum just short of the length still counts as the
    // end. A looping state's time keeps growing; it is wrapped only when sampled.
    state.time = state.clip->SnapToLengths(state.time + Time::DeltaTime() * state.speed);
    const float total = state.Length();
    const bool ended =
        !state.clip->loop && (state.speed >= 0 ? state.time >= total : state.time <= 0);
    // The overshoot is dropped so that the exact end pose is sampled below: at length 1, a step
    // from 0.95 to 1.05 is set back to 1. Backward play ends at 0.
    if (ended) state.time = state.speed >= 0 ? total : 0;
    state.clip->SampleAnimation(*Owner(), state.time);
    if (!ended) return;
    // Must be cleared before the queued clip starts: if the same clip is queued again, Play
    // rewinds it only when it is not marked as playing.
    state._playing = false;
    if (_queue.empty()) return;
    std::vector<std::string> rest(_queue.begin() + 1, _queue.end());
    const std::string next = _queue.front();
    Play(next);  // Play empties the queue; the clips after `next` stay queued
    _queue = std::move(rest);
}

}  // namespace engine
