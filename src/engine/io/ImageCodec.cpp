#include "engine/io/ImageCodec.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PlatformServices.h"

namespace engine {

namespace {

// The caller must have checked that at + count is within the bytes; count is at most 4, or the
// first bytes are shifted out. The bytes 00 00 01 2C give 300. The cast to uint8_t matters where
// char is signed: a byte such as FF would otherwise extend into the higher bits.
uint32_t ReadBigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

bool ValidSide(int side) {
    return side >= 1 && side <= Texture2D::MAX_SIDE;
}

// Reads a pixel of any format as RGBA and writes one back.
Color32 Unpack(const uint8_t* p, TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            // The layout stores no colour, so white stands in for it.
            return {255, 255, 255, p[0]};
        case TextureFormat::RGB24:
            return {p[0], p[1], p[2], 255};
        case TextureFormat::RGBA32:
            return {p[0], p[1], p[2], p[3]};
        case TextureFormat::ARGB32:
            return {p[1], p[2], p[3], p[0]};
        case TextureFormat::BGRA32:
            return {p[2], p[1], p[0], p[3]};
    }
    return {};
}

// Writes exactly BytesPerPixel(format) bytes at p. RGB24 drops the alpha and Alpha8 drops the
// colour, so a trip through either cannot be undone.
void Pack(uint8_t* p, TextureFormat format, Color32 c) {
    auto put = [p](std::initializer_list<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), p);
    };
    switch (format) {
        case TextureFormat::Alpha8:
            put({c.a});
            return;
        case TextureFormat::RGB24:
            put({c.r, c.g, c.b});
            return;
        case TextureFormat::RGBA32:
            put({c.r, c.g, c.b, c.a});
            return;
        case TextureFormat::ARGB32:
            put({c.a, c.r, c.g, c.b});
            return;
        case TextureFormat::BGRA32:
            put({c.b, c.g, c.r, c.a});
            return;
    }
}

std::optional<ImageCodec::HeaderInfo> ReadPngHeader(std::string_view bytes) {
    static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != SIGNATURE || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    uint32_t width = ReadBigEndian(bytes, 16, 4);
    uint32_t height = ReadBigEndian(bytes, 20, 4);
    // The upper limit is the largest int, so the casts below keep the value.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return std::nullopt;
    return ImageCodec::HeaderInfo{ImageFileType::Png, static_cast<int>(width),
                                  static_cast<int>(height)};
}

bool IsStartOfFrame(uint8_t marker) {
    // C4, C8 and CC lie within the range but do not start a frame, so their contents must not be
    // read as a size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageCodec::HeaderInfo> ReadJpegHeader(std::string_view bytes) {
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF ||
        static_cast<uint8_t>(bytes[1]) != 0xD8)
        return std::nullopt;
    // Walks from segment to segment, starting just after the FF D8 that opens the file.
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            // Steps one byte only, so the second FF can serve as the start of the real marker.
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
        if (at + 2 > bytes.size()) return std::nullopt;
        uint32_t length = ReadBigEndian(bytes, at, 2);
        // The length counts its own two bytes, so less than 2 is damage. The second test keeps the
        // whole segment within the data, which the reads at fixed offsets below rely on.
        if (length < 2 || at + length > bytes.size()) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Seven bytes cover the length (2), the sample precision (1), the height (2) and the
            // width (2). Height comes first, at offset 3, and width follows at 5.
            if (length < 7) return std::nullopt;
            int height = static_cast<int>(ReadBigEndian(bytes, at + 3, 2));
            int width = static_cast<int>(ReadBigEndian(bytes, at + 5, 2));
            if (width == 0 || height == 0) return std::nullopt;
            return ImageCodec::HeaderInfo{ImageFileType::Jpeg, width, height};
        }
        // Lands on the next marker: with the length field at 4 and a length of 16, the next one is
        // expected at 20.
        at += length;
    }
    return std::nullopt;
}

}  // namespace

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            return 1;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
        case TextureFormat::BGRA32:
            return 4;
    }
    // Reached only for a value outside the enumeration.
    return 4;
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : _format(format) {
    if (ValidSide(width) && ValidSide(height)) {
        _width = width;
        _height = height;
    } else {
        // The sides keep their defaults of 1, so the buffer below still matches them.
        Log::ErrorFormat("Texture2D: size {0} x {1} is outside 1 to {2}; using 1 x 1", width,
                         height, MAX_SIDE);
    }
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) *
                       static_cast<size_t>(BytesPerPixel(_format)),
                   0);
}

