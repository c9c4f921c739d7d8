// Pictures as plain values and their PNG and JPEG file forms.
//
// A Texture2D is width × height pixels in one byte layout (TextureFormat), rows stored top row
// first, with no padding between rows. Invariants: both sides are at least 1 and at most
// Texture2D::MAX_SIDE, and the pixel buffer always holds exactly width × height × bytes-per-pixel
// bytes, so every accessor is bounds-safe.
//
// The core does not encode or decode files itself: a platform backend (the SDL one, through
// SDL2_image) puts an ImageCodecBackend into the platform record. Without one every encode and
// decode is refused with an error line. Before any decode the core reads the picture's size from
// the PNG or JPEG header and refuses pictures larger than MAX_SIDE, so a hostile file cannot make
// the decoder allocate gigabytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32, BGRA32 };

// Bytes per pixel of a format.
int BytesPerPixel(TextureFormat format);

// One pixel, 8 bits a channel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

enum class ImageFileType { Png, Jpeg };

class Texture2D {
public:
    // 4096 × 4096 RGBA is 64 MiB, as much as a phone app should hold in one picture.
    static constexpr int MAX_SIDE = 4096;
    static constexpr int DEFAULT_JPEG_QUALITY = 75;

    // A 1 × 1 picture, as a new texture starts before something is loaded into it.
    Texture2D() : Texture2D(1, 1) {}
    // All pixels transparent black (Alpha8: 0). A side outside [1, MAX_SIDE] is an error line
    // and the texture is 1 × 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    const std::vector<uint8_t>& RawData() const { return _pixels; }
    // Replaces the pixel bytes; false (error line, nothing changed) when the size is wrong.
    bool SetRawData(std::vector<uint8_t> bytes);

    // (0, 0) is the top-left pixel. Outside the picture: GetPixel reads transparent black and
    // SetPixel does nothing. Alpha8 reads as white with the stored alpha.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    // The same pixels in another byte layout.
    Texture2D Converted(TextureFormat format) const;

    // Decodes a PNG or JPEG file; the texture takes the decoded size and RGBA32. On failure
    // (error line) it keeps its previous content and the result is false.
    bool LoadImage(std::string_view fileBytes);
    // The file bytes, or none (error line) when no codec is installed or encoding failed.
    std::optional<std::string> EncodeToPNG() const;
    std::optional<std::string> EncodeToJPG(int quality = DEFAULT_JPEG_QUALITY) const;

    bool operator==(const Texture2D&) const = default;

private:
    int _width = 1;
    int _height = 1;
    TextureFormat _format = TextureFormat::RGBA32;
    std::vector<uint8_t> _pixels;
};

// What a platform supplies. Encode receives RGBA32 pixels; Decode returns RGBA32 pixels. Neither
// may throw; both report failure as none (the caller writes the log line, the backend may add
// the library's reason).
class ImageCodecBackend {
public:
    virtual ~ImageCodecBackend() = default;
    virtual std::optional<std::string> Encode(const Texture2D& rgba, ImageFileType type,
                                              int quality) = 0;
    virtual std::optional<Texture2D> Decode(std::string_view fileBytes) = 0;
};

class ImageCodec {
public:
    // The platform record's codec (core/PlatformServices.h); nullptr when it has none.
    static ImageCodecBackend* Installed();

    struct HeaderInfo {
        ImageFileType type;
        int width;
        int height;
    };
    // The file type and picture size read from a PNG or JPEG header; none when the bytes are
    // neither or the header is damaged.
    static std::optional<HeaderInfo> ReadHeader(std::string_view fileBytes);
};

}  // namespace engine
