// Components: the behaviour attached to scene objects. The engine calls the hooks in this order:
// Awake (when added to an active object, or when its object first becomes active), OnEnable,
// Start (before its first Update), then every frame Update and LateUpdate, FixedUpdate per fixed
// step, and OnDisable / OnDestroy at the end; plus the app's pause, focus and quit notices.
// A component also owns its routines, the message names it answers to (SendMessage, Invoke by
// name) and the routines it can start by name. Every concrete component begins its class body
// with ENGINE_COMPONENT(ClassName), which gives it its type name and its copy operation.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class RectTransform;

class Component : public Object {
public:
    Component() = default;
    // A copy has the same settings but none of the running state (routines, hooks done).
    Component(const Component& other);
    ~Component() override;

    GameObject* Owner() const { return _owner; }
    RectTransform& Rect() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Every frame and whenever the screen changes, on the components of the scenes' root
    // objects: a root that spans the screen (a UI canvas) fits itself to `screen` pixels. The
    // core knows nothing of what fitting means.
    virtual void OnScreenSize(Vec2 /*screen*/) {}

    // Routines run one step per frame and end with this component's object (Routine.h).
    RoutineId StartRoutine(Routine routine);
    // Starts the routine registered under `name`; an unknown name is an error line.
    RoutineId StartRoutine(std::string_view name, std::any argument = {});
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

    // Names this component answers to for SendMessage and Invoke.
    void RegisterMessage(std::string name, std::function<void(const std::any&)> handler);
    void RegisterMessage(std::string name, std::function<void()> handler);
    void RegisterRoutine(std::string name, std::function<Routine(const std::any&)> factory);
    bool AnswersTo(std::string_view name) const;
    // Calls the handler registered under `name`; false when there is none.
    bool ReceiveMessage(std::string_view name, const std::any& argument = {});

    // Calls the message `name` on this component after `delay` seconds of game time.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Engine-internal state, driven by GameObject and Engine.
    struct LifeState {
        bool awoken = false;
        bool enabledNotified = false;
        bool started = false;
        bool destroyed = false;
    };
    const LifeState& Life() const { return _life; }

private:
    friend class GameObject;
    friend class Engine;

    void StepRoutines(detail::WaitKind phase);
    void NotifyAwake();
    void NotifyEnable();
    void NotifyDisable();
    void NotifyDestroy();

    GameObject* _owner = nullptr;
    bool _enabled = true;
    LifeState _life;
    std::vector<std::unique_ptr<detail::RoutineRunner>> _routines;
    std::unordered_map<std::string, std::function<void(const std::any&)>> _messages;
    std::unordered_map<std::string, std::function<Routine(const std::any&)>> _routineFactories;
};

// A type whose objects behave like components of the named class; see the header paragraph.
#define ENGINE_COMPONENT(Type)                                                    \
public:                                                                           \
    static constexpr std::string_view StaticTypeName() { return #Type; }          \
    std::string_view TypeName() const override { return #Type; }                  \
    std::unique_ptr<::engine::Component> CloneComponent() const override {        \
        return std::make_unique<Type>(*this);                                     \
    }

// For abstract bases that sit between Component and concrete components.
#define ENGINE_ABSTRACT_COMPONENT(Type) \
public:                                 \
    static constexpr std::string_view StaticTypeName() { return #Type; }

}  // namespace engine
