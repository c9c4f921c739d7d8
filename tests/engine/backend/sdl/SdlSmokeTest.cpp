// Renders a small scene offscreen with SDL's software renderer and checks its pixels: a label,
// an SVG sprite and a rotated radial fill, as the game's screens use them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/io/Files.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"

namespace engine::sdl {
namespace {

class SdlSmokeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.SetScreenSize({540, 960});  // half the reference resolution: canvas scale 0.5
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }

    GameObject* Element(const std::string& name, Vec2 position, Vec2 size) {
        GameObject* go = Make(name, canvas);
        go->Rect().anchoredPosition = position;
        go->Rect().sizeDelta = size;
        return go;
    }

    // Pixel at canvas units relative to the canvas centre (y up), in the captured frame.
    static Color32 At(const Texture2D& frame, Vec2 canvasUnits) {
        const int x = static_cast<int>(270 + canvasUnits.x * 0.5f);
        const int y = static_cast<int>(480 - canvasUnits.y * 0.5f);
        return frame.GetPixel(x, y);
    }

    static bool Near(Color32 a, Color32 b, int tolerance = 24) {
        auto close = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }

    GameObject* canvas = nullptr;
    testing_support::PlatformSwap platform{[](PlatformServices& p) { Fill(p); }};
};

TEST_F(SdlSmokeTest, DrawsLabelSvgSpriteAndRotatedRadialFill) {
    auto* label = Element("Title", {0, 600}, {900, 200})->AddComponent<Text>();
    label->text = "Ceria 123";
    label->fontSize = 120;
    label->color = Color::Hex(0xFFFFFF);

    auto* coin = Element("Coin", {-250, 0}, {300, 300})->AddComponent<Image>();
    coin->sprite = std::make_shared<Sprite>(Sprite{"icons/coin.svg", {128, 128}});

    // A quarter of a turn, clockwise from the top: the top-right quadrant. Turned a quarter
    // counter-clockwise it covers the top-left quadrant instead.
    GameObject* dial = Element("Dial", {250, -400}, {400, 400});
    dial->Rect().SetRotationZ(90);
    auto* fill = dial->AddComponent<Image>();
    fill->color = Color::Hex(0x00C000);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->fillAmount = 0.25f;
    fill->fillClockwise = true;

    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.Render(engine));
    auto frame = offscreen.Capture();
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->Width(), 540);
    ASSERT_EQ(frame->Height(), 960);

    // The label: bright glyph pixels inside its rectangle, none just outside it.
    int bright = 0;
    for (int y = 480 - 350; y < 480 - 250; ++y)
        for (int x = 270 - 225; x < 270 + 225; ++x)
            if (frame->GetPixel(x, y).r > 200) ++bright;
    EXPECT_GT(bright, 300);
    EXPECT_TRUE(Near(At(*frame, {0, 800}), {0, 0, 0, 255}));

    // The SVG: the coin's gold face at its centre, the dark rim near its edge, nothing outside.
    EXPECT_TRUE(Near(At(*frame, {-250 + 40, 0}), {0xF5, 0xB8, 0x00, 255}));
    EXPECT_TRUE(Near(At(*frame, {-250 + 130, 0}), {0xC9, 0x8A, 0x00, 255}));
    EXPECT_TRUE(Near(At(*frame, {-250 + 145, 145}), {0, 0, 0, 255}));

    // The rotated fill: the top-left quadrant is green, the other three are not.
    const Color32 green{0, 0xC0, 0, 255};
    const Color32 black{0, 0, 0, 255};
    EXPECT_TRUE(Near(At(*frame, {250 - 100, -400 + 100}), green));
    EXPECT_TRUE(Near(At(*frame, {250 + 100, -400 + 100}), black));
    EXPECT_TRUE(Near(At(*frame, {250 - 100, -400 - 100}), black));
    EXPECT_TRUE(Near(At(*frame, {250 + 100, -400 - 100}), black));

    // Nothing changed: the second frame rasterises no label.
    const uint64_t rasterised = offscreen.Renderer()->TextCache().RasterCount();
    EXPECT_EQ(rasterised, 1u);
    ASSERT_TRUE(offscreen.Render(engine));
    EXPECT_EQ(offscreen.Renderer()->TextCache().RasterCount(), rasterised);

    // A colour change is a tint at draw time, not a new picture; a new text is.
    label->color = Color::Hex(0xFF0000);
    ASSERT_TRUE(offscreen.Render(engine));
    EXPECT_EQ(offscreen.Renderer()->TextCache().RasterCount(), rasterised);
    label->text = "Ceria 124";
    ASSERT_TRUE(offscreen.Render(engine));
    EXPECT_EQ(offscreen.Renderer()->TextCache().RasterCount(), rasterised + 1);
}

