// Frames without a window: SDL's software renderer draws into a surface of the engine's screen
// size, which can be read back as a texture or written as a PNG file. The headless app renders
// every frame through it and the script driver's screenshots come from it; the pixels depend
// only on the scene, so equal runs give equal files. The surface follows the engine's screen
// size when it changes.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/io/ImageCodec.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class FontLibrary;
class SdlRenderer;

class OffscreenRenderer {
public:
    // Starts SDL headless if needed; the fonts default to the app's (Fonts()).
    OffscreenRenderer();
    explicit OffscreenRenderer(FontLibrary& fonts);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the engine's current frame; false (error line) when no surface can be made.
    bool Render(Engine& engine, Color background = Color::Black());
    // The last rendered frame; none before the first Render.
    std::optional<Texture2D> Capture() const;
    // Renders the current frame and writes it as a PNG file, replacing the file atomically.
    bool SavePng(Engine& engine, const std::string& path, Color background = Color::Black());

    SdlRenderer* Renderer() const { return _renderer.get(); }

private:
    bool Prepare(Vec2 size);

    FontLibrary& _fonts;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace engine::sdl
