#include "engine/io/ImageCodec.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/PlatformSwap.h"

namespace engine {
namespace {

// Builds the first 29 bytes of a PNG, up to the end of the IHDR data, which is enough for reading
// the size but is no complete picture. Sides are written highest byte first: 640 becomes 00 00 02
// 80.
std::string PngHeader(uint32_t width, uint32_t height) {
    // The length is needed because the literal holds zero bytes. The chunk length 0x0d is 13: two
    // sides of 4 bytes and the 5 bytes added at the end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// Start of image, an APP0 segment to skip, then a baseline frame header.
std::string JpegHeader(int width, int height) {
    // The APP0 length of 4 includes its own two bytes, so two bytes of content follow before the
    // frame header. A reader that miscounts here misses the size.
    std::string bytes("\xFF\xD8\xFF\xE0\x00\x04\xAA\xBB\xFF\xC0\x00\x0B\x08", 13);
    // JPEG stores the height before the width, each in two bytes: 300 becomes 01 2C.
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    bytes += std::string("\x01\x01\x11\x00", 4);
    return bytes;
}

// A codec that records what it was given and answers with a fixed picture.
class FakeCodec : public ImageCodecBackend {
public:
    std::optional<std::string> Encode(const Texture2D& rgba, ImageFileType type,
                                      int quality) override {
        formats.push_back(rgba.Format());
        lastType = type;
        lastQuality = quality;
        return std::string("encoded");
    }
    std::optional<Texture2D> Decode(std::string_view) override {
        ++decodes;
        // The size is fixed whatever the input, so a test that expects success passes a 3 by 2
        // header to match.
        return Texture2D(3, 2);
    }
    std::vector<TextureFormat> formats;
    ImageFileType lastType = ImageFileType::Png;
    int lastQuality = 0;
    int decodes = 0;
};

class ImageCodecTest : public ::testing::Test {
protected:
    FakeCodec codec;
    testing_support::PlatformSwap platform{[this](PlatformServices& p) { p.imageCodec = &codec; }};
    LogCapture log;
};

TEST(Texture2D, NewTexturesAreTransparentAndSizedWithinLimits) {
    LogCapture log;
    Texture2D texture(4, 3, TextureFormat::RGB24);
    EXPECT_EQ(texture.RawData().size(), 4u * 3u * 3u);
    EXPECT_EQ(texture.GetPixel(3, 2), (Color32{0, 0, 0, 255}));  // RGB has no alpha
    EXPECT_TRUE(log.Entries().empty());
    // Zero, negative and oversized sides each give a usable 1 by 1 texture and one error line, not
    // an exception.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {Texture2D::MAX_SIDE + 1, 1}}) {
        Texture2D bad(w, h);
        EXPECT_EQ(bad.Width(), 1);
        EXPECT_EQ(bad.Height(), 1);
    }
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

TEST(Texture2D, PixelsOutsideThePictureAreIgnored) {
    Texture2D texture(2, 2);
    texture.SetPixel(1, 0, {10, 20, 30, 40});
    texture.SetPixel(2, 0, {99, 99, 99, 99});
    // Without a check of x this would hit index 1 * 2 - 1 = 1, the very pixel (1, 0) that is read
    // back next.
    texture.SetPixel(-1, 1, {99, 99, 99, 99});
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32{10, 20, 30, 40}));
    // Reading outside is allowed and gives transparent black.
    EXPECT_EQ(texture.GetPixel(0, 2), (Color32{0, 0, 0, 0}));
    // Row-major, top row first: (1, 0) is the second pixel.
    EXPECT_EQ(texture.RawData()[4], 10);
}

TEST(Texture2D, SetRawDataNeedsTheExactSize) {
    LogCapture log;
    Texture2D texture(2, 1, TextureFormat::Alpha8);
    // Two pixels of one byte need exactly 2 bytes, so 3 are refused, with the only error line of
    // this test.
    EXPECT_FALSE(texture.SetRawData({1, 2, 3}));
    EXPECT_TRUE(texture.SetRawData({7, 8}));
    // Alpha8 stores no colour, and its pixels read as white with the stored alpha.
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32{255, 255, 255, 8}));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

