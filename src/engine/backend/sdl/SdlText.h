// Text through SDL2_ttf: the game's font (Andika, a typeface made for beginning readers, with
// DejaVu Sans when it is missing) opened per pixel size and style, the measurer that layouts
// use, and the rasteriser that turns a label into a white picture with the same line breaks the
// measurer computed (BreakLines), so what is measured is what is drawn.
//
// A character the game's font lacks is drawn with the first fallback face that has it: Amiri for
// the Arabic script (Jawi, in Malaysian school material), then DejaVu Sans for symbols. A line
// is cut into runs of one face and one direction: Arabic-script letters run right to left and are
// shaped by SDL2_ttf's HarfBuzz build (joined letter forms), digits and Latin letters left to
// right, and spaces and punctuation take the direction of the letters around them; a line that
// starts with Arabic letters reads from the right, so its runs are laid out from the right edge
// (the paragraph rule of the Unicode bidirectional algorithm, without explicit embeddings). A
// character that no face has (an emoji, say) is drawn as a visible empty box of its own width,
// never as nothing, so a reader sees that something is there.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/ui/TextMeasure.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/Ui.h"

namespace engine::sdl {

// One piece of a line, drawn with one face in one direction.
struct TextRun {
    std::string_view text;  // in logical (reading) order
    int face = 0;           // index into the faces; MISSING_FACE: no face has these characters
    bool rightToLeft = false;
    int level = 0;          // bidirectional level: even reads left to right, odd right to left
};
inline constexpr int MISSING_FACE = -1;

// The runs of `line` in the order they are drawn from left to right. `faceOf` says which face
// draws a character (MISSING_FACE when none); characters that draw nothing (joiners, variation
// selectors) join the run before them.
std::vector<TextRun> VisualRuns(std::string_view line, const std::function<int(char32_t)>& faceOf);

class FontLibrary {
public:
    static constexpr int MAX_PIXEL_SIZE = 512;

    // Fonts are looked for in `fontsFolder` (default: the assets' fonts folder).
    explicit FontLibrary(std::string fontsFolder = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The game's font at a pixel size (clamped to 1..MAX_PIXEL_SIZE); nullptr (one error line per
    // run) when no font file can be opened.
    TTF_Font* Get(int pixelSize, FontStyle style);
    // Face `face` (0: the game's font, then the fallbacks) set for a direction; nullptr when that
    // face has no file.
    TTF_Font* Face(int face, int pixelSize, FontStyle style, bool rightToLeft = false);
    int FaceCount();
    // The face that draws `c`: the first that has a glyph for it, or MISSING_FACE.
    int FaceFor(char32_t c, int pixelSize, FontStyle style);
    // The file the regular face came from; empty when none was found.
    const std::string& RegularFile();

private:
    void FindFiles();

    struct FaceFiles {
        std::string regular;
        std::string bold;  // empty: the regular face made bold by SDL_ttf
        bool shapesRightToLeft = false;
    };
    std::string _folder;
    bool _searched = false;
    bool _reported = false;
    std::vector<FaceFiles> _faces;
    std::map<std::tuple<int, int, FontStyle, bool>, TTF_Font*> _open;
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
