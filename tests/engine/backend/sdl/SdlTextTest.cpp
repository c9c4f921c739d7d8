#include "engine/backend/sdl/SdlText.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/ui/TextMeasure.h"
#include "support/PlatformSwap.h"

namespace engine::sdl {
namespace {

class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start({.video = false}));
        ASSERT_FALSE(Fonts().RegularFile().empty()) << "no font in the assets";
    }
    SdlTextMeasurer measurer{Fonts()};
    testing_support::PlatformSwap platform{[](PlatformServices& p) { Fill(p); }};
};

TEST_F(SdlTextTest, TheGameFontIsAndika) {
    EXPECT_TRUE(Fonts().RegularFile().ends_with("Andika-Regular.ttf")) << Fonts().RegularFile();
    EXPECT_NE(Fonts().Get(48, FontStyle::Normal), nullptr);
    // Each style has its own font object, so bold text is not served with the normal one.
    EXPECT_NE(Fonts().Get(48, FontStyle::Bold), Fonts().Get(48, FontStyle::Normal));
}

TEST_F(SdlTextTest, FillGivesTheRealMeasurer) {
    EXPECT_EQ(dynamic_cast<SdlTextMeasurer*>(&TextMeasurer::Current()) != nullptr, true);
}

TEST_F(SdlTextTest, MeasuresWithTheFontsOwnMetrics) {
    const Vec2 narrow = measurer.Measure("iiii", 48, FontStyle::Normal, 0);
    const Vec2 wide = measurer.Measure("WWWW", 48, FontStyle::Normal, 0);
    EXPECT_GT(wide.x, narrow.x * 2);  // a fixed advance per character would make them equal
    EXPECT_EQ(narrow.y, wide.y);
    // Twice the size should give about twice the width; 1.8 leaves room for rounding.
    EXPECT_GT(measurer.Measure("WWWW", 96, FontStyle::Normal, 0).x, wide.x * 1.8f);
    // An empty text has no height either, not that of one line.
    EXPECT_EQ(measurer.Measure("", 48, FontStyle::Normal, 0), Vec2(0, 0));
}

TEST_F(SdlTextTest, WrappingAddsLinesOfTheFontsLineHeight) {
    const Vec2 one = measurer.Measure("satu dua tiga", 40, FontStyle::Normal, 0);
    // A wrap width of 0 means no wrapping. At 0.8 of the full width the three words no longer fit
    // on one line but do fit on two.
    const Vec2 wrapped = measurer.Measure("satu dua tiga", 40, FontStyle::Normal, one.x * 0.8f);
    EXPECT_FLOAT_EQ(wrapped.y, one.y * 2);
    EXPECT_LE(wrapped.x, one.x * 0.8f);
    EXPECT_FLOAT_EQ(measurer.Measure("a\nb\nc", 40, FontStyle::Normal, 0).y, one.y * 3);
}

TEST_F(SdlTextTest, RasterHasTheMeasuredSize) {
    struct Case {
        const char* text;
        float wrap;
        TextAlign align;
    };
    for (Case c :
         {Case{"Tahniah!", 0, TextAlign::Center}, Case{"satu dua tiga empat", 120, TextAlign::Left},
          Case{"a\nbb\nccc", 0, TextAlign::Right}}) {
        SCOPED_TRACE(c.text);
        // The two 40s are the layout size and the drawn size. With both equal, the surface has to
        // match the measurement to the pixel.
        SDL_Surface* surface =
            RasteriseText(Fonts(), {c.text, 40, c.wrap, 40, FontStyle::Normal, c.align});
        ASSERT_NE(surface, nullptr);
        const Vec2 measured = measurer.Measure(c.text, 40, FontStyle::Normal, c.wrap);
        EXPECT_EQ(surface->w, static_cast<int>(measured.x));
        EXPECT_EQ(surface->h, static_cast<int>(measured.y));
        SDL_FreeSurface(surface);
    }
    // With nothing to draw the result is null, so a caller has to check before using the surface.
    EXPECT_EQ(RasteriseText(Fonts(), {"", 40, 0, 40, FontStyle::Normal, TextAlign::Left}), nullptr);
}

