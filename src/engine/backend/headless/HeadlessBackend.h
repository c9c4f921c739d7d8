// The headless backend: no window, no device. It drives the engine with frames of a chosen
// duration and raises the app's pause, focus and quit notices on request, so runs are exactly
// repeatable. Tests, tools and the headless demo use it.
#pragma once

#include "engine/core/Engine.h"

namespace engine {

class HeadlessBackend {
public:
    explicit HeadlessBackend(Engine& engine, float frameSeconds = 1.0f / 60.0f)
        : _engine(engine), _frameSeconds(frameSeconds) {}

    float FrameSeconds() const { return _frameSeconds; }
    void SetFrameSeconds(float seconds) { _frameSeconds = seconds; }

    // Steps up to `frames` frames; stops early when the app asked to quit. Returns frames run.
    int Run(int frames);
    void Pause(bool paused) { _engine.RaisePause(paused); }
    void Focus(bool focused) { _engine.RaiseFocus(focused); }
    // Ends the run the way the app quitting does.
    void Quit() { _engine.RaiseQuit(); }

private:
    Engine& _engine;
    float _frameSeconds;
};

}  // namespace engine
