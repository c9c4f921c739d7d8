#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/backend/sdl/SdlText.h"

namespace engine::sdl {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Screen pixels have y up; SDL's have y down.
SDL_FPoint Flip(Vec2 p, float screenHeight) {
    return {p.x, screenHeight - p.y};
}

// A clip rectangle in whole SDL pixels: the pixels whose centres lie inside `rect`.
SDL_Rect PixelRect(RectF rect, float screenHeight) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int right = static_cast<int>(std::lround(rect.x + rect.width));
    const int top = static_cast<int>(std::lround(screenHeight - rect.y - rect.height));
    const int bottom = static_cast<int>(std::lround(screenHeight - rect.y));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::shared_ptr<SDL_Texture> Own(SDL_Texture* texture) {
    return std::shared_ptr<SDL_Texture>(texture, [](SDL_Texture* t) {
        if (t) SDL_DestroyTexture(t);
    });
}

// Whether six indices make an unrotated rectangle: every corner on the bounding box's corners,
// and the texture running left to right and top to bottom with it.
bool IsPlainRectangle(const SDL_Vertex* v, const int* indices) {
    SDL_FPoint low = v[indices[0]].position, high = low;
    for (int i = 1; i < 6; ++i) {
        const SDL_FPoint p = v[indices[i]].position;
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const SDL_Vertex* topLeft = nullptr;
    const SDL_Vertex* bottomRight = nullptr;
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& c = v[indices[i]];
        if (c.position.x == low.x && c.position.y == low.y) topLeft = &c;
        if (c.position.x == high.x && c.position.y == high.y) bottomRight = &c;
    }
    if (!topLeft || !bottomRight) return false;
    const SDL_FPoint uvLow = topLeft->tex_coord, uvHigh = bottomRight->tex_coord;
    if (!(uvLow.x < uvHigh.x && uvLow.y < uvHigh.y)) return false;
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& c = v[indices[i]];
        const bool left = c.position.x == low.x, top = c.position.y == low.y;
        if ((!left && c.position.x != high.x) || (!top && c.position.y != high.y)) return false;
        if (c.tex_coord.x != (left ? uvLow.x : uvHigh.x) ||
            c.tex_coord.y != (top ? uvLow.y : uvHigh.y))
            return false;
    }
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : _renderer(renderer), _fonts(fonts) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // Textures go before their renderer does.
    _textCache.Clear();
    _sprites.clear();
}

