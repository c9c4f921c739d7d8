#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <vector>

#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Resources.h"

namespace engine::sdl {

namespace {

// The bidirectional classes this renderer tells apart.
enum class Bidi { L, R, EN, N };

bool IsArabicLetter(char32_t c) {
    const bool arabic = (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
                        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
    const bool digit = (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
    const bool punctuation = c == 0x060C || c == 0x061B || c == 0x061F || (c >= 0x066A && c <= 0x066D);
    return arabic && !digit && !punctuation;
}

// Joiners and variation selectors draw nothing of their own.
bool DrawsNothing(char32_t c) { return (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F); }

Bidi ClassOf(char32_t c) {
    if (IsArabicLetter(c)) return Bidi::R;
    if ((c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Bidi::EN;
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Bidi::L : Bidi::N;
    const bool neutral = (c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 || (c >= 0x2000 && c <= 0x2BFF) ||
                         c == 0x060C || c == 0x061B || c == 0x061F || (c >= 0x066A && c <= 0x066D) ||
                         (c >= 0x3000 && c <= 0x303F) || c >= 0x1F000 || DrawsNothing(c);
    return neutral ? Bidi::N : Bidi::L;
}

struct Character {
    char32_t code;
    size_t begin, length;
};

std::vector<Character> Decode(std::string_view text) {
    std::vector<Character> out;
    for (size_t at = 0; at < text.size();) {
        size_t length = Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            out.push_back({0xFFFD, at, 1});
            ++at;
            continue;
        }
        const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + i])); };
        char32_t code = length == 1 ? byte(0)
                        : length == 2 ? ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F)
                        : length == 3 ? ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F)
                                      : ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                                            (byte(3) & 0x3F);
        out.push_back({code, at, length});
        at += length;
    }
    return out;
}

// A run's face at a size, opened for the run's direction.
TTF_Font* RunFont(FontLibrary& fonts, const TextRun& run, int pixelSize, FontStyle style) {
    return fonts.Face(run.face, pixelSize, style, run.rightToLeft);
}

// The advance of a character that no face has: a box a little narrower than a capital letter.
int MissingAdvance(int pixelSize) { return std::max(2, pixelSize * 3 / 5); }

int RunWidth(FontLibrary& fonts, const TextRun& run, int pixelSize, FontStyle style) {
    if (run.text.empty()) return 0;
    if (run.face == MISSING_FACE) {
        int count = 0;
        for (const Character& c : Decode(run.text)) count += DrawsNothing(c.code) ? 0 : 1;
        return count * MissingAdvance(pixelSize);
    }
    TTF_Font* font = RunFont(fonts, run, pixelSize, style);
    if (!font) return 0;
    std::string text(run.text);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

std::vector<TextRun> RunsAt(FontLibrary& fonts, std::string_view line, int pixelSize, FontStyle style) {
    return VisualRuns(line, [&](char32_t c) { return fonts.FaceFor(c, pixelSize, style); });
}

int LineWidth(FontLibrary& fonts, std::string_view line, int pixelSize, FontStyle style) {
    int width = 0;
    for (const TextRun& run : RunsAt(fonts, line, pixelSize, style)) width += RunWidth(fonts, run, pixelSize, style);
    return width;
}

// A line's advance at a size, for the shared line breaking.
auto WidthIn(FontLibrary& fonts, int pixelSize, FontStyle style) {
    return [&fonts, pixelSize, style](std::string_view line) {
        return static_cast<float>(LineWidth(fonts, line, pixelSize, style));
    };
}

// An empty box outlined in white: what a reader sees for a character no face has.
void DrawMissingBox(SDL_Surface* out, int x, int baseline, int pixelSize) {
    const int advance = MissingAdvance(pixelSize);
    const int height = std::max(3, pixelSize * 7 / 10);
    const int width = std::max(3, advance - std::max(1, pixelSize / 10));
    const int stroke = std::max(1, pixelSize / 14);
    const int left = x + (advance - width) / 2, top = baseline - height;
    const Uint32 white = SDL_MapRGBA(out->format, 255, 255, 255, 255);
    const SDL_Rect sides[] = {{left, top, width, stroke},
                              {left, top + height - stroke, width, stroke},
                              {left, top, stroke, height},
                              {left + width - stroke, top, stroke, height}};
    for (const SDL_Rect& side : sides) SDL_FillRect(out, &side, white);
}

}  // namespace

