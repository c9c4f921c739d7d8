/*
 * Moves a float clock forward on the frame driver's ticks and reports the value to the listeners.
 * Tick and TickSecond both arrive, but the update type lets at most one of them reach Advance.
 * Being started (registered) and being paused are separate flags, so a paused timer still receives
 * ticks and ignores them.
 */
#include "game/GameTimer.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace morvik {

GameTimer::GameTimer(float seconds, TimerType timerType, TimerUpdateType timerUpdateType,
                     engine::Action<float> changeCallback)
    : _timerType(timerType), _timerUpdateType(timerUpdateType), _seconds(seconds) {
    AddedCallback(std::move(changeCallback));
    Start();
}

GameTimer::~GameTimer() {
    Stop();
}

void GameTimer::AddedCallback(engine::Action<float> callback) {
    _changeCallbacks.Add(std::move(callback));
    if (!_changeCallbacks.Empty()) _changeCallbacks.Invoke(_seconds);
}

void GameTimer::RemoveCallback(const engine::Action<float>& callback) {
    _changeCallbacks.Remove(callback);
}

void GameTimer::Start() {
    // Returns before the pause flag is cleared, so calling Start on a running but paused timer
    // does not wake it; Resume does.
    if (_isStarted) return;
    _isStarted = true;
    if (Updater* updater = Updater::Instance()) updater->Add(this);
    _isPause = false;
}

void GameTimer::Stop() {
    // The driver applies removals at its next pass, so this flag blocks a tick that still arrives
    // in the current one.
    _isPause = true;
    if (_isStarted) {
        if (Updater* updater = Updater::Instance()) updater->Remove(this);
    }
    _isStarted = false;
}

void GameTimer::Tick() {
    if (_timerUpdateType == TimerUpdateType::Milliseconds) Advance(engine::Time::DeltaTime());
}

void GameTimer::TickSecond() {
    if (_timerUpdateType == TimerUpdateType::Seconds) Advance(1.0f);
}

void GameTimer::Advance(float step) {
    if (_isPause) return;
    switch (_timerType) {
        case TimerType::Decrease:
            _seconds = std::max(_seconds - step, 0.0f);
            // Stops before the listeners hear the 0: from 0.4 a step of 1 is clamped to 0, and a
            // listener can then add seconds and call Start again.
            if (_seconds <= 0) Stop();
            break;
        case TimerType::Increase:
            _seconds += step;
            break;
        case TimerType::Unknown:
            break;
    }
    _changeCallbacks.Invoke(_seconds);
}

void GameTimer::SetSeconds(float seconds) {
    // Neither restarts a stopped timer nor stops a running one; a decreasing timer set to 0 stops
    // at its next unpaused step.
    _seconds = seconds;
    _changeCallbacks.Invoke(_seconds);
}

void GameTimer::AddedSeconds(float seconds) {
    _seconds += seconds;
    _changeCallbacks.Invoke(_seconds);
}

}  // namespace morvik
