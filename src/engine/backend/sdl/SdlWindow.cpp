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

struct WindowFrames::State {
    Engine& engine;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    SdlInput input;
    std::optional<SdlAudioDevice> audio;
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The digest of the frame on screen; a new frame with the same one is not drawn again unless
    // the window lost its picture (exposed, resized).
    uint64_t shown = 0;
    bool mustDraw = true;

    State(Engine& running, const WindowOptions& chosen) : engine(running), options(chosen) {}

    void FitScreen() {
        int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(sdlRenderer, &pixelWidth, &pixelHeight);
        const Vec2 pixels{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
        input.SetGeometry({static_cast<float>(windowWidth), static_cast<float>(windowHeight)}, pixels);
        engine.SetScreenSize(pixels);
        const float notch = windowHeight > 0 ? options.notchPixels * pixels.y / windowHeight : 0;
        engine.SetSafeArea(SafeAreaWithNotch(pixels, notch));
    }

    void Pause(bool paused) {
        engine.RaisePause(paused);
        if (audio) audio->SetPaused(paused);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                engine.RaiseQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Pause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        FitScreen();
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
                        Pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Pause(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        input.Translate(event);
    }
};

WindowFrames::WindowFrames(std::unique_ptr<State> state) : _state(std::move(state)) {}

std::unique_ptr<WindowFrames> WindowFrames::Open(Engine& engine, const WindowOptions& options) {
    if (!Start({.video = true, .audio = options.audio, .headless = false})) return nullptr;
    auto state = std::make_unique<State>(engine, options);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!state->window) {
        Log::ErrorFormat("No window could be opened: {0}", SDL_GetError());
        return nullptr;
    }
    state->sdlRenderer =
        SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!state->sdlRenderer) state->sdlRenderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    if (!state->sdlRenderer) {
        Log::ErrorFormat("No renderer for the window: {0}", SDL_GetError());
        SDL_DestroyWindow(state->window);
        return nullptr;
    }
    state->renderer = std::make_unique<SdlRenderer>(state->sdlRenderer, Fonts());
    if (options.audio && SDL_WasInit(SDL_INIT_AUDIO)) {
        state->audio.emplace();
        if (state->audio->IsOpen()) AudioPlayback::Shared().SetOutput(&*state->audio);
    }
    state->FitScreen();
    return std::unique_ptr<WindowFrames>(new WindowFrames(std::move(state)));
}

WindowFrames::~WindowFrames() {
    State& s = *_state;
    AudioPlayback::Shared().SetOutput(nullptr);
    s.audio.reset();
    s.renderer.reset();
    SDL_DestroyRenderer(s.sdlRenderer);
    SDL_DestroyWindow(s.window);
}

WindowFrames::Outcome WindowFrames::Frame() {
    State& s = *_state;
    Engine& engine = s.engine;
    SDL_Event event;
    while (SDL_PollEvent(&event)) s.Handle(event);
    if (engine.QuitRequested()) return {.quit = true};
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = std::clamp((now - s.last) / s.frequency, 0.0, MAX_FRAME_SECONDS);
    s.last = now;
    engine.Step(static_cast<float>(seconds));
    AudioPlayback::Shared().Pump();
    const DrawList& frame = s.renderer->BuildList(engine.Scenes(), engine.ScreenSize());
    const uint64_t digest = DrawListDigest(frame);
    if (!s.mustDraw && digest == s.shown) return {.quit = engine.QuitRequested()};
    s.renderer->Draw(frame, s.options.background);
    const RectF safe = engine.SafeArea();
    if (safe.height < engine.ScreenSize().y) {
        SDL_FRect band{0, 0, engine.ScreenSize().x, engine.ScreenSize().y - safe.height};
        SDL_SetRenderDrawColor(s.sdlRenderer, 20, 20, 20, 230);
        SDL_RenderFillRectF(s.sdlRenderer, &band);
    }
    SDL_RenderPresent(s.sdlRenderer);
    s.shown = digest;
    s.mustDraw = false;
    return {.quit = engine.QuitRequested(), .drawn = true};
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
    std::unique_ptr<WindowFrames> frames = WindowFrames::Open(engine, options);
    if (!frames) return 1;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!engine.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const WindowFrames::Outcome outcome = frames->Frame();
        if (outcome.quit) break;
        if (!outcome.drawn && AudioPlayback::Shared().VoiceCount() == 0) {
            // A still screen and no sound to feed: sleep until an event comes (it stays queued
            // for the next frame) or the wait ends.
            SDL_WaitEventTimeout(nullptr, STILL_WAIT_MS);
            continue;
        }
        // Without vsync the frame rate is kept by waiting out the rest of the frame.
        const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : DEFAULT_FRAME_RATE;
        const double spent = (SDL_GetPerformanceCounter() - start) / frequency;
        const double wait = 1.0 / rate - spent;
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    engine.RaiseQuit();
    return 0;
}

}  // namespace engine::sdl