std::vector<TextRun> VisualRuns(std::string_view line, const std::function<int(char32_t)>& faceOf) {
    const std::vector<Character> chars = Decode(line);
    if (chars.empty()) return {};
    std::vector<Bidi> classes;
    for (const Character& c : chars) classes.push_back(ClassOf(c.code));
    int paragraph = 0;
    for (Bidi b : classes)
        if (b == Bidi::L || b == Bidi::R) {
            paragraph = b == Bidi::R ? 1 : 0;
            break;
        }
    // Digits read as the letters before them: after Latin letters they are Latin text, after
    // Arabic ones (or at the start of a right-to-left line) a number inside right-to-left text.
    Bidi strong = paragraph ? Bidi::R : Bidi::L;
    for (Bidi& b : classes) {
        if (b == Bidi::L || b == Bidi::R) strong = b;
        if (b == Bidi::EN && strong == Bidi::L) b = Bidi::L;
    }
    auto levelOf = [paragraph](Bidi b) {
        if (b == Bidi::R) return 1;
        if (b == Bidi::EN) return 2;
        return paragraph ? 2 : 0;  // L
    };
    auto sideOf = [](Bidi b) { return b == Bidi::L ? 0 : 1; };  // numbers count as right-to-left here
    std::vector<int> levels(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        if (classes[i] != Bidi::N) {
            levels[i] = levelOf(classes[i]);
            continue;
        }
        int before = paragraph, after = paragraph;
        for (size_t k = i; k-- > 0;)
            if (classes[k] != Bidi::N) {
                before = sideOf(classes[k]);
                break;
            }
        for (size_t k = i + 1; k < chars.size(); ++k)
            if (classes[k] != Bidi::N) {
                after = sideOf(classes[k]);
                break;
            }
        levels[i] = before == after ? (before ? 1 : (paragraph ? 2 : 0)) : paragraph;
    }
    std::vector<TextRun> runs;
    int previousFace = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        int face = DrawsNothing(chars[i].code) && i > 0 ? previousFace : faceOf(chars[i].code);
        int level = DrawsNothing(chars[i].code) && i > 0 ? levels[i - 1] : levels[i];
        if (DrawsNothing(chars[i].code) && i > 0) levels[i] = level;
        previousFace = face;
        if (!runs.empty() && runs.back().face == face && runs.back().level == level) {
            const char* begin = runs.back().text.data();
            runs.back().text = std::string_view(begin, line.data() + chars[i].begin + chars[i].length - begin);
            continue;
        }
        runs.push_back({line.substr(chars[i].begin, chars[i].length), face, level % 2 == 1, level});
    }
    // From the highest level down to the lowest odd one, every stretch at that level or higher
    // turns round.
    int highest = 0, lowestOdd = 3;
    for (const TextRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < runs.size() && runs[end].level >= level) ++end;
            std::reverse(runs.begin() + static_cast<ptrdiff_t>(i), runs.begin() + static_cast<ptrdiff_t>(end));
            i = end;
        }
    }
    return runs;
}

FontLibrary::FontLibrary(std::string fontsFolder) : _folder(std::move(fontsFolder)) {}

FontLibrary::~FontLibrary() {
    if (!TTF_WasInit()) return;  // fonts die with the library that made them
    for (auto& [key, font] : _open) TTF_CloseFont(font);
}

void FontLibrary::FindFiles() {
    if (_searched) return;
    _searched = true;
    const std::string folder = _folder.empty() ? Resources::AssetsPath() + "/fonts" : _folder;
    auto first = [&folder](std::initializer_list<const char*> names) -> std::string {
        for (const char* name : names)
            if (Files::IsFile(folder + "/" + name)) return folder + "/" + name;
        return {};
    };
    FaceFiles game;
    game.regular = first({"Andika-Regular.ttf", "DejaVuSans.ttf"});
    game.bold = game.regular.ends_with("Andika-Regular.ttf") ? first({"Andika-Bold.ttf"}) : first({"DejaVuSans-Bold.ttf"});
    _faces.push_back(game);
    if (std::string arabic = first({"Amiri-Regular.ttf"}); !arabic.empty())
        _faces.push_back({arabic, first({"Amiri-Bold.ttf"}), true});
    if (std::string symbols = first({"DejaVuSans.ttf"}); !symbols.empty() && symbols != game.regular)
        _faces.push_back({symbols, first({"DejaVuSans-Bold.ttf"}), false});
}

const std::string& FontLibrary::RegularFile() {
    FindFiles();
    return _faces.front().regular;
}

int FontLibrary::FaceCount() {
    FindFiles();
    return static_cast<int>(_faces.size());
}

TTF_Font* FontLibrary::Get(int pixelSize, FontStyle style) { return Face(0, pixelSize, style); }

