// The model skeleton every puzzle game shares: an ordered list of modules (timer, coin counter,
// saver), the hint logics looked up by their logic-class name, the play state, and the callback
// lists a game view follows.
//
// Invariants: modules are called in registration order, and GetGameModule matches the exact
// run-time type only (asking for a base class finds nothing). A locked game allows no hint; a lost
// game finds no hint at all. The game owns its modules and hints and destroys them with itself.
// Ending a game stops every module but never destroys one; a second EndGame repeats the steps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "game/GameTypes.h"
#include "game/IGameModule.h"

namespace morvik {

class Hint;

class Game {
public:
    Game() = default;
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameStateType GameState = GameStateType::Play;

    engine::CallbackList<GameStateType, GameEndReasonType> OnEndGame;
    engine::CallbackList<bool> OnLockedTouch;
    engine::CallbackList<Hint*> OnSelectHint;
    engine::CallbackList<Hint*> OnUseHint;
    engine::CallbackList<> OnPause;
    engine::CallbackList<> OnResume;

    // Appends the module; the same module may be registered twice. A missing module is ignored.
    void RegistrGameModule(std::shared_ptr<IGameModule> module);

    // The first registered module whose run-time type is exactly T, or none.
    template <typename T>
    std::shared_ptr<T> GetGameModule() const {
        for (const auto& module : _gameModules) {
            const IGameModule& object = *module;  // typeid of a plain reference: no call in it
            if (typeid(object) == typeid(T)) return std::dynamic_pointer_cast<T>(module);
        }
        return nullptr;
    }

    // For a debug control; the base ends nothing.
    virtual void SimulateEndGame() {}
    // Back to Play; the modules stay stopped.
    void RebornGame();

    bool IsLocked() const { return _isLocked; }
    bool CanUseHint(std::string_view logicClass);
    // Runs the hint whether or not the game is locked; false when it is not found or did nothing.
    bool UseHint(std::string_view logicClass);
    virtual void SetCurrentHint(std::string_view logicClass);
    Hint* CurrentHint() const { return _currentHint; }

    void Pause();
    void Resume();
    // Destroys the modules in registration order, then the hints.
    virtual void Destroy();

    // Seconds × 1000 truncated toward zero, clamped to the 32-bit range.
    static int32_t DurationToMilliseconds(float seconds);

protected:
    using HintList = std::vector<std::unique_ptr<Hint>>;

    // Builds the hint list once the concrete game has its model.
    virtual void InitHints() = 0;

    void EndGame(GameStateType state, GameEndReasonType reason);
    // Completes at once: input is locked or unlocked before the call returns.
    void LockedTouch(bool locked);
    // Awaited inside a frame-stepped routine: resumes on the main thread once the duration, in
    // whole milliseconds, has passed in real (unscaled) time.
    static engine::Routine Delay(float duration);

    Hint* GetHint(std::string_view logicClass);
    void UseHintComplete(std::string_view hintClassName);
    void UseHintComplete(Hint* hint);
    void Save();

    std::optional<HintList> _hints;  // none until InitHints
    bool _isLocked = false;
    Hint* _currentHint = nullptr;
    std::vector<std::shared_ptr<IGameModule>> _gameModules;
    std::shared_ptr<ISavable> _savable;

private:
    void ForEachModule(void (IGameModule::*operation)());
};

}  // namespace morvik