TEST_F(SdlTextTest, LinesBreakAtTheLayoutSizeWhateverTheDrawnSize) {
    // Wrapped exactly at the width of its first two words, as the layout measured it.
    const char* text = "satu dua tiga empat lima";
    // The width leaves no slack, so wrapping again with the rounding of another font size could
    // push a word onto a different line.
    const float wrap = measurer.Measure("satu dua", 31, FontStyle::Normal, 0).x;
    const Vec2 measured = measurer.Measure(text, 31, FontStyle::Normal, wrap);
    const float lineHeight = measurer.Measure("x", 31, FontStyle::Normal, 0).y;
    // Adding 0.5 rounds to the nearest count, since a quotient such as 2.999 would otherwise
    // become 2.
    const int lines = static_cast<int>(measured.y / lineHeight + 0.5f);
    ASSERT_GE(lines, 3);
    for (int pixels : {31, 47, 62, 77}) {
        SCOPED_TRACE(pixels);
        SDL_Surface* surface =
            RasteriseText(Fonts(), {text, 31, wrap, pixels, FontStyle::Normal, TextAlign::Left});
        ASSERT_NE(surface, nullptr);
        // The number of lines comes from the layout at size 31, but their height from the drawn
        // font. At 62 pixels the lines are taller, not more or fewer.
        EXPECT_EQ(surface->h, lines * TTF_FontLineSkip(Fonts().Get(pixels, FontStyle::Normal)));
        SDL_FreeSurface(surface);
    }
}

TEST_F(SdlTextTest, RasterIsWhiteWithCoverageInAlpha) {
    SDL_Surface* surface =
        RasteriseText(Fonts(), {"M", 64, 0, 64, FontStyle::Bold, TextAlign::Left});
    ASSERT_NE(surface, nullptr);
    // SDL requires some surfaces to be locked before their pixels are read directly.
    SDL_LockSurface(surface);
    int covered = 0, notWhite = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // The pitch is the length of a row in bytes and may include padding, so it is divided
            // by 4 to step in 32-bit pixels instead of using the width.
            Uint32 pixel = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            if (a > 0) ++covered;
            // Fully transparent pixels are skipped because their colour is not seen.
            if (a > 0 && (r < 250 || g < 250 || b < 250)) ++notWhite;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    EXPECT_GT(covered, 100);
    EXPECT_EQ(notWhite, 0);  // dark fringes would show around coloured text
}

// Letters of the Arabic script (Jawi) come from the fallback face and read right to left; digits
// and Latin letters keep their own order, and a line that starts in Arabic is laid out from the
// right. Faces here: 0 Latin and neutral, 1 Arabic, -1 none.
TEST(SdlTextRunsTest, RunsAreLaidOutInReadingDirection) {
    auto faceOf = [](char32_t c) { return c >= 0x0600 && c <= 0x06FF ? 1 : (c >= 0x1F000 ? MISSING_FACE : 0); };
    auto drawn = [&](std::string_view line) {
        std::string out;
        for (const TextRun& run : VisualRuns(line, faceOf))
            out += "[" + std::string(run.text) + (run.rightToLeft ? "|rtl" : "") + "]";
        return out;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"Tambah 3", "[Tambah 3]"},
        // A Malay line with a Jawi word: the word is one right-to-left run in its place.
        {"Tujuh (\u062A\u062C\u0648\u0647)", "[Tujuh (][\u062A\u062C\u0648\u0647|rtl][)]"},
        // A Jawi line: words and the number between them from the right; "34" stays "34".
        {"\u0628\u0631\u0627 34 \u062A\u0645\u0628\u0647\u061F",
         "[\u062A\u0645\u0628\u0647\u061F|rtl][ |rtl][34][ |rtl][\u0628\u0631\u0627|rtl]"},
        {"\U0001F34E + 1", "[\U0001F34E][ + 1]"},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(drawn(line), expected) << line;
}

TEST_F(SdlTextTest, JawiIsDrawnWithTheArabicFaceAndAMissingCharacterAsABox) {
    const int arabic = Fonts().FaceFor(0x06A4, 48, FontStyle::Normal);  // PEH WITH THREE DOTS BELOW, a Jawi letter
    ASSERT_GT(arabic, 0) << "no fallback face has the Arabic script";
    EXPECT_EQ(Fonts().FaceFor('a', 48, FontStyle::Normal), 0);
    EXPECT_EQ(Fonts().FaceFor(0x1F34E, 48, FontStyle::Normal), MISSING_FACE);
    auto coverage = [](const char* text) {
        SDL_Surface* surface = RasteriseText(Fonts(), {text, 48, 0, 48, FontStyle::Normal, TextAlign::Left});
        if (!surface) return std::make_pair(0, 0);
        SDL_LockSurface(surface);
        int covered = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b, &a);
                covered += a > 128 ? 1 : 0;
            }
        SDL_UnlockSurface(surface);
        const int width = surface->w;
        SDL_FreeSurface(surface);
        return std::make_pair(covered, width);
    };
    EXPECT_GT(coverage("\u06A4\u0631\u062A\u0645\u0628\u0647\u0646").first, 200) << "Jawi draws ink";
    const auto [boxInk, boxWidth] = coverage("\U0001F34E");
    EXPECT_GT(boxInk, 40) << "an emoji no face has is a visible box";
    EXPECT_GT(boxWidth, 10);
    EXPECT_EQ(coverage("\U0001F34E\U0001F34E").second, 2 * boxWidth);
}

}  // namespace
}  // namespace engine::sdl
