#include "engine/backend/sdl/SdlOffscreen.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/backend/sdl/SdlImageCodec.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlText.h"

namespace engine::sdl {

namespace {

// Runs while the _fonts reference is being bound, so SDL is started before anything else in the
// constructor. A null argument selects the shared library.
FontLibrary& StartHeadless(FontLibrary* fonts) {
    Start({.video = true, .audio = false, .headless = true});
    return fonts ? *fonts : Fonts();
}

}  // namespace

OffscreenRenderer::OffscreenRenderer() : _fonts(StartHeadless(nullptr)) {}

OffscreenRenderer::OffscreenRenderer(FontLibrary& fonts) : _fonts(StartHeadless(&fonts)) {}

OffscreenRenderer::~OffscreenRenderer() {
    // SdlRenderer destroys its cached textures here, which needs the SDL renderer to be still
    // alive.
    _renderer.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_surface) SDL_FreeSurface(_surface);
}

bool OffscreenRenderer::Prepare(Vec2 size) {
    const int width = static_cast<int>(std::lround(size.x));
    const int height = static_cast<int>(std::lround(size.y));
    // An unchanged size keeps the renderer, and with it the sprite and text textures already
    // loaded.
    if (_surface && _surface->w == width && _surface->h == height) return true;
    _renderer.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_surface) SDL_FreeSurface(_surface);
    // Cleared so that a failure below leaves no dangling pointers for Capture, the destructor or
    // the next Prepare.
    _sdlRenderer = nullptr;
    _surface = nullptr;
    if (width < 1 || height < 1 || width > Texture2D::MAX_SIDE || height > Texture2D::MAX_SIDE) {
        Log::ErrorFormat("Offscreen: a screen of {0} x {1} pixels cannot be drawn", width, height);
        return false;
    }
    // SDL's own layout: its software blits and fills are about twice as fast on it.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _sdlRenderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_sdlRenderer) {
        Log::ErrorFormat("Offscreen: no software renderer: {0}", SDL_GetError());
        if (_surface) SDL_FreeSurface(_surface);
        _surface = nullptr;
        return false;
    }
    _renderer = std::make_unique<SdlRenderer>(_sdlRenderer, _fonts);
    return true;
}

bool OffscreenRenderer::Render(Engine& engine, Color background) {
    if (!Prepare(engine.ScreenSize())) return false;
    _renderer->DrawScenes(engine.Scenes(), engine.ScreenSize(), background);
    // Flushes SDL's batched drawing commands, so the surface holds the finished frame before
    // Capture reads it.
    SDL_RenderPresent(_sdlRenderer);
    return true;
}

// Also gives none after a failed resize, since Prepare has then dropped the old surface.
std::optional<Texture2D> OffscreenRenderer::Capture() const {
    if (!_surface) return std::nullopt;
    return TextureFromSurface(_surface);
}

bool OffscreenRenderer::SavePng(Engine& engine, const std::string& path, Color background) {
    if (!Render(engine, background)) return false;
    auto frame = Capture();
    if (!frame) return false;
    // The picture SDL drew is written by SDL's own encoder, whatever codec the platform record
    // names (a plain headless run has none and still saves the pupil's report).
    SdlImageCodec codec;
    auto bytes = codec.Encode(*frame, ImageFileType::Png, 100);
    if (!bytes) Log::ErrorFormat("The picture for {0} could not be encoded", path);
    return bytes && Files::WriteAtomic(path, *bytes);
}

}  // namespace engine::sdl
