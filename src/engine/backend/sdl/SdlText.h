// Text through SDL2_ttf: the game's font (Andika, a typeface made for beginning readers, with
// DejaVu Sans when it is missing) opened per pixel size and style, the measurer that layouts
// use, and the rasteriser that turns a label into a white picture with the same line breaks the
// measurer computed (BreakLines), so what is measured is what is drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/TextMeasure.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/Ui.h"

namespace engine::sdl {

class FontLibrary {
public:
    static constexpr int MAX_PIXEL_SIZE = 512;

    // Fonts are looked for in `fontsFolder` (default: the assets' fonts folder).
    explicit FontLibrary(std::string fontsFolder = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at a pixel size (clamped to 1..MAX_PIXEL_SIZE); nullptr (one error line per run)
    // when no font file can be opened.
    TTF_Font* Get(int pixelSize, FontStyle style);
    // The file the regular face came from; empty when none was found.
    const std::string& RegularFile();

private:
    void FindFiles();

    std::string _folder;
    bool _searched = false;
    bool _reported = false;
    std::string _regular;
    std::string _bold;  // empty: the regular face made bold by SDL_ttf
    std::map<std::pair<int, FontStyle>, TTF_Font*> _open;
};

class SdlTextMeasurer final : public TextMeasurer {
public:
    explicit SdlTextMeasurer(FontLibrary& fonts) : _fonts(fonts) {}
    Vec2 Measure(std::string_view text, int fontSize, FontStyle style, float wrapWidth) override;

private:
    FontLibrary& _fonts;
};

// The label's text as white pixels with coverage in alpha (ARGB8888), lines broken and aligned
// as the key says; nullptr for an empty text or when no font is available. The caller frees it.
SDL_Surface* RasteriseText(FontLibrary& fonts, const TextRasterKey& key);

}  // namespace engine::sdl
