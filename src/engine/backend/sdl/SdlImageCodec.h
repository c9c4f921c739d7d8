// PNG and JPEG files through SDL2_image, for the core's Texture2D (ImageCodec.h). Also the
// conversions between SDL surfaces and textures that the renderer's screenshots use.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/ImageCodec.h"

namespace engine::sdl {

class SdlImageCodec final : public ImageCodecBackend {
public:
    std::optional<std::string> Encode(const Texture2D& rgba, ImageFileType type,
                                      int quality) override;
    std::optional<Texture2D> Decode(std::string_view fileBytes) override;
};

// The surface's pixels as an RGBA32 texture; none (error line) when the surface is too large
// or cannot be converted.
std::optional<Texture2D> TextureFromSurface(SDL_Surface* surface);

// A surface of the texture's pixels (RGBA32); the caller frees it. nullptr on failure.
SDL_Surface* SurfaceFromTexture(const Texture2D& texture);

}  // namespace engine::sdl
