#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/backend/sdl/SdlImageCodec.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Log.h"

namespace engine::sdl {

FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool Start(const PlatformOptions& options) {
    Uint32 wanted = (options.video ? SDL_INIT_VIDEO : 0u) | (options.audio ? SDL_INIT_AUDIO : 0u);
    if (options.video && !SDL_WasInit(SDL_INIT_VIDEO) && (options.headless || !HasDisplay()))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Uint32 missing = wanted & ~SDL_WasInit(wanted);
    if (missing && SDL_InitSubSystem(missing) != 0) {
        Log::ErrorFormat("SDL could not start: {0}", SDL_GetError());
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::ErrorFormat("SDL_ttf could not start: {0}", TTF_GetError());
    static bool imagesStarted = false;
    if (!imagesStarted) {
        imagesStarted = true;
        const int kinds = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(kinds) & kinds) != kinds)
            Log::WarningFormat("SDL_image lacks PNG or JPEG support: {0}", IMG_GetError());
    }
    return true;
}

void Fill(PlatformServices& platform) {
    static SdlImageCodec codec;
    static SdlTextMeasurer measurer(Fonts());
    platform.imageCodec = &codec;
    platform.textMeasurer = &measurer;
}

}  // namespace engine::sdl
