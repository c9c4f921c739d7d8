/*
 * Brings up the requested SDL subsystems and SDL_ttf, then installs the image codec and the text
 * measurer. Start can be called repeatedly: subsystems already running are skipped and the codec
 * is set up once, while the measurer is installed on each successful call.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/io/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/ui/TextMeasure.h"
#include "engine/backend/sdl/SdlImageCodec.h"
#include "engine/backend/sdl/SdlText.h"

namespace engine::sdl {

FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

bool Start(const PlatformOptions& options) {
    Uint32 wanted = (options.video ? SDL_INIT_VIDEO : 0u) | (options.audio ? SDL_INIT_AUDIO : 0u);
    // The driver is chosen when video starts, so the hint, and with it the headless option, has an
    // effect only before that.
    if (options.video && !SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* display = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        // An empty variable counts as unset. Override priority makes the hint win over
        // SDL_VIDEODRIVER in the environment.
        if (options.headless || ((!display || !*display) && (!wayland || !*wayland)))
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // With video running and both wanted, only audio is left to start.
    Uint32 missing = wanted & ~SDL_WasInit(wanted);
    if (missing && SDL_InitSubSystem(missing) != 0) {
        Log::ErrorFormat("SDL could not start: {0}", SDL_GetError());
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::ErrorFormat("SDL_ttf could not start: {0}", TTF_GetError());
    static bool imagesStarted = false;
    if (!imagesStarted) {
        // Set before the attempt, so missing format support is reported once and not retried.
        imagesStarted = true;
        const int kinds = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(kinds) & kinds) != kinds)
            Log::WarningFormat("SDL_image lacks PNG or JPEG support: {0}", IMG_GetError());
        static SdlImageCodec codec;
        ImageCodec::Install(&codec);
    }
    // The measurer belongs to the engine, so every engine started on SDL gets it.
    static SdlTextMeasurer measurer(Fonts());
    TextMeasurer::Install(&measurer);
    return true;
}

}  // namespace engine::sdl
