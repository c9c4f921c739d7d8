// The app's single frame driver. Objects register only while they need frame calls (a menu
// while it animates, the game timer while it runs); delayed calls count game or real time.
// Registration is safe during a pass: ITick additions and all removals take effect at the start
// of the next pass of their kind, and a delayed call added from a callback is first counted
// down in the next frame. The instance lives on the start-up service object for the whole run.
#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/EngineState.h"

namespace morvik {

class ITick {
public:
    virtual ~ITick() = default;
    virtual void Tick() = 0;
    virtual void TickSecond() = 0;
};

class ITickFixed {
public:
    virtual ~ITickFixed() = default;
    virtual void TickFixed() = 0;
};

class ITickLater {
public:
    virtual ~ITickLater() = default;
    virtual void TickLater() = 0;
};

class Updater : public engine::Component {
    ENGINE_COMPONENT(Updater)

    struct CallDelay {
        engine::Action<> Action;
        float Delay = 0;
        bool IsUnscaled = false;
        CallDelay(engine::Action<> action, float delay, bool isUnscaled)
            : Action(std::move(action)), Delay(delay), IsUnscaled(isUnscaled) {}
    };

    static Updater* Instance() { return _instance.Value(); }

    void Pause() { _isRun = false; }
    void Resume() { _isRun = true; }
    bool IsRun() const { return _isRun; }

    void Add(ITick* tick);
    void Add(ITickFixed* tick);
    void Add(ITickLater* tick);
    void Remove(ITick* tick);
    void Remove(ITickFixed* tick);
    void Remove(ITickLater* tick);

    void AddDelayedCall(float delay, engine::Action<> action, bool isUnscaled);
    void RemoveDelayedCall(const engine::Action<>& action);
    size_t PendingDelayedCalls() const { return _delayedCalls.size(); }

    engine::CallbackList<bool> OnFocusApp;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    struct PendingCall {
        CallDelay call;
        uint64_t id;
    };

    // The lists are plain vectors, reused every frame. The one observable effect of the
    // per-frame list being created lazily is kept: the one-second timer counts only once the
    // first ITick has been added.
    std::vector<ITick*> _ticks;
    std::vector<ITickFixed*> _fixedTicks;
    std::vector<ITickLater*> _laterTicks;
    std::vector<PendingCall> _delayedCalls;
    std::vector<PendingCall> _removedCalls;
    std::vector<ITick*> _removedTicks;
    std::vector<ITickFixed*> _removedFixedTicks;
    std::vector<ITickLater*> _removedLaterTicks;
    std::vector<ITick*> _addedTicks;
    bool _ticksCreated = false;
    uint64_t _nextCallId = 1;
    float _oneSecondTimer = 1;
    bool _isRun = true;

    // The current engine's updater (engine/core/EngineState.h).
    static engine::PerEngine<Updater*> _instance;
};

}  // namespace morvik
