// The SDL side of the engine's platform services. Start() brings up the SDL subsystems a run
// needs (with the dummy video driver when there is no display, so offscreen rendering and the
// tests run anywhere) and installs the services the core asks for through its interfaces: the
// image codec (SDL2_image) for the process and the text measurer (SDL2_ttf with the game's font)
// for the current engine, so an engine is created before Start. Everything here is idempotent;
// the services live until the process ends. Failures are log lines and the core keeps its
// fallbacks (no codec, the approximate measurer).
#pragma once

#include <memory>

namespace engine::sdl {

class FontLibrary;

struct PlatformOptions {
    bool video = true;
    bool audio = false;
    // Use SDL's dummy video driver even if a display exists (offscreen runs, tests).
    bool headless = false;
};

// Initialises SDL, SDL_ttf and SDL2_image and installs the codec and the measurer (into the
// current engine); false (error line) when SDL itself cannot start.
bool Start(const PlatformOptions& options = {});

// The app's fonts, opened on first use from the assets folder.
FontLibrary& Fonts();

}  // namespace engine::sdl
