// The picture operations of the save helpers, with a stand-in codec: the frame layer has no
// platform codec of its own (the SDL one is tested with the SDL backend).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Files.h"
#include "frame/SaveHelper.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"

namespace morvik {
namespace {

using engine::Color32;
using engine::Files;
using engine::ImageFileType;
using engine::LogCapture;
using engine::LogLevel;
using engine::Texture2D;

// "Files" with a real PNG or JPEG header (so the size checks apply) followed by raw RGBA pixels.
class StandInCodec : public engine::ImageCodecBackend {
public:
    // Records the requested type and quality for the tests to read, then writes a header followed
    // by the pixels unchanged, so a round trip loses nothing even as JPEG.
    std::optional<std::string> Encode(const Texture2D& rgba, ImageFileType type,
                                      int quality) override {
        lastType = type;
        lastQuality = quality;
        std::string bytes;
        // Appends the low count bytes of v, highest first, as both formats store sizes big-endian.
        // With count 2, 3 becomes 00 03.
        auto big = [&bytes](uint32_t v, int count) {
            for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
                bytes += static_cast<char>((v >> shift) & 0xFF);
        };
        const auto w = static_cast<uint32_t>(rgba.Width()),
                   h = static_cast<uint32_t>(rgba.Height());
        if (type == ImageFileType::Png) {
            // The length is passed explicitly because the text contains zero bytes, which would
            // otherwise end it early. PNG puts width before height.
            bytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
            big(w, 4);
            big(h, 4);
        } else {
            // JPEG's frame header holds height before width, in two bytes each, the reverse of the
            // PNG branch.
            bytes = std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7);
            big(h, 2);
            big(w, 2);
            bytes += std::string("\x01\x01\x11\x00", 4);
        }
        bytes.append(rgba.RawData().begin(), rgba.RawData().end());
        return bytes;
    }
    // Takes the pixels from the end of the bytes, so it need not know which header precedes them
    // or how long that is.
    std::optional<Texture2D> Decode(std::string_view bytes) override {
        auto header = engine::ImageCodec::ReadHeader(bytes);
        Texture2D texture(header->width, header->height);
        const size_t size = texture.RawData().size();
        // Both sizes are unsigned, so without this check the subtraction below would wrap around
        // on a short file.
        if (bytes.size() < size) return std::nullopt;
        std::string_view pixels = bytes.substr(bytes.size() - size);
        if (!texture.SetRawData({pixels.begin(), pixels.end()})) return std::nullopt;
        return texture;
    }
    ImageFileType lastType = ImageFileType::Png;
    int lastQuality = 0;
};

class SaveHelperImageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AppFiles::SetPersistentDataPath(data.String()); }
    void TearDown() override { engine::AppFiles::SetPersistentDataPath(""); }
    static Texture2D Picture() {
        Texture2D texture(3, 2);
        texture.SetPixel(0, 0, {255, 0, 0, 255});
        texture.SetPixel(2, 1, {0, 0, 255, 128});
        return texture;
    }

    testing_support::TempDir data;
    StandInCodec codec;
    testing_support::PlatformSwap platform{
        [this](engine::PlatformServices& p) { p.imageCodec = &codec; }};
    LogCapture log;
};

TEST_F(SaveHelperImageTest, SaveTextureWritesAPngUnderTheAppFolderAndLoadsBack) {
    ASSERT_TRUE(SaveHelper::SaveTexture("shots/board.png", Picture()));
    const std::string path = engine::AppFiles::FilePath("shots/board.png");
    auto bytes = Files::Read(path);
    ASSERT_TRUE(bytes);
    // Byte 0 of a PNG is the non-text 0x89, so the letters begin at index 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    auto loaded = SaveHelper::LoadTexture("shots/board.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, Picture());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveHelperImageTest, SaveChoosesTheEncodingAndThePath) {
    // The first flag chooses PNG over JPEG, and the second puts the name under the app folder.
    ASSERT_TRUE(SaveHelper::Save(Picture(), "photo.jpg", false, true));
    EXPECT_EQ(codec.lastType, ImageFileType::Jpeg);
    EXPECT_EQ(codec.lastQuality, Texture2D::DEFAULT_JPEG_QUALITY);
    auto jpeg = Files::Read(engine::AppFiles::FilePath("photo.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->substr(0, 2), "\xFF\xD8");

    // Without the path correction the name is the path itself, folders made as needed.
    const std::string literal = data.String() + "/elsewhere/deep/pic.png";
    ASSERT_TRUE(SaveHelper::Save(Picture(), literal, true, false));
    EXPECT_TRUE(Files::IsFile(literal));
    EXPECT_EQ(codec.lastType, ImageFileType::Png);
    EXPECT_FALSE(Files::IsFile(engine::AppFiles::FilePath(literal)));
}

TEST_F(SaveHelperImageTest, MissingPicturesAreNoneWithoutALine) {
    EXPECT_FALSE(SaveHelper::LoadTexture("none.png"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveHelperImageTest, UndecodablePicturesAreNoneAndTheFileStays) {
    // The text lacks an image header. Unlike a damaged archive or JSON save, an undecodable
    // picture is reported but not moved aside.
    ASSERT_TRUE(SaveHelper::SaveText("not a picture", "broken.png"));
    EXPECT_FALSE(SaveHelper::LoadTexture("broken.png"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "broken.png"));
    EXPECT_TRUE(SaveHelper::IsExists("broken.png"));
}

TEST_F(SaveHelperImageTest, AnEncodingFailureKeepsThePreviousFile) {
    ASSERT_TRUE(SaveHelper::SaveTexture("keep.png", Picture()));
    const auto before = Files::Read(engine::AppFiles::FilePath("keep.png"));
    testing_support::PlatformSwap noCodec(
        [](engine::PlatformServices& p) { p.imageCodec = nullptr; });
    EXPECT_FALSE(SaveHelper::SaveTexture("keep.png", Texture2D(5, 5)));
    EXPECT_EQ(Files::Read(engine::AppFiles::FilePath("keep.png")), before);
    EXPECT_TRUE(log.Has(LogLevel::Error, "keep.png"));
}

}  // namespace
}  // namespace morvik
