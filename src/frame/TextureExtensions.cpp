/*
 * Returns pictures by value: Clone copies its argument and ignores both limits, while ChangeFormat
 * leaves the work to the picture's own Converted.
 */
#include "frame/TextureExtensions.h"

namespace morvik {

engine::Texture2D TextureExtensions::Clone(const engine::Texture2D& image, int /*maxWidth*/,
                                           int /*maxHeight*/) {
    return image;
}

engine::Texture2D TextureExtensions::ChangeFormat(const engine::Texture2D& image,
                                                  engine::TextureFormat format) {
    return image.Converted(format);
}

}  // namespace morvik
