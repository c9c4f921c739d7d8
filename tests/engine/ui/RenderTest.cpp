#include "engine/ui/Render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/TextRaster.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

// Area of a fan polygon (shoelace) and whether a point lies in one of its triangles.
float Area(const std::vector<Vec2>& p) {
    // Sums the cross product of each edge, the last one closing back to the first point. The strip
    // (0,0), (0.3,0), (0.3,1), (0,1) gives 0 + 0.3 + 0.3 + 0 = 0.6, so an area of 0.3.
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sum is negative for points listed clockwise, and the fill direction may decide that
    // order, so the sign is dropped.
    return std::abs(twice) * 0.5f;
}

// Splits the polygon into triangles that share p[0], the way a fan is drawn, and tests q against
// each. Fewer than three points make no triangle, so nothing is inside.
bool InFan(const std::vector<Vec2>& p, Vec2 q) {
    auto side = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const float s1 = side(p[0], p[i], q), s2 = side(p[i], p[i + 1], q),
                    s3 = side(p[i + 1], p[0], q);
        // Equal signs on all three sides mean q is inside, whichever way the triangle winds. Zero
        // counts for both directions, so a point on an edge is inside; the table's outside points
        // must therefore keep clear of the edges.
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// One row of the fill table. Coordinates are in the unit square with y upwards, so area is also
// the filled fraction of the whole image.
struct FillCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    Vec2 inside;
    // Rows that fill the whole square use {2, 2}, since no point within the square is left
    // uncovered.
    Vec2 outside;
};

class FillPolygonTest : public ::testing::TestWithParam<FillCase> {};

// Area alone cannot tell which part is filled: 0.3 from the left and 0.3 from the right both
// measure 0.3. The two points settle the side and the direction. With a quarter filled from the
// top, clockwise covers (0.75, 0.75) and counter-clockwise covers (0.25, 0.75).
TEST_P(FillPolygonTest, CoversTheFilledPartOnly) {
    const FillCase& c = GetParam();
    auto polygon = FillPolygon(c.method, c.origin, c.amount, c.clockwise);
    ASSERT_GE(polygon.size(), 3u);
    EXPECT_NEAR(Area(polygon), c.area, 1e-4f);
    EXPECT_TRUE(InFan(polygon, c.inside));
    EXPECT_FALSE(InFan(polygon, c.outside));
    // Corners must stay within the unit square even when the amount is 1.7, which has to give the
    // same full area as 1.
    for (Vec2 p : polygon) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 1.0f);
    }
}

// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 360 0 bottom, 1 right,
// 2 top, 3 left; radial 180 0 bottom, 1 left, 2 top, 3 right; radial 90 0 bottom left,
// 1 top left, 2 top right, 3 bottom right.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillPolygonTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 FillMethod::Horizontal,
                 0,
                 0.3f,
                 true,
                 0.3f,
                 {0.1f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"HorizontalFromRight",
                 FillMethod::Horizontal,
                 1,
                 0.3f,
                 true,
                 0.3f,
                 {0.9f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"VerticalFromTop",
                 FillMethod::Vertical,
                 1,
                 0.3f,
                 true,
                 0.3f,
                 {0.5f, 0.9f},
                 {0.5f, 0.5f}},
        FillCase{"Radial360TopClockwise",
                 FillMethod::Radial360,
                 2,
                 0.25f,
                 true,
                 0.25f,
                 {0.75f, 0.75f},
                 {0.25f, 0.75f}},
        FillCase{"Radial360TopCounter",
                 FillMethod::Radial360,
                 2,
                 0.25f,
                 false,
                 0.25f,
                 {0.25f, 0.75f},
                 {0.75f, 0.75f}},
        FillCase{"Radial360BottomHalf",
                 FillMethod::Radial360,
                 0,
                 0.5f,
                 true,
                 0.5f,
                 {0.25f, 0.5f},
                 {0.75f, 0.5f}},
        FillCase{"Radial360RightEighth",
                 FillMethod::Radial360,
                 1,
                 0.125f,
                 true,
                 0.125f,
                 {0.9f, 0.4f},
                 {0.9f, 0.6f}},
        FillCase{
            "Radial360Full", FillMethod::Radial360, 3, 1.0f, true, 1.0f, {0.05f, 0.05f}, {2, 2}},
        FillCase{"Radial360OverFull",
                 FillMethod::Radial360,
                 0,
                 1.7f,
                 false,
                 1.0f,
                 {0.95f, 0.05f},
                 {2, 2}},
        FillCase{"Radial180BottomClockwise",
                 FillMethod::Radial180,
                 0,
                 0.5f,
                 true,
                 0.5f,
                 {0.25f, 0.5f},
                 {0.75f, 0.5f}},
        FillCase{"Radial180RightCounter",
                 FillMethod::Radial180,
                 3,
                 0.5f,
                 false,
                 0.5f,
                 {0.5f, 0.9f},
                 {0.5f, 0.1f}},
        FillCase{"Radial90BottomLeftClockwise",
                 FillMethod::Radial90,
                 0,
                 0.5f,
                 true,
                 0.5f,
                 {0.2f, 0.8f},
                 {0.8f, 0.2f}},
        FillCase{"Radial90TopRightCounter",
                 FillMethod::Radial90,
                 2,
                 0.5f,
                 false,
                 0.5f,
                 {0.2f, 0.8f},
                 {0.8f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillPolygon, NothingIsFilledAtZeroOrBelow) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for amount <= 0 would let it through.
    for (float amount : {0.0f, -0.5f, std::nanf("")})
        EXPECT_TRUE(FillPolygon(FillMethod::Radial360, 0, amount, true).empty());
}

// The three horizontal checks each take a different row and the three vertical ones a different
// column, so a split that mixed up the two axes would show.
TEST(TextAlignment, SplitsAnchorsIntoHorizontalAndVerticalParts) {
    EXPECT_EQ(HorizontalPart(TextAnchor::UpperLeft), TextAlign::Left);
    EXPECT_EQ(HorizontalPart(TextAnchor::MiddleCenter), TextAlign::Center);
    EXPECT_EQ(HorizontalPart(TextAnchor::LowerRight), TextAlign::Right);
    EXPECT_EQ(VerticalPart(TextAnchor::UpperRight), TextVerticalAlign::Top);
    EXPECT_EQ(VerticalPart(TextAnchor::MiddleLeft), TextVerticalAlign::Middle);
    EXPECT_EQ(VerticalPart(TextAnchor::LowerCenter), TextVerticalAlign::Bottom);
}

// Gives each test a fresh canvas on a half-scale screen. Lengths in canvas units come out halved
// in pixels, and the canvas centre lies at pixel (270, 480).
class DrawListTest : public EngineTest {
protected:
    DrawListTest() {
        engine.SetScreenSize({540, 960});  // canvas scale 0.5
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // Tests mark images by colour, as the draw list carries no object names. A parent of null
    // would make a root object outside the canvas.
    Image* AddImage(const std::string& name, GameObject* parent, Color color = Color::White()) {
        auto* image = Make(name, parent)->AddComponent<Image>();
        image->color = color;
        return image;
    }

    // Starts from an empty list each time, so it reflects the scene as it is at the call. Text
    // commands point at their label components, so the list must not be read through them once a
    // label is destroyed.
    DrawList Build() {
        DrawList list;
        BuildDrawList(engine.Scenes(), engine.ScreenSize(), list);
        return list;
    }

    // The first vertex colour of each shape command, which tells the shapes apart in tests.
    static std::vector<float> FirstReds(const DrawList& list) {
        // Indices count from the start of the shared vertex array, so indices[firstIndex] finds a
        // command's first vertex without adding a base.
        std::vector<float> reds;
        for (auto& c : list.commands)
            if (c.kind == DrawKind::Shape)
                reds.push_back(list.vertices[list.indices[c.firstIndex]].color.r);
        return reds;
    }

    GameObject* canvas = nullptr;
};

// Everything that must stay out has red 0.9, so one stray image shows up in the comparison. The
// rest proves that a parent draws before its child, and the child before the parent's next
// sibling: B, B1, then C.
TEST_F(DrawListTest, HierarchyOrderSkipsWhatIsNotShown) {
    AddImage("A", canvas, Color(0.1f, 0, 0));
    GameObject* parent = AddImage("B", canvas, Color(0.2f, 0, 0))->Owner();
    AddImage("B1", parent, Color(0.3f, 0, 0));
    AddImage("Inactive", canvas, Color(0.9f, 0, 0))->Owner()->SetActive(false);
    AddImage("Disabled", canvas, Color(0.9f, 0, 0))->SetEnabled(false);
    AddImage("Clear", canvas, Color(0.9f, 0, 0, 0));
    GameObject* hidden = Make("Hidden", canvas);
    // A group with alpha 0 hides its whole subtree, although the image below it is opaque itself.
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    AddImage("UnderHidden", hidden, Color(0.9f, 0, 0));
    AddImage("C", canvas, Color(0.4f, 0, 0));
    // Active and opaque, but with no canvas above it, so it must give no command.
    AddImage("NoCanvas", Make("PlainRoot"), Color(0.9f, 0, 0));

    EXPECT_EQ(FirstReds(Build()), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

// The digest tells a window whether a frame shows anything new: every change a pupil could see
// changes it, and a frame that shows the same as the last one keeps it.
TEST_F(DrawListTest, TheDigestChangesWithEverythingThatIsSeen) {
    Image* image = AddImage("Image", canvas, Color(0.5f, 0.5f, 0.5f));
    auto* label = Make("Label", canvas)->AddComponent<Text>();
    label->text = "12";
    const uint64_t still = DrawListDigest(Build());
    // Frames that change nothing must not alter the digest, so it cannot depend on time or a frame
    // count.
    Frames(3);
    EXPECT_EQ(DrawListDigest(Build()), still);

    // A visible change and the step that takes it back exactly. Each row starts from the state the
    // previous undo left, so an incomplete undo would spoil the rows after it.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // The label sets neither colour nor font size above, so undoing to red 1 and size 48 relies on
    // those being the defaults of a new Text.
    const Case cases[] = {
        {"colour", [&] { image->color.g = 0.6f; }, [&] { image->color.g = 0.5f; }},
        {"place", [&] { image->Owner()->Rect().anchoredPosition.x = 1; },
         [&] { image->Owner()->Rect().anchoredPosition.x = 0; }},
        {"sprite",
         [&] { image->sprite = std::make_shared<Sprite>(Sprite{"icons/coin.svg", {64, 64}}); },
         [&] { image->sprite = nullptr; }},
        {"text", [&] { label->text = "13"; }, [&] { label->text = "12"; }},
        {"text colour", [&] { label->color.r = 0; }, [&] { label->color.r = 1; }},
        {"font size", [&] { label->fontSize = 50; }, [&] { label->fontSize = 48; }},
        {"hidden", [&] { label->Owner()->SetActive(false); },
         [&] { label->Owner()->SetActive(true); }},
        {"screen", [&] { engine.SetScreenSize({600, 960}); },
         [&] { engine.SetScreenSize({540, 960}); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_NE(DrawListDigest(Build()), still) << c.what;
        c.undo();
        // Returning to the first value shows that the digest depends on content alone, not on how
        // many edits were made or on newly created objects.
        EXPECT_EQ(DrawListDigest(Build()), still) << c.what;
    }
}

// Orders −1, 0, 0 and 10 must draw from back to front. The two canvases left at the default order
// tie, and the one created first, with red 0.5, draws before the one with 0.6.
TEST_F(DrawListTest, RootCanvasesDrawBySortingOrderThenRootOrder) {
    AddImage("Middle", canvas, Color(0.5f, 0, 0));
    GameObject* front = Make("Front");
    front->AddComponent<Canvas>()->sortingOrder = 10;
    AddImage("FrontImage", front, Color(0.9f, 0, 0));
    GameObject* back = Make("Back");
    back->AddComponent<Canvas>()->sortingOrder = -1;
    AddImage("BackImage", back, Color(0.1f, 0, 0));
    GameObject* tie = Make("Tie");
    tie->AddComponent<Canvas>();
    AddImage("TieImage", tie, Color(0.6f, 0, 0));

    EXPECT_EQ(FirstReds(Build()), (std::vector<float>{0.1f, 0.5f, 0.6f, 0.9f}));
}

TEST_F(DrawListTest, OpacityMultipliesDownGroupsUnlessAGroupIgnoresItsParents) {
    GameObject* outer = Make("Outer", canvas);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Make("Inner", outer);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = AddImage("Image", inner, Color(1, 1, 1, 0.8f));
    image->tint = Color(1, 1, 1, 0.5f);
    GameObject* own = Make("Own", outer);
    auto* ownGroup = own->AddComponent<CanvasGroup>();
    ownGroup->alpha = 0.7f;
    ownGroup->ignoreParentGroups = true;
    AddImage("OwnImage", own);

    DrawList list = Build();
    // Later lines index both commands, so the test has to stop here if the count differs.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list.vertices[list.indices[list.commands[0].firstIndex]].color.a,
                    0.5f * 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(list.vertices[list.indices[list.commands[1].firstIndex]].color.a, 0.7f);
}

// Expects the draw list to hold final screen positions, with canvas scale, offset and rotation
// already applied, and y growing upwards.
TEST_F(DrawListTest, ShapesAreInScreenPixelsWithRotation) {
    GameObject* go = AddImage("Box", canvas)->Owner();
    go->Rect().anchoredPosition = {200, 100};
    go->Rect().sizeDelta = {100, 40};
    go->Rect().SetRotationZ(90);

    DrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    // Two triangles: an image without a sprite is a plain quad.
    ASSERT_EQ(list.commands[0].indexCount, 6u);
    // Centre (270 + 100, 480 + 50); turned a quarter, the 50 × 20 pixel box stands 20 × 50.
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    // Takes the bounding box of all vertices, so the test does not depend on the order in which
    // the corners are written.
    for (auto& v : list.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    EXPECT_NEAR(low.x, 360, 1e-3f);
    EXPECT_NEAR(high.x, 380, 1e-3f);
    EXPECT_NEAR(low.y, 505, 1e-3f);
    EXPECT_NEAR(high.y, 555, 1e-3f);
    // The picture's top (v = 0) follows the element's top, which now points left.
    for (auto& v : list.vertices) {
        if (v.uv.y == 0) {
            EXPECT_NEAR(v.position.x, 360, 1e-3f);
        }
    }
}

// A 200 × 100 sprite in a 100 × 100 rectangle shrinks to 100 × 50 units. With the pivot on the
// bottom edge it spans y 480 to 505 in pixels; centring it in the rectangle would start it at
// 492.5 instead.
TEST_F(DrawListTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    auto* image = AddImage("Wide", canvas);
    image->sprite = std::make_shared<Sprite>(Sprite{"icons/coin.svg", {200, 100}});
    image->preserveAspect = true;
    image->Rect().sizeDelta = {100, 100};
    image->Rect().pivot = {0.5f, 0};  // the fitted rectangle keeps its bottom on the pivot

    DrawList list = Build();
    float low = 1e9f, high = -1e9f;
    for (auto& v : list.vertices) {
        low = std::min(low, v.position.y);
        high = std::max(high, v.position.y);
    }
    EXPECT_NEAR(low, 480, 1e-3f);
    EXPECT_NEAR(high - low, 25, 1e-3f);  // 100 × 50 units at scale 0.5
    ASSERT_EQ(list.commands.size(), 1u);
    // The command shares the image's own sprite pointer, not an equal copy.
    EXPECT_EQ(list.commands[0].sprite, image->sprite);
}

// Letters are rasterised at the size they are shown: the canvas's scale times the element's own
// when that enlarges them, in quarter steps, so a pulse of a few per cent or a shrink makes no
// new raster while a grid drawn at twice its size gets sharp letters.
TEST_F(DrawListTest, TextRasterSizeFollowsTheSizeOnScreenInQuarterSteps) {
    auto* label = Make("Label", canvas)->AddComponent<Text>();
    label->text = "Skor";
    label->fontSize = 48;
    label->alignment = TextAnchor::UpperRight;
    label->Rect().sizeDelta = {300, 100};
    label->Owner()->Rect().localScale = {2, 2, 1};  // drawn at twice its size
    auto* unwrapped = Make("Unwrapped", canvas)->AddComponent<Text>();
    unwrapped->text = "Masa";
    unwrapped->wrap = false;
    Make("Empty", canvas)->AddComponent<Text>();

    DrawList list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, DrawKind::Text);
    EXPECT_EQ(c.label, label);
    EXPECT_EQ(c.rasterKey.text, "Skor");
    EXPECT_EQ(c.rasterKey.pixelSize, 48);  // 48 × canvas 0.5 × element 2
    EXPECT_EQ(c.rasterKey.fontSize, 48);
    EXPECT_EQ(c.rasterKey.wrapWidth, 300);
    EXPECT_EQ(c.rasterKey.align, TextAlign::Right);
    EXPECT_EQ(c.verticalAlign, TextVerticalAlign::Top);
    EXPECT_FLOAT_EQ(c.rasterScale, 1.0f);
    EXPECT_NEAR(c.toScreen.Apply({150, 0}).x, 270 + 150, 1e-3f);  // scale 0.5 × 2
    EXPECT_EQ(list.commands[1].rasterKey.wrapWidth, 0);

    struct ScaleCase {
        float scale;
        int pixelSize;
    };
    for (const ScaleCase sc : {ScaleCase{1.08f, 24}, ScaleCase{0.5f, 24}, ScaleCase{1.2f, 30}, ScaleCase{1.5f, 36}}) {
        label->Owner()->Rect().localScale = {sc.scale, sc.scale, 1};
        EXPECT_EQ(Build().commands[0].rasterKey.pixelSize, sc.pixelSize) << "element scale " << sc.scale;
    }
}

TEST_F(DrawListTest, RasterCacheRasterisesOnlyWhatChanged) {
    auto* label = Make("Label", canvas)->AddComponent<Text>();
    label->text = "1";
    auto* other = Make("Other", canvas)->AddComponent<Text>();
    other->text = "2";
    TextRasterCache cache;
    std::vector<std::string> rasterised;
    auto rasterise = [&](const TextRasterKey& key) {
        rasterised.emplace_back(key.text);
        return TextRaster{nullptr, 10, 10};
    };
    auto frame = [&] {
        DrawList list = Build();
        for (auto& c : list.commands) cache.Get(*c.label, c.rasterKey, rasterise);
        cache.Prune();
    };

    frame();
    frame();
    label->color = Color::Hex(0xFF0000);
    label->Owner()->Rect().localScale = {1.1f, 1.1f, 1};  // a pulse: the same raster
    label->Owner()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    frame();
    EXPECT_EQ(rasterised, (std::vector<std::string>{"1", "2"}));

    label->text = "10";
    frame();
    label->fontSize = 60;
    frame();
    other->fontStyle = FontStyle::Bold;
    frame();
    EXPECT_EQ(rasterised, (std::vector<std::string>{"1", "2", "10", "10", "2"}));
    EXPECT_EQ(cache.RasterCount(), 5u);

    GameObject::DestroyImmediate(other->Owner());
    frame();
    EXPECT_EQ(cache.EntryCount(), 1u);
}

}  // namespace
}  // namespace engine