struct FormatCase {
    TextureFormat format;
    Color32 expected;  // what (10, 20, 30, 40) reads as after a trip through the format
    std::vector<uint8_t> bytes;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, ConversionKeepsTheChannelsTheFormatHolds) {
    Texture2D rgba(1, 1);
    rgba.SetPixel(0, 0, {10, 20, 30, 40});
    Texture2D converted = rgba.Converted(GetParam().format);
    EXPECT_EQ(converted.Format(), GetParam().format);
    EXPECT_EQ(converted.RawData(), GetParam().bytes);
    EXPECT_EQ(converted.GetPixel(0, 0), GetParam().expected);
    // Going back to RGBA32 does not restore what was dropped: after RGB24 the alpha stays 255, not
    // 40.
    EXPECT_EQ(converted.Converted(TextureFormat::RGBA32).GetPixel(0, 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTest,
    ::testing::Values(FormatCase{TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}},
                      FormatCase{TextureFormat::ARGB32, {10, 20, 30, 40}, {40, 10, 20, 30}},
                      FormatCase{TextureFormat::BGRA32, {10, 20, 30, 40}, {30, 20, 10, 40}},
                      FormatCase{TextureFormat::RGB24, {10, 20, 30, 255}, {10, 20, 30}},
                      FormatCase{TextureFormat::Alpha8, {255, 255, 255, 40}, {40}}));

// In rows that are not valid, the type and the sides are mere fillers, because the test returns
// before it compares them.
struct HeaderCase {
    const char* name;
    std::string bytes;
    bool valid;
    ImageFileType type;
    int width;
    int height;
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, ReadsTypeAndSizeOrRefuses) {
    auto header = ImageCodec::ReadHeader(GetParam().bytes);
    ASSERT_EQ(header.has_value(), GetParam().valid);
    if (!header) return;
    EXPECT_EQ(header->type, GetParam().type);
    EXPECT_EQ(header->width, GetParam().width);
    EXPECT_EQ(header->height, GetParam().height);
}

// The last argument turns the row names into test names, so they have to be unique and made of
// letters and digits only. Among the rows, 0x80000000 is one more than a signed 32-bit side can
// hold, and the JPEG segment that runs past the end claims 0x7FFF bytes when none follow.
INSTANTIATE_TEST_SUITE_P(
    Files, HeaderTest,
    ::testing::Values(
        HeaderCase{"Png", PngHeader(640, 480), true, ImageFileType::Png, 640, 480},
        HeaderCase{"PngHuge", PngHeader(100000, 3), true, ImageFileType::Png, 100000, 3},
        HeaderCase{"PngZeroWidth", PngHeader(0, 3), false, ImageFileType::Png, 0, 0},
        HeaderCase{"PngTruncated", PngHeader(640, 480).substr(0, 20), false, ImageFileType::Png, 0,
                   0},
        HeaderCase{"PngWidthOverSignedRange", PngHeader(0x80000000u, 1), false, ImageFileType::Png,
                   0, 0},
        HeaderCase{"Jpeg", JpegHeader(300, 200), true, ImageFileType::Jpeg, 300, 200},
        HeaderCase{"JpegTruncated", JpegHeader(300, 200).substr(0, 12), false, ImageFileType::Jpeg,
                   0, 0},
        HeaderCase{"JpegSegmentPastTheEnd", std::string("\xFF\xD8\xFF\xE0\x7F\xFF", 6), false,
                   ImageFileType::Jpeg, 0, 0},
        HeaderCase{"Text", "not a picture at all", false, ImageFileType::Png, 0, 0},
        HeaderCase{"Empty", "", false, ImageFileType::Png, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageCodecTest, LoadImageTakesTheDecodedSize) {
    Texture2D texture;
    // The header alone is enough here, since the fake codec never looks at the bytes.
    EXPECT_TRUE(texture.LoadImage(PngHeader(3, 2)));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(codec.decodes, 1);
}

TEST_F(ImageCodecTest, PicturesTooLargeOrUnknownNeverReachTheDecoder) {
    Texture2D texture(5, 5);
    EXPECT_FALSE(texture.LoadImage(PngHeader(Texture2D::MAX_SIDE + 1, 10)));
    // JpegHeader keeps only 16 bits of a side, so this line tests the limit only while MAX_SIDE +
    // 1 fits in 65535.
    EXPECT_FALSE(texture.LoadImage(JpegHeader(10, Texture2D::MAX_SIDE + 1)));
    EXPECT_FALSE(texture.LoadImage("GIF89a"));
    EXPECT_EQ(codec.decodes, 0);
    EXPECT_EQ(texture.Width(), 5);  // unchanged
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

TEST_F(ImageCodecTest, EncodersHandTheCodecRgbaAndTheQuality) {
    // Deliberately not RGBA32, so that the check of the recorded formats proves a conversion took
    // place.
    Texture2D texture(2, 2, TextureFormat::BGRA32);
    EXPECT_EQ(texture.EncodeToPNG(), "encoded");
    EXPECT_EQ(codec.lastType, ImageFileType::Png);
    EXPECT_EQ(texture.EncodeToJPG(), "encoded");
    EXPECT_EQ(codec.lastType, ImageFileType::Jpeg);
    EXPECT_EQ(codec.lastQuality, Texture2D::DEFAULT_JPEG_QUALITY);
    texture.EncodeToJPG(500);
    // A quality above the range is brought down to 100 and not refused.
    EXPECT_EQ(codec.lastQuality, 100);
    // One entry for each of the three encodes above, the PNG one included.
    EXPECT_EQ(codec.formats, std::vector<TextureFormat>(3, TextureFormat::RGBA32));
}

TEST_F(ImageCodecTest, WithoutACodecEverythingIsRefused) {
    testing_support::PlatformSwap none([](PlatformServices& p) { p.imageCodec = nullptr; });
    Texture2D texture;
    EXPECT_FALSE(texture.EncodeToPNG());
    EXPECT_FALSE(texture.EncodeToJPG());
    EXPECT_FALSE(texture.LoadImage(PngHeader(2, 2)));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace engine
