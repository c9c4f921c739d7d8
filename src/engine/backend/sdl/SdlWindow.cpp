/*
 * Opens the window, renderer and audio device, then runs the engine's main loop until a quit is
 * requested. Each pass drains SDL's events, steps the engine by the measured time, pumps audio and
 * builds the frame's draw list. The list's digest is compared with that of the picture on screen
 * to decide whether to draw at all. The pass then ends either in a wait for an event, when nothing
 * changed and no voice plays, or in a short delay that holds the frame rate. Teardown runs in a
 * fixed order, because the later objects depend on the earlier ones.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace engine::sdl {

namespace {
constexpr double MAX_FRAME_SECONDS = 0.1;
constexpr int DEFAULT_FRAME_RATE = 60;
// How long a still frame waits for an event before the next step; below MAX_FRAME_SECONDS, so
// game time keeps up with real time while nothing moves.
constexpr int STILL_WAIT_MS = 50;
}  // namespace

// The area's origin is its bottom edge, so taking the notch off the height alone lowers the top: a
// 540 x 960 screen with a notch of 60 gives {0, 0, 540, 900}. The clamp keeps the height from
// going negative when the notch exceeds the screen.
RectF SafeAreaWithNotch(Vec2 screen, float notchPixels) {
    const float notch = std::clamp(notchPixels, 0.0f, screen.y);
    return {0, 0, screen.x, screen.y - notch};
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
    if (!Start({.video = true, .audio = options.audio, .headless = false})) return 1;
    // With high DPI allowed, the drawable may hold more pixels than the window's size says, so
    // fitScreen has to read both sizes.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        Log::ErrorFormat("No window could be opened: {0}", SDL_GetError());
        return 1;
    }
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software fallback is requested without vsync; the delay at the end of the loop then
    // paces the frames.
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        Log::ErrorFormat("No renderer for the window: {0}", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    auto renderer = std::make_unique<SdlRenderer>(sdlRenderer, Fonts());
    SdlInput input;
    std::optional<SdlAudioDevice> audio;
    // The device becomes the output only if it really opened. The optional lets it be destroyed at
    // a chosen point during teardown, before this function returns.
    if (options.audio && SDL_WasInit(SDL_INIT_AUDIO)) {
        audio.emplace();
        if (audio->IsOpen()) AudioPlayback::Shared().SetOutput(&*audio);
    }

    // Runs once before the loop and again on each size change. Input gets both sizes, to relate
    // window positions to pixels, while the engine works in pixels only.
    auto fitScreen = [&] {
        int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(sdlRenderer, &pixelWidth, &pixelHeight);
        const Vec2 pixels{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
        input.SetGeometry({static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                          pixels);
        engine.SetScreenSize(pixels);
        // The notch is given in window units and scaled to pixels: 40 in a window 960 high with a
        // drawable 1920 high becomes 80. The check avoids dividing by a zero height.
        const float notch = windowHeight > 0 ? options.notchPixels * pixels.y / windowHeight : 0;
        engine.SetSafeArea(SafeAreaWithNotch(pixels, notch));
    };
    fitScreen();
    // Minimising and going to the background share this path, so the engine and the audio device
    // pause and resume together.
    auto pause = [&](bool paused) {
        engine.RaisePause(paused);
        if (audio) audio->SetPaused(paused);
    };

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The digest of the frame on screen; a new frame with the same one is not drawn again unless
    // the window lost its picture (exposed, resized).
    uint64_t shown = 0;
    // Starts true so that the first frame is drawn whatever its digest is.
    bool mustDraw = true;
    while (!engine.QuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    engine.RaiseQuit();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    pause(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    pause(false);
                    break;
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            fitScreen();
                            mustDraw = true;
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            mustDraw = true;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            engine.RaiseFocus(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            engine.RaiseFocus(false);
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                            pause(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                            pause(false);
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
            // Input sees every event, including those handled above.
            input.Translate(event);
        }
        // A quit that arrived with these events ends the run before another step is made.
        if (engine.QuitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // After a stall of 3 s the engine is stepped by 0.1 s only. The lower bound keeps the step
        // from being negative.
        const double seconds = std::clamp((now - last) / frequency, 0.0, MAX_FRAME_SECONDS);
        last = now;
        engine.Step(static_cast<float>(seconds));
        AudioPlayback::Shared().Pump();
        const DrawList& frame = renderer->BuildList(engine.Scenes(), engine.ScreenSize());
        const uint64_t digest = DrawListDigest(frame);
        const bool changed = mustDraw || digest != shown;
        if (changed) {
            renderer->Draw(frame, options.background);
            const RectF safe = engine.SafeArea();
            if (safe.height < engine.ScreenSize().y) {
                // SDL's y runs down from the top, unlike the safe area's, so the covered strip
                // starts at y 0 here. It is drawn after the frame to lie over it.
                SDL_FRect band{0, 0, engine.ScreenSize().x, engine.ScreenSize().y - safe.height};
                SDL_SetRenderDrawColor(sdlRenderer, 20, 20, 20, 230);
                SDL_RenderFillRectF(sdlRenderer, &band);
            }
            SDL_RenderPresent(sdlRenderer);
            // Recorded only when a frame was presented, so it always describes the picture on
            // screen.
            shown = digest;
            mustDraw = false;
        }
        // While a voice plays the loop must keep its normal pace, because Pump runs once per pass.
        if (!changed && AudioPlayback::Shared().VoiceCount() == 0) {
            // A still screen and no sound to feed: sleep until an event comes (it stays queued
            // for the next frame) or the wait ends.
            SDL_WaitEventTimeout(nullptr, STILL_WAIT_MS);
            continue;
        }
        // Without vsync the frame rate is kept by waiting out the rest of the frame.
        const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : DEFAULT_FRAME_RATE;
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = 1.0 / rate - spent;
        // At 60 frames a second a pass lasts 16.7 ms; if 5 ms are spent, the delay is 11 ms,
        // rounded down. Remainders up to 2 ms are not slept, since SDL_Delay may overrun. An
        // unpresented frame with sound playing is also paced here, having had no vsync to block
        // on.
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    engine.RaiseQuit();
    // The shared playback holds a pointer to the device, so it is cleared before the device goes.
    AudioPlayback::Shared().SetOutput(nullptr);
    audio.reset();
    // The textures held by SdlRenderer belong to the SDL renderer, so they must be released before
    // it is destroyed, and that in turn before its window.
    renderer.reset();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    return 0;
}

}  // namespace engine::sdl