SDL_Texture* SdlRenderer::SpriteTexture(const Sprite& sprite) {
    if (auto it = _sprites.find(sprite.path); it != _sprites.end()) return it->second.get();
    SDL_Texture* texture = nullptr;
    if (sprite.bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(sprite.bytes->data(), static_cast<int>(sprite.bytes->size()));
        if (SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr) {
            texture = SDL_CreateTextureFromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (!texture) Log::ErrorFormat("Sprite {0} could not be loaded: {1}", sprite.path, SDL_GetError());
    } else if (auto full = Resources::FullPath(sprite.path)) {
        SDL_Surface* surface = nullptr;
        SDL_RWops* rw = SDL_RWFromFile(full->c_str(), "rb");
        if (rw && full->ends_with(".svg")) {
            // Vector art is rasterised at the size the sprite is meant to be shown at.
            surface = IMG_LoadSizedSVG_RW(rw, static_cast<int>(sprite.size.x),
                                          static_cast<int>(sprite.size.y));
            SDL_RWclose(rw);
        } else if (rw) {
            surface = IMG_Load_RW(rw, 1);
        }
        if (surface) {
            texture = SDL_CreateTextureFromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (!texture)
            Log::ErrorFormat("Sprite {0} could not be loaded: {1}", sprite.path, SDL_GetError());
    } else {
        Log::ErrorFormat("Sprite {0} not found in the assets", sprite.path);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _sprites.emplace(sprite.path, Own(texture));
    return texture;
}

void SdlRenderer::Draw(const DrawList& list, Color background) {
    const SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    const float height = list.screenSize.y;
    _vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& v = list.vertices[i];
        _vertices[i] = {Flip(v.position, height), ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    _indices.assign(list.indices.begin(), list.indices.end());
    std::optional<RectF> clipped;
    for (const DrawCommand& command : list.commands) {
        if (clipped != command.clip) {
            clipped = command.clip;
            const SDL_Rect clip = PixelRect(command.clip, height);
            SDL_RenderSetClipRect(_renderer, &clip);
        }
        if (command.kind == DrawKind::Text) {
            DrawText(command, height);
            continue;
        }
        SDL_Texture* texture = command.sprite ? SpriteTexture(*command.sprite) : nullptr;
        Submit(texture, _vertices.data(), static_cast<int>(_vertices.size()),
               _indices.data() + command.firstIndex, static_cast<int>(command.indexCount));
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _textCache.Prune();
}

// SDL's software renderer takes two triangles in one call for a rectangle whenever a few of
// their coordinates coincide, and then fills the rectangle: a radial fill or a rotated picture
// would come out as a box. So a shape goes in one call only when it is a plain rectangle, and
// otherwise one triangle per call, which the renderer draws as given. Its triangle filler also
// works in fixed point that overflows on large triangles (a tall pop-up panel came out with cut
// corners), so a triangle wider or taller than MAX_TRIANGLE_PIXELS is split at its edges'
// midpoints first; texture coordinates and colours are affine, so the halves match exactly.
void SdlRenderer::Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
    if (indexCount == 6 && IsPlainRectangle(vertices, indices) && !IsLarge(vertices, indices, 6)) {
        SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, 6);
        return;
    }
    for (int i = 0; i + 3 <= indexCount; i += 3)
        SubmitTriangle(texture, vertices[indices[i]], vertices[indices[i + 1]],
                       vertices[indices[i + 2]]);
}

bool SdlRenderer::IsLarge(const SDL_Vertex* vertices, const int* indices, int count) {
    float minX = vertices[indices[0]].position.x, maxX = minX;
    float minY = vertices[indices[0]].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        const SDL_FPoint p = vertices[indices[i]].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX - minX > MAX_TRIANGLE_PIXELS || maxY - minY > MAX_TRIANGLE_PIXELS;
}

void SdlRenderer::SubmitTriangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                                 const SDL_Vertex& c) {
    const SDL_Vertex corners[3] = {a, b, c};
    const int order[3] = {0, 1, 2};
    if (!IsLarge(corners, order, 3)) {
        SDL_RenderGeometry(_renderer, texture, corners, 3, nullptr, 0);
        return;
    }
    auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        auto half = [](float x, float y) { return (x + y) * 0.5f; };
        SDL_Vertex m;
        m.position = {half(p.position.x, q.position.x), half(p.position.y, q.position.y)};
        m.tex_coord = {half(p.tex_coord.x, q.tex_coord.x), half(p.tex_coord.y, q.tex_coord.y)};
        auto channel = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        m.color = {channel(p.color.r, q.color.r), channel(p.color.g, q.color.g),
                   channel(p.color.b, q.color.b), channel(p.color.a, q.color.a)};
        return m;
    };
    const SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    SubmitTriangle(texture, a, ab, ca);
    SubmitTriangle(texture, ab, b, bc);
    SubmitTriangle(texture, ca, bc, c);
    SubmitTriangle(texture, ab, bc, ca);
}

void SdlRenderer::DrawScenes(const SceneManager& scenes, Vec2 screenSize, Color background) {
    Draw(BuildList(scenes, screenSize), background);
}

const DrawList& SdlRenderer::BuildList(const SceneManager& scenes, Vec2 screenSize) {
    BuildDrawList(scenes, screenSize, _list);
    return _list;
}

void SdlRenderer::DrawText(const DrawCommand& command, float screenHeight) {
    const TextRaster& raster =
        _textCache.Get(*command.label, command.rasterKey, [this](const TextRasterKey& key) {
            TextRaster made;
            SDL_Surface* surface = RasteriseText(_fonts, key);
            if (!surface) return made;
            made.width = surface->w;
            made.height = surface->h;
            SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
            if (!texture) return made;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            made.picture = Own(texture);
            return made;
        });
    if (!raster.picture || command.rasterScale <= 0) return;
    const RectF& rect = command.localRect;
    const float width = static_cast<float>(raster.width) / command.rasterScale;
    const float height = static_cast<float>(raster.height) / command.rasterScale;
    float x = rect.x;
    if (command.rasterKey.align == TextAlign::Center) x += (rect.width - width) * 0.5f;
    if (command.rasterKey.align == TextAlign::Right) x += rect.width - width;
    float y = rect.y;  // bottom
    if (command.verticalAlign == TextVerticalAlign::Top) y += rect.height - height;
    if (command.verticalAlign == TextVerticalAlign::Middle) y += (rect.height - height) * 0.5f;
    // Whole screen pixels for an unrotated label keep the glyphs crisp.
    Vec2 origin = command.toScreen.Apply({x, y});
    const bool axisAligned = command.toScreen.b == 0 && command.toScreen.c == 0;
    Vec2 shift = axisAligned
                     ? Vec2{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y}
                     : Vec2{0, 0};
    const SDL_Color color = ToSdl(command.color);
    auto corner = [&](float lx, float ly, float u, float v) {
        return SDL_Vertex{
            Flip(command.toScreen.Apply({lx, ly}) + shift, screenHeight), color, {u, v}};
    };
    const SDL_Vertex quad[4] = {corner(x, y, 0, 1), corner(x + width, y, 1, 1),
                                corner(x + width, y + height, 1, 0), corner(x, y + height, 0, 0)};
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    // Through Submit like every other shape: a rotated label given to the software renderer as
    // one quad comes out mirrored.
    Submit(static_cast<SDL_Texture*>(raster.picture.get()), quad, 4, QUAD, 6);
}

}  // namespace engine::sdl
