// The engine core: one instance per run (tests make one per test). A backend drives it: it
// pushes the frame's duration into Step and raises the app's pause, focus and quit notices; the
// core never asks the operating system for anything. One Step is one frame:
//   input taken from the queue -> Start of new components -> fixed steps (FixedUpdate, fixed-step
//   routines) -> Update -> routines -> LateUpdate -> end-of-frame destroys -> scene requests.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    SceneManager& Scenes() { return *_scenes; }
    // What the rooms above the core keep for this engine (EngineState.h).
    EngineState& State() { return _state; }

    // Screen size in pixels and the safe area inside it (origin bottom left).
    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 size);
    RectF SafeArea() const { return _safeArea; }
    void SetSafeArea(RectF area) { _safeArea = area; }

    // One frame: `deltaSeconds` of real time pass (scaled by the time scale for game time).
    void Step(float deltaSeconds);
    // Steps `frames` frames of `deltaSeconds` each.
    void StepFrames(int frames, float deltaSeconds = 1.0f / 60.0f);

    void RaisePause(bool paused);
    void RaiseFocus(bool focused);
    // The app quits: every component hears OnApplicationQuit once, then QuitRequested holds.
    void RaiseQuit();
    // Asks the app to quit at the end of the frame; refused (info line) where the platform has
    // nothing to quit to, such as a page in a browser, so the frame loop goes on.
    void RequestQuit();
    void SetQuitRefused(bool refused) { _quitRefused = refused; }
    bool QuitRequested() const { return _quitRequested; }
    bool QuitRaised() const { return _quitRaised; }

    // Calls `action` at the end of this frame (after LateUpdate, before destroys).
    void AtEndOfFrame(std::function<void()> action) { _endOfFrame.push_back(std::move(action)); }

    // Engine-internal bookkeeping used by components and objects.
    void NoteRoutineOwner(Component* component);
    void ScheduleInvoke(Component* component, std::string name, float delay, float repeat);
    void CancelInvokes(const Component* component, std::string_view name);  // empty: all
    bool IsInvoking(const Component* component, std::string_view name) const;
    void QueueDestroy(Object* target);
    bool InFramePass() const { return _inFramePass; }

private:
    struct PendingInvoke {
        Handle<Component> target;
        std::string name;
        double remaining;
        float repeat;
        bool cancelled = false;
    };

    void CollectComponents();
    void FitRootsToScreen();
    void RunStarts();
    void RunFixedSteps();
    void StepRoutines(detail::WaitKind phase);
    void RunInvokes();
    void ProcessDestroys();
    template <typename F>
    void ForEachActiveComponent(F&& call);

    // Declared first, so they are made before the scenes and outlive them: the table behind
    // this engine's handles, then the state of the rooms above.
    detail::ObjectRegistry _registry;
    EngineState _state;
    std::unique_ptr<SceneManager> _scenes;
    Vec2 _screenSize{1080, 1920};
    RectF _safeArea{0, 0, 1080, 1920};
    std::vector<Handle<Component>> _frameComponents;  // reused each frame
    std::vector<Handle<Component>> _routineOwners;
    std::vector<PendingInvoke> _invokes;
    std::vector<Handle<Object>> _destroyQueue;
    std::vector<std::function<void()>> _endOfFrame;
    bool _quitRequested = false;
    bool _quitRaised = false;
    bool _quitRefused = false;
    bool _inFramePass = false;
    Engine* _previous = nullptr;
    detail::ObjectRegistry* _previousRegistry = nullptr;
};

}  // namespace engine