bool Texture2D::SetRawData(std::vector<uint8_t> bytes) {
    // The layout and sides stay as they are, so only the byte count can be checked: a 2 x 2 RGB24
    // picture takes exactly 12 bytes.
    if (bytes.size() != _pixels.size()) {
        Log::ErrorFormat("Texture2D: {0} bytes given for a picture of {1} bytes", bytes.size(),
                         _pixels.size());
        return false;
    }
    _pixels = std::move(bytes);
    return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Must come before the casts to size_t, which would turn a negative coordinate into a huge
    // offset.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // Pixel (1, 2) in an RGB24 picture 4 wide starts at (2 * 4 + 1) * 3 = 27.
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) *
                static_cast<size_t>(BytesPerPixel(_format));
    return Unpack(&_pixels[at], _format);
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) *
                static_cast<size_t>(BytesPerPixel(_format));
    Pack(&_pixels[at], _format, color);
}

Texture2D Texture2D::Converted(TextureFormat format) const {
    Texture2D out(_width, _height, format);
    // Equal layouts need no work per pixel, so the bytes are copied as they are.
    if (format == _format) {
        out._pixels = _pixels;
        return out;
    }
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    const size_t from = static_cast<size_t>(BytesPerPixel(_format));
    const size_t to = static_cast<size_t>(BytesPerPixel(format));
    // Each pixel passes through Color32, with separate strides for the two buffers: from RGBA32 to
    // RGB24, pixel 5 is read at 20 and written at 15.
    for (size_t i = 0; i < count; ++i)
        Pack(&out._pixels[i * to], format, Unpack(&_pixels[i * from], _format));
    return out;
}

bool Texture2D::LoadImage(std::string_view fileBytes) {
    auto header = ImageCodec::ReadHeader(fileBytes);
    if (!header) {
        Log::Error("Texture2D: the data is not a PNG or JPEG picture");
        return false;
    }
    // The header reader accepts any size that fits an int, so this is where MAX_SIDE is enforced,
    // before the decoder sees the data.
    if (!ValidSide(header->width) || !ValidSide(header->height)) {
        Log::ErrorFormat("Texture2D: a picture of {0} x {1} is larger than {2} x {2}",
                         header->width, header->height, MAX_SIDE);
        return false;
    }
    ImageCodecBackend* backend = ImageCodec::Installed();
    if (!backend) {
        Log::Error("Texture2D: no image codec is installed");
        return false;
    }
    // Decodes into a separate value, so a failure from here on leaves this texture untouched.
    std::optional<Texture2D> decoded = backend->Decode(fileBytes);
    // Another layout counts as a failure too, since callers are promised RGBA32 after a load.
    if (!decoded || decoded->Format() != TextureFormat::RGBA32) {
        Log::Error("Texture2D: the picture could not be decoded");
        return false;
    }
    *this = std::move(*decoded);
    return true;
}

std::optional<std::string> Texture2D::EncodeToPNG() const {
    ImageCodecBackend* backend = ImageCodec::Installed();
    if (!backend) {
        Log::Error("Texture2D: no image codec is installed");
        return std::nullopt;
    }
    // Converted returns a new texture, so encoding leaves this one in its own layout.
    auto bytes = backend->Encode(Converted(TextureFormat::RGBA32), ImageFileType::Png, 100);
    if (!bytes) Log::Error("Texture2D: PNG encoding failed");
    return bytes;
}

std::optional<std::string> Texture2D::EncodeToJPG(int quality) const {
    ImageCodecBackend* backend = ImageCodec::Installed();
    if (!backend) {
        Log::Error("Texture2D: no image codec is installed");
        return std::nullopt;
    }
    auto bytes = backend->Encode(Converted(TextureFormat::RGBA32), ImageFileType::Jpeg,
                                 std::clamp(quality, 1, 100));
    if (!bytes) Log::Error("Texture2D: JPEG encoding failed");
    return bytes;
}

ImageCodecBackend* ImageCodec::Installed() {
    return Platform::Installed().imageCodec;
}

std::optional<ImageCodec::HeaderInfo> ImageCodec::ReadHeader(std::string_view fileBytes) {
    // A PNG with a damaged header falls through to the JPEG reader, which refuses it because its
    // first byte is 89 and not FF.
    if (auto png = ReadPngHeader(fileBytes)) return png;
    return ReadJpegHeader(fileBytes);
}

}  // namespace engine
