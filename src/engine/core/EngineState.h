// The state that lives exactly as long as one engine: the settings store, the shared random
// source, audio playback, the installed text measurer and ad network, the menu blueprints, the
// injection registry and the like. Each room keeps its part as one object of its own type here,
// made on first use, so the core needs to know none of them. Creating an engine gives every part
// afresh; destroying it destroys them, newest first, after its scenes have been unloaded (their
// components may still use the state while they are destroyed). The static facades the game
// code calls (`Settings::GetInt`, `Random::Shared`, `InjectService::Get`) are thin forwarders
// to `EngineState::Current()`.
//
// Without an engine (command-line tools, model tests that build no scene) the facades use the
// detached state, one for the process, so the model code runs the same with or without a scene.
// The frame clock, the input queue, the event systems, the tween runner, the scene loader's
// request and the like live here too; PerEngine (below) keeps a static-looking field per engine.
// Main thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class EngineState {
public:
    EngineState() = default;
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // The current engine's state, or the detached state when no engine exists.
    static EngineState& Current();

    // Destroys every part, newest first; a later Get makes a part afresh.
    void Clear();

    // This state's one T, default-constructed on first use.
    template <typename T>
    T& Get() {
        return Find<T>(&KEY<T>, [] { return std::make_unique<T>(); });
    }

    // The T this state keeps under `key` (the address of a PerEngine field), a copy of
    // `initial` on first use.
    template <typename T>
    T& Keyed(const void* key, const T& initial) {
        return Find<T>(key, [&initial] { return std::make_unique<T>(initial); });
    }

private:
    template <typename T, typename Make>
    T& Find(const void* key, Make make) {
        for (auto& part : _parts)
            if (part.key == key) return *static_cast<T*>(part.object.get());
        // Made before it is stored: a constructor may ask for other parts.
        std::unique_ptr<T> object = make();
        T& made = *object;
        _parts.push_back({key, Owned(object.release(), [](void* p) { delete static_cast<T*>(p); })});
        return made;
    }

    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Part {
        const void* key;
        Owned object;
    };
    // One address per type: the identity of a part without run-time type information.
    template <typename T>
    static constexpr char KEY = 0;

    std::vector<Part> _parts;
};

// A field declared like a static one whose value each engine keeps for itself: every engine (and
// the detached state) starts from the initial value, so two engines made one after the other
// share nothing through it. It stands for the static fields game code names as such
// (`Input::multiTouchEnabled`, `SceneLoader::sceneToLoad1`): reads, writes and comparisons go to
// the current engine's copy; members are reached with `->`.
template <typename T>
class PerEngine {
public:
    PerEngine() = default;
    explicit PerEngine(T initial) : _initial(std::move(initial)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& Value() const { return EngineState::Current().Keyed<T>(this, _initial); }
    operator T&() const { return Value(); }
    T* operator->() const { return &Value(); }
    template <typename U>
    PerEngine& operator=(U&& value) {
        Value() = std::forward<U>(value);
        return *this;
    }
    template <typename U>
    bool operator==(const U& other) const {
        return Value() == other;
    }

private:
    T _initial{};
};

}  // namespace engine