// The software renderer fills two triangles as a box when some of their corners line up; this
// dial's first two triangles do, and the lower one went missing before shapes were sent apart.
TEST_F(SdlSmokeTest, AFittedCanvasDrawsNothingIntoItsMargins) {
    engine.SetScreenSize({800, 600});  // the canvas covers x 231.25 to 568.75
    canvas->GetComponent<Canvas>()->fit = CanvasFit::FitInside;
    auto* wide = Element("Wide", {0, 0}, {4000, 4000})->AddComponent<Image>();
    wide->color = Color::Hex(0xC00000);
    auto* label = Element("Label", {0, 0}, {4000, 400})->AddComponent<Text>();
    label->text = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
    label->fontSize = 200;
    label->wrap = false;
    label->color = Color::White();
    Frames(1);

    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.Render(engine, Color::Hex(0x0000C0)));
    auto frame = offscreen.Capture();
    ASSERT_TRUE(frame.has_value());
    const Color32 background{0, 0, 0xC0, 255};
    for (int y : {0, 300, 599}) {
        for (int x : {0, 230, 570, 799})
            EXPECT_EQ(frame->GetPixel(x, y), background) << x << "," << y;
        for (int x : {233, 400, 567}) EXPECT_NE(frame->GetPixel(x, y), background) << x << "," << y;
    }
}

TEST_F(SdlSmokeTest, RotatedRadialFillKeepsEveryTriangle) {
    GameObject* dial = Element("Dial", {0, 0}, {400, 400});
    dial->Rect().SetRotationZ(45);
    auto* fill = dial->AddComponent<Image>();
    fill->color = Color::Hex(0xFF0000);
    fill->type = ImageType::Filled;
    fill->fillOrigin = 2;
    fill->fillAmount = 0.6f;
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.Render(engine));
    auto frame = offscreen.Capture();
    ASSERT_TRUE(frame);
    const Color32 red{255, 0, 0, 255}, black{0, 0, 0, 255};
    // From the top clockwise to 216 degrees, then turned 45 degrees counter-clockwise.
    EXPECT_TRUE(Near(At(*frame, {40, -150}), red));  // the triangle that used to go missing
    EXPECT_TRUE(Near(At(*frame, {120, -20}), red));  // the other two triangles
    EXPECT_TRUE(Near(At(*frame, {60, 100}), red));
    EXPECT_TRUE(Near(At(*frame, {-30, 150}), red));
    EXPECT_TRUE(Near(At(*frame, {-120, -40}), black));  // past the end of the fill
}

TEST_F(SdlSmokeTest, ScreenshotsOfTheSameSceneAreIdenticalFiles) {
    auto* label = Element("Label", {0, 0}, {600, 200})->AddComponent<Text>();
    label->text = "Sama";
    testing_support::TempDir dir;
    OffscreenRenderer first;
    OffscreenRenderer second;
    ASSERT_TRUE(first.SavePng(engine, dir.String() + "/a.png"));
    ASSERT_TRUE(second.SavePng(engine, dir.String() + "/b.png"));
    auto a = Files::Read(dir.String() + "/a.png");
    auto b = Files::Read(dir.String() + "/b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    Texture2D decoded;
    ASSERT_TRUE(decoded.LoadImage(*a));
    EXPECT_EQ(decoded.Width(), 540);
    EXPECT_EQ(decoded.Height(), 960);
}

TEST_F(SdlSmokeTest, MissingSpriteIsOneErrorAndDrawsPlainColour) {
    auto* image = Element("Broken", {0, 0}, {200, 200})->AddComponent<Image>();
    image->sprite = std::make_shared<Sprite>(Sprite{"icons/missing.svg", {}});
    image->color = Color::Hex(0x0000FF);
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.Render(engine));
    ASSERT_TRUE(offscreen.Render(engine));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    auto frame = offscreen.Capture();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Near(At(*frame, {0, 0}), {0, 0, 255, 255}));
}

