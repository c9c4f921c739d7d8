#include "engine/backend/sdl/SdlImageCodec.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Log.h"
#include "support/PlatformSwap.h"

namespace engine::sdl {
namespace {

class SdlImageCodecTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start({.video = false})); }

    // A picture with every pixel different, alpha included.
    static Texture2D Gradient(int width, int height) {
        Texture2D texture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture.SetPixel(
                    x, y,
                    {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                     static_cast<uint8_t>((x + y) % 256), static_cast<uint8_t>(255 - x)});
        return texture;
    }
    LogCapture log;
    testing_support::PlatformSwap platform{[](PlatformServices& p) { Fill(p); }};
};

TEST_F(SdlImageCodecTest, PngKeepsEveryPixelExactly) {
    Texture2D original = Gradient(37, 21);  // odd sizes catch row-pitch mistakes
    auto bytes = original.EncodeToPNG();
    ASSERT_TRUE(bytes);
    // A PNG file starts with the byte 0x89, so the letters begin at index 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    Texture2D decoded;
    ASSERT_TRUE(decoded.LoadImage(*bytes));
    EXPECT_EQ(decoded, original);
}

TEST_F(SdlImageCodecTest, PngOfAnotherFormatDecodesToTheSamePixels) {
    Texture2D original = Gradient(8, 8);
    Texture2D decoded;
    // The channels are reordered before encoding. Writing them out as if they were still RGBA
    // would swap red and blue in the decoded picture.
    ASSERT_TRUE(decoded.LoadImage(*original.Converted(TextureFormat::BGRA32).EncodeToPNG()));
    EXPECT_EQ(decoded, original);
}

TEST_F(SdlImageCodecTest, JpegIsCloseAndOpaque) {
    Texture2D original(32, 16, TextureFormat::RGB24);
    // Red and green are constant and blue climbs by 8 a column, from 0 to 248, so the lossy
    // compression stays close to the original.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            original.SetPixel(x, y, {200, 100, static_cast<uint8_t>(x * 8), 255});
    auto bytes = original.EncodeToJPG(95);
    ASSERT_TRUE(bytes);
    // JPEG data starts with FF D8. The casts matter where char is signed: 0xFF would otherwise
    // compare as -1.
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[1]), 0xD8);
    Texture2D decoded;
    ASSERT_TRUE(decoded.LoadImage(*bytes));
    ASSERT_EQ(decoded.Width(), 32);
    ASSERT_EQ(decoded.Height(), 16);
    for (auto [x, y] : {std::pair{0, 0}, {16, 8}, {31, 15}}) {
        Color32 a = original.GetPixel(x, y), b = decoded.GetPixel(x, y);
        EXPECT_NEAR(a.r, b.r, 12);
        EXPECT_NEAR(a.g, b.g, 12);
        EXPECT_NEAR(a.b, b.b, 12);
        EXPECT_EQ(b.a, 255);
    }
    // A lower quality is a smaller file.
    EXPECT_LT(original.EncodeToJPG(20)->size(), bytes->size());
}

TEST_F(SdlImageCodecTest, DamagedFilesAreRefusedAndTheTextureKept) {
    Texture2D original = Gradient(16, 16);
    std::string bytes = *original.EncodeToPNG();
    // The first 40 bytes cover the PNG signature and header chunk, 8 + 25 = 33 bytes, so the
    // picture's size is still readable and the damage begins after it.
    std::string damaged = bytes.substr(0, 40) + std::string(bytes.size() - 40, '\x55');
    // Width and height differ from each other and from the 16 × 16 picture, so a load that fails
    // halfway but resizes the texture is noticed.
    Texture2D texture(2, 3);
    EXPECT_FALSE(texture.LoadImage(damaged));
    EXPECT_FALSE(texture.LoadImage(bytes.substr(0, bytes.size() / 2)));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "could not be decoded"));
}

}  // namespace
}  // namespace engine::sdl
