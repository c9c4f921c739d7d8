// The frame clock. The engine's frame step fills it; everything else reads it through the static
// accessors, as game code reads a frame clock. Scaled time follows the time scale, real time does
// not. The headless backend steps frames with a chosen duration, so the clock is exact in tests.
// Each engine has its own clock (EngineState.h): a new engine starts at frame 0, time scale 1.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    double fixedTimeAccumulator = 0;
    int targetFrameRate = -1;
};

class Time {
public:
    static constexpr float FixedDeltaTime = 0.02f;

    static float DeltaTime() { return State().deltaTime; }
    static float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
    static float TimeScale() { return State().timeScale; }
    static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
    static double GameTime() { return State().time; }
    static double UnscaledTime() { return State().unscaledTime; }
    static double RealtimeSinceStartup() { return State().realtimeSinceStartup; }
    static uint64_t FrameCount() { return State().frameCount; }
    static uint64_t FixedStepCount() { return State().fixedStepCount; }
    static int TargetFrameRate() { return State().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

    static TimeState& State();
};

}  // namespace engine
