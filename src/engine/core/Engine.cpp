#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// A frame longer than this many fixed steps drops the rest, so a stall cannot snowball.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
}  // namespace

Engine::Engine()
    : _previous(g_current), _previousRegistry(detail::ObjectRegistry::MakeCurrent(&_registry)) {
    g_current = this;
    // The clock first: it is the part asked for most often, so the first one found.
    _state.Get<TimeState>();
    _scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    _scenes->UnloadAll();
    _invokes.clear();
    _scenes.reset();
    _state.Clear();  // while this is still the current engine
    g_current = _previous;
    detail::ObjectRegistry::MakeCurrent(_previousRegistry);
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

EngineState& EngineState::Current() {
    if (g_current) return g_current->State();
    static EngineState detached;
    return detached;
}

EngineState::~EngineState() { Clear(); }

void EngineState::Clear() {
    // Newest first, one at a time, so a part's destructor still finds the older ones.
    while (!_parts.empty()) {
        Owned object = std::move(_parts.back().object);
        // The entry leaves the list before its object dies, so a destructor that calls Get cannot
        // be handed the dying part; whatever it makes anew is destroyed by a later turn of this
        // loop.
        _parts.pop_back();
        object.reset();
    }
}

void Engine::SetScreenSize(Vec2 size) {
    _screenSize = size;
    // The safe area falls back to the whole screen, so a caller with insets must set them after
    // the size.
    _safeArea = {0, 0, size.x, size.y};
    FitRootsToScreen();
}

void Engine::StepFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

template <typename F>
void Engine::ForEachActiveComponent(F&& call) {
    // Hooks may disable or destroy components further down the list, so handle and state are
    // checked right before the call. Components added meanwhile wait for the next
    // CollectComponents.
    for (size_t i = 0; i < _frameComponents.size(); ++i) {
        Component* c = _frameComponents[i].Get();
        if (c && c->Life().awoken && !c->Life().destroyed && c->IsActiveAndEnabled()) call(c);
    }
}

void Engine::CollectComponents() {
    _frameComponents.clear();
    for (Scene* scene : _scenes->AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->Walk(
                [this](GameObject& go) {
                    for (auto& c : go.Components()) _frameComponents.emplace_back(c.get());
                },
                false);
        }
    }
}