TEST_F(SdlSmokeTest, LargeTexturedPanelsFillTheirInside) {
    // A full-screen frame: the software renderer's triangle filler overflowed on triangles this
    // large and left cut corners and dark bands inside a stretched panel.
    engine.SetScreenSize({1080, 1920});
    auto* panel = Element("Panel", {0, 0}, {900, 1180})->AddComponent<Image>();
    panel->sprite = std::make_shared<Sprite>(Sprite{"ui/panel.svg", {768, 768}});
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.Render(engine));
    auto frame = offscreen.Capture();
    ASSERT_TRUE(frame.has_value());
    // Every point of the panel's inside, away from its rounded corners, is the panel's white.
    int wrong = 0;
    for (int y = 960 - 590 + 160; y <= 960 + 590 - 160; y += 20)
        for (int x = 540 - 450 + 160; x <= 540 + 450 - 160; x += 20)
            if (!Near(frame->GetPixel(x, y), {255, 255, 255, 255})) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(SdlSmokeTest, ATurnedLabelIsTheLabelTurnedNotMirrored) {
    auto render = [&](float degrees) {
        GameObject* go = Element("Label" + ToText(degrees), {0, 0}, {800, 300});
        go->Rect().SetRotationZ(degrees);
        auto* label = go->AddComponent<Text>();
        label->text = "Ceria 7";
        label->fontSize = 160;
        OffscreenRenderer offscreen;
        EXPECT_TRUE(offscreen.Render(engine));
        GameObject::DestroyImmediate(go);
        return *offscreen.Capture();
    };
    Texture2D upright = render(0);
    Texture2D turned = render(90);
    // A quarter turn counter-clockwise about the screen centre (270, 480) takes the upright
    // label's pixel at offset (dx, up) to (-up, dx); a mirrored label would not match.
    int bright = 0, match = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            if (upright.GetPixel(x, y).r < 200) continue;
            ++bright;
            const int dx = x - 270, up = 480 - y;
            const int tx = 270 - up, ty = 480 - dx;
            if (tx >= 0 && tx < 540 && ty >= 0 && ty < 960 && turned.GetPixel(tx, ty).r >= 120)
                ++match;
        }
    }
    ASSERT_GT(bright, 500);
    EXPECT_GT(match, bright * 8 / 10);
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// A red block twice as tall as its masked viewport: only the part inside the viewport is drawn.
TEST_F(SdlSmokeTest, MaskedContentIsDrawnOnlyInsideTheMask) {
    GameObject* viewport = Element("Viewport", {0, 0}, {400, 400});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = Make("Content", viewport);
    content->Rect().sizeDelta = {400, 1200};
    content->AddComponent<Image>()->color = Color::Hex(0xE00000);
    auto* label = Make("Label", content)->AddComponent<Text>();
    label->text = "WWWWWWWWWW";
    label->fontSize = 200;
    label->Owner()->Rect().sizeDelta = {1200, 1200};
    label->color = Color::Hex(0x00E000);

    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.Render(engine));
    auto frame = offscreen.Capture();
    ASSERT_TRUE(frame.has_value());
    const Color32 background = At(*frame, {0, 800});
    EXPECT_FALSE(Near(background, {224, 0, 0, 255}));
    EXPECT_TRUE(Near(At(*frame, {-150, 150}), {224, 0, 0, 255}) ||
                Near(At(*frame, {-150, 150}), {0, 224, 0, 255}));
    // Above, below and beside the viewport nothing of the content shows.
    for (Vec2 p : {Vec2{0, 300}, Vec2{0, -300}, Vec2{-300, 0}, Vec2{300, 0}, Vec2{0, 210}}) {
        SCOPED_TRACE(p.ToString());
        const Color32 c = At(*frame, p);
        EXPECT_FALSE(Near(c, {224, 0, 0, 255}));
        EXPECT_FALSE(Near(c, {0, 224, 0, 255}));
    }
}

}  // namespace
}  // namespace engine::sdl
