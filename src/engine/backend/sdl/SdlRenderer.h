// Draws a frame's draw list (Render.h) with an SDL_Renderer: shapes through SDL_RenderGeometry
// (so rotation, radial fills and per-vertex colour need nothing more), labels as textures from a
// TextRasterCache, sprites from PNG or SVG files under the assets folder. Sprite textures are
// loaded once per path (a missing file is one error line, then drawn as plain colour); label
// textures are made only when the label's picture changes. One SdlRenderer per SDL_Renderer:
// the textures belong to it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Render.h"
#include "engine/ui/TextRaster.h"

namespace engine {
class SceneManager;
}

namespace engine::sdl {

class FontLibrary;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to `background` and draws the list; the screen is list.screenSize pixels.
    void Draw(const DrawList& list, Color background = Color::Black());
    // Builds the scenes' draw list and draws it.
    void DrawScenes(const SceneManager& scenes, Vec2 screenSize, Color background = Color::Black());

    TextRasterCache& TextCache() { return _textCache; }
    SDL_Renderer* Handle() const { return _renderer; }

private:
    SDL_Texture* SpriteTexture(const Sprite& sprite);
    // Draws triangles; see the note in the source on SDL's rectangle shortcut.
    void Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                const int* indices, int indexCount);
    void SubmitTriangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                        const SDL_Vertex& c);
    static bool IsLarge(const SDL_Vertex* vertices, const int* indices, int count);
    static constexpr float MAX_TRIANGLE_PIXELS = 512;
    void DrawText(const DrawCommand& command, float screenHeight);
    void ApplyClip(const DrawCommand& command, float screenHeight);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    TextRasterCache _textCache;
    std::unordered_map<std::string, std::shared_ptr<SDL_Texture>> _sprites;
    DrawList _list;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine::sdl
