/*
 * Moves pictures between encoded bytes, SDL surfaces and RGBA32 textures. Encoding copies a
 * texture into a surface and lets SDL_image write it through a custom SDL_RWops whose callbacks
 * store into a std::string; decoding reads the bytes through a memory stream into a surface and
 * copies that into a texture. Pixels are copied row by row in both directions, because a surface's
 * pitch may be larger than four bytes times its width.
 */
#include "engine/backend/sdl/SdlImageCodec.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// An SDL stream that appends everything written to a string, so the encoders write to memory.
struct StringSink {
    std::string* bytes;
    // The next write position. A seek may put it past the string's end; the next write then grows
    // the string, and the gap is filled with zero bytes.
    size_t at = 0;
};

Sint64 SinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<StringSink*>(rw->hidden.unknown.data1)->bytes->size());
}

// Moves the write position and returns it. Any whence other than RW_SEEK_SET and RW_SEEK_CUR
// counts from the end: with 100 bytes stored, offset -4 from the end gives 96. A target below zero
// returns -1 and leaves the position as it was.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->at)
                                          : static_cast<Sint64>(sink->bytes->size());
    Sint64 target = base + offset;
    if (target < 0) return SDL_SetError("seek before the start");
    sink->at = static_cast<size_t>(target);
    return target;
}

// The sink is write-only, so a read delivers no objects.
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    const size_t length = size * count;
    // Grows only when the write passes the end, so an encoder can seek back and patch earlier
    // bytes. In a 100-byte string, 4 bytes at 8 overwrite in place, while 4 bytes at 98 extend it
    // to 102.
    if (sink->at + length > sink->bytes->size()) sink->bytes->resize(sink->at + length);
    std::memcpy(sink->bytes->data() + sink->at, data, length);
    sink->at += length;
    // SDL expects the number of objects written here, not the number of bytes.
    return count;
}

// Frees only the stream; the StringSink and its string belong to whoever opened it.
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The stream keeps a pointer to the sink, so the sink and its string must outlive it.
SDL_RWops* OpenSink(StringSink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    return rw;
}

}  // namespace

SDL_Surface* SurfaceFromTexture(const Texture2D& texture) {
    const Texture2D rgba = texture.Converted(TextureFormat::RGBA32);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, rgba.Width(), rgba.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // Texture rows are tightly packed: a width of 3 gives 12 bytes. The source steps by this and
    // the destination by the surface's pitch.
    const size_t row = static_cast<size_t>(rgba.Width()) * 4;
    for (int y = 0; y < rgba.Height(); ++y)
        std::memcpy(
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
            rgba.RawData().data() + static_cast<size_t>(y) * row, row);
    return surface;
}

std::optional<Texture2D> TextureFromSurface(SDL_Surface* surface) {
    // The size check comes before any allocation. The caller keeps ownership of the surface on
    // every path.
    if (!surface || surface->w < 1 || surface->h < 1 || surface->w > Texture2D::MAX_SIDE ||
        surface->h > Texture2D::MAX_SIDE) {
        Log::Error("SDL image: no picture, or a picture of an unsupported size");
        return std::nullopt;
    }
    // This makes a new surface even when the format already matches, so it is freed below without
    // touching the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::ErrorFormat("SDL image: conversion failed: {0}", SDL_GetError());
        return std::nullopt;
    }
    Texture2D texture(rgba->w, rgba->h, TextureFormat::RGBA32);
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            pixels.data() + static_cast<size_t>(y) * row,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture.SetRawData(std::move(pixels));
    return texture;
}

std::optional<std::string> SdlImageCodec::Encode(const Texture2D& rgba, ImageFileType type,
                                                 int quality) {
    SDL_Surface* surface = SurfaceFromTexture(rgba);
    if (!surface) {
        Log::ErrorFormat("SDL image: no surface for encoding: {0}", SDL_GetError());
        return std::nullopt;
    }
    std::string bytes;
    StringSink sink{&bytes};
    SDL_RWops* rw = OpenSink(sink);
    // Stays -1 when no stream could be allocated, so that case ends in the same error path as a
    // failed encoder.
    int result = -1;
    if (rw) {
        // The argument 1 hands the stream over to SDL_image to close, so rw must not be used
        // afterwards. Quality matters for JPEG only.
        result = type == ImageFileType::Png ? IMG_SavePNG_RW(surface, rw, 1)
                                            : IMG_SaveJPG_RW(surface, rw, 1, quality);
    }
    SDL_FreeSurface(surface);
    if (result != 0 || bytes.empty()) {
        Log::ErrorFormat("SDL image: encoding failed: {0}", SDL_GetError());
        return std::nullopt;
    }
    return bytes;
}

std::optional<Texture2D> SdlImageCodec::Decode(std::string_view fileBytes) {
    // SDL_RWFromConstMem takes its size as an int, which a larger file would overflow.
    if (fileBytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    // The stream reads fileBytes in place, so the view must stay valid during this call.
    // IMG_Load_RW closes the stream whether or not loading succeeds.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::ErrorFormat("SDL image: decoding failed: {0}", SDL_GetError());
        return std::nullopt;
    }
    auto texture = TextureFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace engine::sdl
