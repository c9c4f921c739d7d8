// The SDL side of the engine's platform services. Start() brings up the SDL subsystems a run
// needs (with the dummy video driver when there is no display, so offscreen rendering and the
// tests run anywhere); Fill() puts the services the core asks for through its interfaces into a
// platform record (core/PlatformServices.h): the image codec (SDL2_image) and the text measurer
// (SDL2_ttf with the game's font), leaving the other fields as they are. A run that fills them
// calls Start before it draws or measures. Everything here is idempotent; the services live until
// the process ends. Failures are log lines and the core keeps its fallbacks (no codec, the
// approximate measurer).
#pragma once

#include <memory>

#include "engine/core/PlatformServices.h"

namespace engine::sdl {

class FontLibrary;

struct PlatformOptions {
    bool video = true;
    bool audio = false;
    // Use SDL's dummy video driver even if a display exists (offscreen runs, tests).
    bool headless = false;
};

// Whether a window can be shown: an X11 or Wayland display is named in the environment, or a
// video driver was chosen there (SDL_VIDEODRIVER).
bool HasDisplay();

// Initialises SDL, SDL_ttf and SDL2_image; false (error line) when SDL itself cannot start.
bool Start(const PlatformOptions& options = {});

// Sets the record's image codec and text measurer to SDL's.
void Fill(PlatformServices& platform);

// The app's fonts, opened on first use from the assets folder.
FontLibrary& Fonts();

}  // namespace engine::sdl
