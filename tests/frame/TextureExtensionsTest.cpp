/*
 * Checks that copying a texture and changing its pixel format keep the picture and leave the
 * source alone. Both tests start from the same small picture with one marked pixel.
 */
#include "frame/TextureExtensions.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

// Position (1, 2) and four different channel values make swapped axes or mixed-up channels
// visible.
Texture2D Picture() {
    Texture2D texture(4, 3, TextureFormat::ARGB32);
    texture.SetPixel(1, 2, {10, 20, 30, 40});
    return texture;
}

TEST(TextureExtensions, CloneIsAnIndependentCopyAtFullSize) {
    Texture2D original = Picture();
    Texture2D clone = TextureExtensions::Clone(original, 2, 1);  // the limits are not applied
    EXPECT_EQ(clone, original);
    clone.SetPixel(1, 2, {0, 0, 0, 0});
    EXPECT_EQ(original.GetPixel(1, 2), (Color32{10, 20, 30, 40}));
}

TEST(TextureExtensions, ChangeFormatCopiesThePixelsIntoTheNewLayout) {
    Texture2D original = Picture();
    Texture2D rgb = TextureExtensions::ChangeFormat(original, TextureFormat::RGB24);
    EXPECT_EQ(rgb.Format(), TextureFormat::RGB24);
    EXPECT_EQ(rgb.Width(), 4);
    EXPECT_EQ(rgb.Height(), 3);
    // Three bytes a pixel with no row padding: 4 * 3 * 3 = 36.
    EXPECT_EQ(rgb.RawData().size(), 4u * 3u * 3u);
    // RGB24 has no room for the alpha of 40, so it reads back as opaque 255.
    EXPECT_EQ(rgb.GetPixel(1, 2), (Color32{10, 20, 30, 255}));
    Texture2D bgra = TextureExtensions::ChangeFormat(original, TextureFormat::BGRA32);
    EXPECT_EQ(bgra.GetPixel(1, 2), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(original.Format(), TextureFormat::ARGB32);
}

}  // namespace
}  // namespace morvik
