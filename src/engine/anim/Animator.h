// The animator: a small state machine of clips. Each state plays one clip at a speed; transitions
// lead from one state (or from any state) to another when their trigger is set and, where they
// have an exit time, once the source state's normalised time has reached it. Setting a trigger
// holds it until a transition uses it up or it is reset.
//
// Each frame (game time) an enabled animator first takes at most one transition, then advances
// the current state and samples its clip on its element. The normalised time is the state's time
// over its clip's length; it keeps growing past 1, so "the state has played to its end" reads
// normalisedTime >= 1 for a clip that does not loop. Disabling the component freezes the pose and
// the state; an element that is deactivated starts again from the default state when it returns.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

struct AnimatorTransition {
    std::string from;  // empty: from any other state
    std::string to;
    std::string trigger;  // empty: none needed
    float exitTime = -1;  // >= 0: the source state's normalised time must have reached it
};

class AnimatorController {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Empty: the first state.
    std::string defaultState;

    const AnimatorState* Find(std::string_view name) const;
    const AnimatorState* Default() const;
    bool UsesTrigger(std::string_view trigger) const;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)

public:
    Animator() = default;
    // A copy has the settings and starts at the default state.
    Animator(const Animator& other)
        : Component(other), controller(other.controller), speed(other.speed) {}

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    // A trigger no transition uses is a warning line and is not kept.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Jumps to the state from its start; an unknown state is an error line.
    void Play(std::string_view stateName);
    // Only layer 0 exists; another layer is an error line and an empty answer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Enter(const AnimatorState* state);
    float NormalizedTime() const;

    const AnimatorState* _current = nullptr;
    std::shared_ptr<const AnimatorController> _currentOf;  // the controller `_current` is in
    float _time = 0;
    std::set<std::string, std::less<>> _triggers;
    bool _restartOnEnable = true;
};

}  // namespace engine
