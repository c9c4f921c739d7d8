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
        const void* key = &KEY<T>;
        for (auto& part : _parts)
            if (part.key == key) return *static_cast<T*>(part.object.get());
        // Made before it is stored: a constructor may ask for other parts.
        auto object = std::make_unique<T>();
        T& made = *object;
        _parts.push_back({key, Owned(object.release(), [](void* p) { delete static_cast<T*>(p); })});
        return made;
    }

private:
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

}  // namespace engine