void Engine::FitRootsToScreen() {
    if (!_scenes) return;
    for (Scene* scene : _scenes->AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (auto& component : root->Components()) component->OnScreenSize(_screenSize);
}

void Engine::RunStarts() {
    ForEachActiveComponent([](Component* c) {
        if (c->_life.started) return;
        // Later passes test this flag, so a component enabled after its turn here gets no Update
        // before the Start it receives in a later frame.
        c->_life.started = true;
        c->Start();
    });
}

void Engine::RunFixedSteps() {
    auto& t = Time::State();
    t.fixedTimeAccumulator += t.deltaTime;
    int steps = 0;
    // Leftover time carries over: if the step were 0.02, a frame of 0.05 would run two steps and
    // keep 0.01. The small tolerance lets a step run when rounding leaves the sum just short.
    while (t.fixedTimeAccumulator + 1e-6 >= Time::FixedDeltaTime) {
        t.fixedTimeAccumulator -= Time::FixedDeltaTime;
        if (++steps > MAX_FIXED_STEPS_PER_FRAME) {
            t.fixedTimeAccumulator = 0;
            break;
        }
        ForEachActiveComponent([](Component* c) {
            if (c->_life.started) c->FixedUpdate();
        });
        ++t.fixedStepCount;
        StepRoutines(detail::WaitKind::FixedStep);
    }
}

void Engine::NoteRoutineOwner(Component* component) {
    for (auto& h : _routineOwners)
        if (h.Get() == component) return;
    _routineOwners.emplace_back(component);
}

void Engine::StepRoutines(detail::WaitKind phase) {
    // A step may start a routine on another component and append its owner, so the loop goes by
    // index, and idle owners are dropped only afterwards.
    for (size_t i = 0; i < _routineOwners.size(); ++i) {
        Component* c = _routineOwners[i].Get();
        if (c && !c->_routines.empty()) c->StepRoutines(phase);
    }
    std::erase_if(_routineOwners, [](const Handle<Component>& h) {
        Component* c = h.Get();
        return !c || c->_routines.empty();
    });
}

void Engine::ScheduleInvoke(Component* component, std::string name, float delay, float repeat) {
    _invokes.push_back({Handle<Component>(component), std::move(name), delay, repeat});
}

void Engine::CancelInvokes(const Component* component, std::string_view name) {
    // Marks instead of erasing, because a handler called from RunInvokes may cancel while that
    // loop holds an index; RunInvokes sweeps the marked entries.
    for (auto& invoke : _invokes)
        if (invoke.target.Get() == component && (name.empty() || invoke.name == name))
            invoke.cancelled = true;
}

bool Engine::IsInvoking(const Component* component, std::string_view name) const {
    for (auto& invoke : _invokes)
        if (!invoke.cancelled && invoke.target.Get() == component &&
            (name.empty() || invoke.name == name))
            return true;
    return false;
}

void Engine::RunInvokes() {
    // Fixed up front, so an invoke scheduled by a handler does not lose this frame's time.
    size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (_invokes[i].cancelled) continue;
        Component* target = _invokes[i].target.Get();
        if (!target || target->Life().destroyed) {
            _invokes[i].cancelled = true;
            continue;
        }
        _invokes[i].remaining -= Time::DeltaTime();
        if (_invokes[i].remaining > 1e-5) continue;
        std::string name = _invokes[i].name;
        if (_invokes[i].repeat > 0) {
            // Adding keeps the overshoot: 0.01 late with a repeat of 0.5 leaves 0.49 to wait. A
            // long frame still gives one call.
            _invokes[i].remaining += _invokes[i].repeat;
        } else {
            _invokes[i].cancelled = true;
        }
        target->ReceiveMessage(name);  // may schedule or cancel invokes: index access only
    }
    std::erase_if(_invokes, [](const PendingInvoke& i) { return i.cancelled; });
}

void Engine::QueueDestroy(Object* target) { _destroyQueue.emplace_back(target); }

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same end of frame.
    for (int round = 0; round < 16 && !_destroyQueue.empty(); ++round) {
        // Swapped out so that destroys queued by OnDestroy land in a fresh list for the next
        // round; after 16 rounds the rest waits for the next frame.
        std::vector<Handle<Object>> queue;
        queue.swap(_destroyQueue);
        for (auto& h : queue) {
            Object* target = h.Get();
            if (!target) continue;
            GameObject::DestroyImmediate(target);
        }
    }
}

void Engine::Step(float deltaSeconds) {
    auto& t = Time::State();
    ++t.frameCount;
    t.unscaledDeltaTime = deltaSeconds;
    t.deltaTime = deltaSeconds * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += deltaSeconds;
    t.realtimeSinceStartup += deltaSeconds;

    _inFramePass = true;
    Input::BeginFrame();
    FitRootsToScreen();
    CollectComponents();
    RunStarts();
    RunFixedSteps();
    ForEachActiveComponent([](Component* c) {
        if (c->_life.started) c->Update();
    });
    StepRoutines(detail::WaitKind::NextFrame);
    RunInvokes();
    ForEachActiveComponent([](Component* c) {
        if (c->_life.started) c->LateUpdate();
    });
    std::vector<std::function<void()>> endOfFrame;
    endOfFrame.swap(_endOfFrame);
    for (auto& action : endOfFrame) action();
    ProcessDestroys();
    _inFramePass = false;
    _scenes->ProcessRequests();
}

void Engine::RaisePause(bool paused) {
    CollectComponents();
    ForEachActiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::RaiseFocus(bool focused) {
    CollectComponents();
    ForEachActiveComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::RequestQuit() {
    if (_quitRefused) {
        Log::Info("This platform keeps the app open: there is nothing to quit to");
        return;
    }
    _quitRequested = true;
}

void Engine::RaiseQuit() {
    if (_quitRaised) return;
    _quitRaised = true;
    CollectComponents();
    ForEachActiveComponent([](Component* c) { c->OnApplicationQuit(); });
    _quitRequested = true;
}

}  // namespace engine
