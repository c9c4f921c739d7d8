// Animation clips and the legacy animation component.
//
// A clip is a set of curves over time, each bound to a property of the clip's root element or of
// an element below it (by relative path, "" for the root): scale, anchored position, rotation,
// the colour of its graphic, and opacity (the element's canvas group, else its graphic's alpha).
// Sampling a clip at a time sets every bound property; a path that finds no element is skipped.
// A clip's length is its last key's time unless set. A looping clip wraps its time; any other
// clip holds its end pose after its length.
//
// The legacy Animation component plays clips by name in game time: Play stops every other clip
// and starts the named one from its beginning (its end when its speed is negative) unless it is
// playing already; PlayQueued starts a clip when the current one ends; Sample applies the playing
// clips at their current times, for code that drives time itself.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct Keyframe {
    float time = 0;
    float value = 0;
    // The curve's shape from this key to the next one.
    Ease easeToNext = Ease::Linear;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // The first key's value before it, the last key's value after it, eased in between; 0 for
    // a curve without keys.
    float Evaluate(float time) const;
    float Length() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

// clang-format off
enum class AnimatedProperty {
    ScaleX, ScaleY, ScaleZ,
    PositionX, PositionY,  // the anchored position
    RotationZ,
    ColorR, ColorG, ColorB, ColorA,
    Opacity,
};
// clang-format on

struct CurveBinding {
    std::string path;  // relative to the animated element; "" is the element itself
    AnimatedProperty property = AnimatedProperty::Opacity;
    AnimationCurve curve;
};

class AnimationClip {
public:
    std::string name;
    std::vector<CurveBinding> curves;
    bool loop = false;
    // Negative: the last key's time over all curves.
    float length = -1;

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    float Length() const;
    // Sets every bound property of `root`'s tree to its value at `time`.
    void SampleAnimation(GameObject& root, float time) const;
    // The clip's own time for a playing time: wrapped when looping, else held in [0, length].
    float LocalTime(float time) const;
    // `time` moved onto a whole number of lengths when it lies within rounding of one, so that
    // frame times summed in floats reach a clip's end in the frame they should.
    float SnapToLengths(float time) const;
};

class AnimationState {
public:
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0;
    float speed = 1;

    float Length() const { return clip ? clip->Length() : 0; }
    float NormalizedTime() const;
    bool IsPlaying() const { return _playing; }

private:
    friend class Animation;
    bool _playing = false;
};

class Animation : public Component {
    ENGINE_COMPONENT(Animation)

public:
    // The default clip, played by Play() and at the first frame when playAutomatically.
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;

    // Adds `added` under `name`; a clip already under that name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> added, std::string name);
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    // The state of the clip under `name`, or nullptr; the default clip answers to its name.
    AnimationState* State(std::string_view name);
    AnimationState* operator[](std::string_view name) { return State(name); }

    // false when there is no default clip or no clip under `name` (an error line).
    bool Play();
    bool Play(std::string_view name);
    void PlayQueued(std::string_view name);
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    void Sample();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    AnimationState* EnsureDefaultState();

    std::vector<AnimationState> _states;
    std::vector<std::string> _queue;
};

}  // namespace engine
