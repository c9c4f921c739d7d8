/*
 * Finds the game's font files, keeps a font open for each size and style asked for, and uses those
 * fonts to measure text and turn labels into pictures. Measure and RasteriseText both go through
 * FontLibrary::Get, which searches the folder on first need and caches what it opens. Both break
 * lines with the shared BreakLines, fed with widths from the font, so a label wraps in the picture
 * as it did in the layout. The library must outlive the measurer, which holds a reference to it.
 */
#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <vector>

#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine::sdl {

namespace {

// The copy is needed because SDL_ttf wants a zero-terminated string, which a view into a longer
// text is not. A failed measurement counts as width 0.
int LineWidth(TTF_Font* font, std::string_view line) {
    if (line.empty()) return 0;
    std::string text(line);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// A line's advance in the font, for the shared line breaking.
auto WidthIn(TTF_Font* font) {
    return [font](std::string_view line) { return static_cast<float>(LineWidth(font, line)); };
}

}  // namespace

FontLibrary::FontLibrary(std::string fontsFolder) : _folder(std::move(fontsFolder)) {}

FontLibrary::~FontLibrary() {
    if (!TTF_WasInit()) return;  // fonts die with the library that made them
    for (auto& [key, font] : _open) TTF_CloseFont(font);
}

void FontLibrary::FindFiles() {
    // The flag is set before looking, so a folder without fonts is searched once and not on every
    // Get.
    if (_searched) return;
    _searched = true;
    const std::string folder = _folder.empty() ? Resources::AssetsPath() + "/fonts" : _folder;
    auto first = [&folder](std::initializer_list<const char*> names) -> std::string {
        for (const char* name : names)
            if (Files::IsFile(folder + "/" + name)) return folder + "/" + name;
        return {};
    };
    _regular = first({"Andika-Regular.ttf", "DejaVuSans.ttf"});
    // Bold must come from the same family as the regular face. With Andika-Regular.ttf present but
    // no Andika-Bold.ttf, _bold stays empty even if DejaVuSans-Bold.ttf is there, and Get thickens
    // Andika instead.
    _bold = _regular.ends_with("Andika-Regular.ttf") ? first({"Andika-Bold.ttf"})
                                                     : first({"DejaVuSans-Bold.ttf"});
}

const std::string& FontLibrary::RegularFile() {
    FindFiles();
    return _regular;
}

// The size is clamped before the lookup, so requests for 600 and 512 share one entry. The library
// keeps ownership of the font and closes it in its destructor, so callers must not close it.
TTF_Font* FontLibrary::Get(int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    auto key = std::make_pair(pixelSize, style);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    FindFiles();
    if (_regular.empty() || !TTF_WasInit()) {
        if (!_reported)
            Log::ErrorFormat("Fonts: no font file in {0} (or SDL_ttf is not started)",
                             _folder.empty() ? Resources::AssetsPath() + "/fonts" : _folder);
        _reported = true;
        return nullptr;
    }
    const bool boldFile = style == FontStyle::Bold && !_bold.empty();
    TTF_Font* font = TTF_OpenFont(boldFile ? _bold.c_str() : _regular.c_str(), pixelSize);
    // A failed open is not cached: a later call tries again, but _reported, shared with the error
    // above, keeps it from logging again.
    if (!font) {
        if (!_reported) Log::ErrorFormat("Fonts: cannot open {0}: {1}", _regular, TTF_GetError());
        _reported = true;
        return nullptr;
    }
    // The style is set on the font object itself. That does not disturb regular text of the same
    // size, because the style is part of the key and each style has its own TTF_Font.
    if (style == FontStyle::Bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    _open.emplace(key, font);
    return font;
}

Vec2 SdlTextMeasurer::Measure(std::string_view text, int fontSize, FontStyle style,
                              float wrapWidth) {
    if (text.empty() || fontSize <= 0) return {0, 0};
    // Without a font the layout still gets sizes, from the approximate measurer.
    TTF_Font* font = _fonts.Get(fontSize, style);
    if (!font) return ApproximateTextMeasurer().Measure(text, fontSize, style, wrapWidth);
    // Sizes are in font-size units: the font is opened at fontSize pixels, so they are equal.
    return MeasureLines(BreakLines(text, wrapWidth, WidthIn(font)),
                        static_cast<float>(TTF_FontLineSkip(font)), WidthIn(font));
}

SDL_Surface* RasteriseText(FontLibrary& fonts, const TextRasterKey& key) {
    if (key.text.empty()) return nullptr;
    // Two sizes are in play: fontSize decides the breaks, pixelSize the drawing. With 20 and 40,
    // lines are chosen by their widths at 20, in the units of wrapWidth, and then drawn at 40.
    TTF_Font* layout = fonts.Get(key.fontSize, key.style);
    TTF_Font* font = fonts.Get(key.pixelSize, key.style);
    if (!layout || !font) return nullptr;
    // Lines break where the measurer breaks them; glyph advances do not scale exactly with the
    // size, so breaking at the drawn size could wrap differently from the layout.
    const std::vector<std::string_view> lines =
        BreakLines(key.text, key.wrapWidth, WidthIn(layout));
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    // Starting from 1 keeps the surface valid when every line measures 0.
    int width = 1;
    for (auto line : lines) width = std::max(width, LineWidth(font, line));
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    if (width > 8192 || height > 8192) {
        Log::WarningFormat("Text: a label of {0} x {1} pixels is too large to draw", width, height);
        return nullptr;
    }
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent white, so blending a glyph's edge in keeps the colour white.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::string line(lines[i]);
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        int x = 0;
        // In a picture 200 wide, a line of 150 starts at 25 when centred and at 50 when
        // right-aligned; otherwise it stays at 0.
        if (key.align == TextAlign::Center) x = (width - glyphs->w) / 2;
        if (key.align == TextAlign::Right) x = width - glyphs->w;
        SDL_Rect at{x, static_cast<int>(i) * lineSkip, glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, nullptr, out, &at);
        SDL_FreeSurface(glyphs);
    }
    return out;
}

}  // namespace engine::sdl