TTF_Font* FontLibrary::Face(int face, int pixelSize, FontStyle style, bool rightToLeft) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    FindFiles();
    if (face < 0 || face >= static_cast<int>(_faces.size())) return nullptr;
    const FaceFiles& files = _faces[static_cast<size_t>(face)];
    rightToLeft = rightToLeft && files.shapesRightToLeft;
    auto key = std::make_tuple(face, pixelSize, style, rightToLeft);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    if (files.regular.empty() || !TTF_WasInit()) {
        if (face == 0 && !_reported)
            Log::ErrorFormat("Fonts: no font file in {0} (or SDL_ttf is not started)",
                             _folder.empty() ? Resources::AssetsPath() + "/fonts" : _folder);
        if (face == 0) _reported = true;
        return nullptr;
    }
    const bool boldFile = style == FontStyle::Bold && !files.bold.empty();
    TTF_Font* font = TTF_OpenFont(boldFile ? files.bold.c_str() : files.regular.c_str(), pixelSize);
    if (!font) {
        if (!_reported) Log::ErrorFormat("Fonts: cannot open {0}: {1}", files.regular, TTF_GetError());
        _reported = true;
        _open.emplace(key, nullptr);
        return nullptr;
    }
    if (style == FontStyle::Bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (files.shapesRightToLeft) {
        // Arabic letters join only when HarfBuzz shapes them as Arabic text; SDL2_ttf's builds
        // without HarfBuzz refuse both calls and draw the letters unjoined, left to right.
        static bool warned = false;
        const bool shaped = TTF_SetFontScriptName(font, "Arab") == 0 &&
                            TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
        if (!shaped && !warned)
            Log::Warning("Fonts: this SDL_ttf cannot shape text (no HarfBuzz); Arabic letters are drawn unjoined");
        warned = warned || !shaped;
    }
    _open.emplace(key, font);
    return font;
}

int FontLibrary::FaceFor(char32_t c, int pixelSize, FontStyle style) {
    if (c == '\t' || c == ' ') return 0;
    const int count = FaceCount();
    for (int face = 0; face < count; ++face) {
        TTF_Font* font = Face(face, pixelSize, style);
        if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return face;
    }
    return MISSING_FACE;
}

Vec2 SdlTextMeasurer::Measure(std::string_view text, int fontSize, FontStyle style,
                              float wrapWidth) {
    if (text.empty() || fontSize <= 0) return {0, 0};
    TTF_Font* font = _fonts.Get(fontSize, style);
    if (!font) return ApproximateTextMeasurer().Measure(text, fontSize, style, wrapWidth);
    // Sizes are in font-size units: the font is opened at fontSize pixels, so they are equal.
    const auto width = WidthIn(_fonts, fontSize, style);
    return MeasureLines(BreakLines(text, wrapWidth, width), static_cast<float>(TTF_FontLineSkip(font)), width);
}

SDL_Surface* RasteriseText(FontLibrary& fonts, const TextRasterKey& key) {
    if (key.text.empty()) return nullptr;
    TTF_Font* layout = fonts.Get(key.fontSize, key.style);
    TTF_Font* font = fonts.Get(key.pixelSize, key.style);
    if (!layout || !font) return nullptr;
    // Lines break where the measurer breaks them; glyph advances do not scale exactly with the
    // size, so breaking at the drawn size could wrap differently from the layout.
    const std::vector<std::string_view> lines =
        BreakLines(key.text, key.wrapWidth, WidthIn(fonts, key.fontSize, key.style));
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int ascent = TTF_FontAscent(font);
    int width = 1;
    for (auto line : lines) width = std::max(width, LineWidth(fonts, line, key.pixelSize, key.style));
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
        const std::vector<TextRun> runs = RunsAt(fonts, lines[i], key.pixelSize, key.style);
        int lineWidth = 0;
        for (const TextRun& run : runs) lineWidth += RunWidth(fonts, run, key.pixelSize, key.style);
        int x = 0;
        if (key.align == TextAlign::Center) x = (width - lineWidth) / 2;
        if (key.align == TextAlign::Right) x = width - lineWidth;
        const int top = static_cast<int>(i) * lineSkip;
        for (const TextRun& run : runs) {
            const int advance = RunWidth(fonts, run, key.pixelSize, key.style);
            if (run.face == MISSING_FACE) {
                for (int box = 0; box * MissingAdvance(key.pixelSize) < advance; ++box)
                    DrawMissingBox(out, x + box * MissingAdvance(key.pixelSize), top + ascent, key.pixelSize);
            } else if (TTF_Font* face = RunFont(fonts, run, key.pixelSize, key.style)) {
                std::string text(run.text);
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                    // Faces differ in their ascent: every run sits on the game font's baseline.
                    SDL_Rect at{x, top + ascent - TTF_FontAscent(face), glyphs->w, glyphs->h};
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(glyphs, nullptr, out, &at);
                    SDL_FreeSurface(glyphs);
                }
            }
            x += advance;
        }
    }
    return out;
}

}  // namespace engine::sdl
