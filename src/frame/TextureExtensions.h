// Copies of pictures: a plain duplicate, and the same pixels in another byte layout. Both give a
// new, independent picture; the original is never changed.
#pragma once

#include "engine/io/ImageCodec.h"

namespace morvik {

class TextureExtensions {
public:
    // The same size, format and pixels. The size limits are not applied: callers rely on getting
    // the picture as it is.
    static engine::Texture2D Clone(const engine::Texture2D& image, int maxWidth, int maxHeight);
    // The same size with the pixels copied into `format` (channels the format lacks are dropped;
    // missing ones read as opaque, or white for a picture of alpha alone).
    static engine::Texture2D ChangeFormat(const engine::Texture2D& image,
                                          engine::TextureFormat format);
};

}  // namespace morvik
