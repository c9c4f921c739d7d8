// The game's clock, a module that counts seconds up or down while the game plays.
//
// It is driven by the frame driver while started: with the Seconds update type it steps by
// exactly 1 on every one-second tick and never by frame time; with Milliseconds it steps by the
// frame's scaled duration every frame. A decreasing timer stops at 0 (and reports the 0), then
// leaves the frame driver. Pause only freezes the value; Stop also unregisters, and Resume never
// registers again. Every change is reported to the listeners with the new value. The timer leaves
// the frame driver when it is destroyed, so the driver never calls a timer that is gone.
#pragma once

#include <cstdint>

#include "engine/core/Callback.h"
#include "frame/Updater.h"
#include "game/GameTypes.h"
#include "game/IGameModule.h"
#include "menus/TextTimer.h"

namespace morvik {

class GameTimer : public ITick, public IGameModule, public menus::ISecondsSource {
public:
    // Stores the values, adds the listener (which hears the start value at once) and starts.
    GameTimer(float seconds, TimerType timerType, TimerUpdateType timerUpdateType,
              engine::Action<float> changeCallback);
    ~GameTimer() override;
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    // The value truncated toward zero.
    int32_t Seconds() const { return TruncateToInt32(_seconds); }
    float Value() const { return _seconds; }
    bool IsStarted() const { return _isStarted; }
    bool IsPaused() const { return _isPause; }

    // Adds the listener, then tells every listener the current value.
    void AddedCallback(engine::Action<float> callback) override;
    void RemoveCallback(const engine::Action<float>& callback) override;

    void Start();
    void Stop() override;
    void Pause() override { _isPause = true; }
    void Resume() override { _isPause = false; }
    void Destroy() override { Stop(); }

    void Tick() override;
    void TickSecond() override;

    void SetSeconds(float seconds);
    void AddedSeconds(float seconds);

private:
    void Advance(float step);

    TimerType _timerType;
    TimerUpdateType _timerUpdateType;
    float _seconds;
    bool _isPause = false;
    bool _isStarted = false;
    engine::CallbackList<float> _changeCallbacks;
};

}  // namespace morvik
