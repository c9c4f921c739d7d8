// The cache of rasterised labels. A backend turns a label's text into a picture (a texture of
// its own kind) through this cache, which calls the backend's rasteriser only when the picture
// would differ: another text, font size, pixel size, style, wrap width or line alignment. Colour
// and opacity are applied when drawing (the picture is white), so a fade or a colour change never
// rasterises again.
//
// Entries are keyed by the label (a Text component, held by handle); an entry is dropped once
// its label is destroyed. RasterCount() counts every call of a rasteriser, for the frame budget
// checks (a frame in which nothing changed rasterises nothing).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/ui/Ui.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// What a label's picture depends on. Lines are broken as layouts measure them, at the label's
// font size and rectangle width (so what is measured is what is drawn), and drawn at the pixel
// size. The text is a view into the label (valid for the frame); the cache keeps its own copy.
struct TextRasterKey {
    std::string_view text;
    int fontSize = 0;     // in the label's units: where lines break
    float wrapWidth = 0;  // in the label's units; 0: break lines only at line feeds
    int pixelSize = 0;    // the size the glyphs are drawn at
    FontStyle style = FontStyle::Normal;
    TextAlign align = TextAlign::Center;  // of the lines within the picture
};

// A rasterised label: the backend's picture and its size in pixels.
struct TextRaster {
    std::shared_ptr<void> picture;  // nullptr when the text could not be rasterised
    int width = 0;
    int height = 0;
};

class TextRasterCache {
public:
    using Rasteriser = std::function<TextRaster(const TextRasterKey&)>;

    // The picture of `label` for `key`, rasterised now only when the label has none for it.
    const TextRaster& Get(const Text& label, const TextRasterKey& key, const Rasteriser& rasterise);
    // Drops the entries of destroyed labels; call once a frame.
    void Prune();
    void Clear() { _entries.clear(); }

    uint64_t RasterCount() const { return _rasterCount; }
    size_t EntryCount() const { return _entries.size(); }

private:
    struct Entry {
        Handle<Text> label;
        std::string text;
        TextRasterKey key;  // its text views `text`
        TextRaster raster;
    };
    std::unordered_map<uint64_t, Entry> _entries;  // by the label's instance id
    uint64_t _rasterCount = 0;
};

}  // namespace engine
