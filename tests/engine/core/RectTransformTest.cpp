/*
 * Checks the layout of rectangles from screen to canvas to nested objects, and how canvas groups
 * affect buttons. The fixture makes a canvas on a 540 by 960 screen, half its reference size of
 * 1080 by 1920. Children are laid out in canvas units, while world positions are screen pixels, so
 * most expected world values contain the factor 0.5. Y grows upwards.
 */
#include "engine/core/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class RectTest : public EngineTest {
protected:
    RectTest() {
        engine.SetScreenSize({540, 960});
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    GameObject* canvasObject;
    Canvas* canvas;
};

TEST_F(RectTest, CanvasScalesReferenceResolutionToScreen) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectNear(canvasObject->Rect().Size(), {1080, 1920});
    Vec2 corners[4];
    canvasObject->Rect().GetWorldCorners(corners);
    // Corners run from bottom left through top left and top right to bottom right, so 0 and 2 are
    // opposite.
    ExpectNear(corners[0], {0, 0});
    ExpectNear(corners[2], {540, 960});
}

TEST_F(RectTest, AFittedCanvasKeepsItsReferenceShapeCentredInAnyScreen) {
    canvas->fit = CanvasFit::FitInside;
    struct Case {
        Vec2 screen;
        float scale;
        RectF covered;
    };
    // The smaller of the two ratios sets the scale. For 800 by 600 that is 600 / 1920 = 0.3125,
    // against 800 / 1080 = 0.74; the width is 1080 * 0.3125 = 337.5 and the left margin (800 -
    // 337.5) / 2 = 231.25.
    for (Case c : {Case{{540, 960}, 0.5f, {0, 0, 540, 960}},
                   Case{{800, 600}, 0.3125f, {231.25f, 0, 337.5f, 600}},
                   Case{{1920, 1080}, 0.5625f, {656.25f, 0, 607.5f, 1080}},
                   Case{{1080, 2400}, 1, {0, 240, 1080, 1920}}}) {
        engine.SetScreenSize(c.screen);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.screen.x;
        ExpectNear(canvasObject->Rect().Size(), {1080, 1920});
        EXPECT_EQ(canvas->ScreenRect(), c.covered) << c.screen.x;
        Vec2 corners[4];
        canvasObject->Rect().GetWorldCorners(corners);
        ExpectNear(corners[0], c.covered.Min());
        ExpectNear(corners[2], c.covered.Max());
    }
}

TEST_F(RectTest, AnchorsPivotAndPositions) {
    auto* panel = Make("Panel", canvasObject);
    auto& r = panel->Rect();
    r.SetAnchors({0, 1}, {0, 1});  // top left corner
    r.pivot = {0, 1};
    r.sizeDelta = {200, 100};
    r.anchoredPosition = {10, -20};
    // From the canvas pivot (its centre) to the top-left anchor, then the offset.
    EXPECT_FLOAT_EQ(r.LocalPosition().x, -540 + 10);
    EXPECT_FLOAT_EQ(r.LocalPosition().y, 960 - 20);
    Vec2 corners[4];
    r.GetWorldCorners(corners);
    // The anchor is at pixel (0, 960), and the offset (10, -20) is halved to (5, -10). The
    // opposite corner adds half the size, 100 right and 50 down.
    ExpectNear(corners[1], {5, 950});  // world = screen pixels at scale 0.5
    ExpectNear(corners[3], {105, 900});

    auto* fill = Make("Fill", panel);
    fill->Rect().Stretch();
    ExpectNear(fill->Rect().Size(), {200, 100});
    // Offsets are measured from the stretched anchors, so 10 units inwards on each side leave 200
    // - 20 by 100 - 20.
    fill->Rect().SetOffsetMin({10, 10});
    fill->Rect().SetOffsetMax({-10, -10});
    ExpectNear(fill->Rect().Size(), {180, 80});

    r.SetLocalPosition({0, 0, 0});
    // The reverse of the sum above: local (0, 0) is the canvas centre, and the anchor lies at
    // (-540, 960) from it, so the offset is (540, -960).
    ExpectNear(r.anchoredPosition, {540, -960});
}

TEST_F(RectTest, RotationScaleAndWorldRoundTrip) {
    auto* a = Make("A", canvasObject);
    a->Rect().SetRotationZ(90);
    a->Rect().localScale = {2, 2, 1};
    auto* b = Make("B", a);
    b->Rect().anchoredPosition = {10, 0};
    // B sits 10 units along A's rotated x axis, i.e. straight up, scaled by 2 and the canvas 0.5.
    ExpectNear(b->Rect().Position().XY(), {270, 480 + 10});
    Vec3 world{100, 200, 0};
    // Setting a world position has to undo the canvas scale and A's rotation and scale; reading it
    // back gives the same point only if both directions agree.
    b->Rect().SetPosition(world);
    ExpectNear(b->Rect().Position().XY(), world.XY());
}

TEST_F(RectTest, GroupsAndButtons) {
    auto* panel = Make("Panel", canvasObject);
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* inner = Make("Inner", panel);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    auto* button = Make("Button", inner)->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    group->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    // Alphas multiply down the tree: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(GroupStateAt(button->Owner()).alpha, 0.25f);
    EXPECT_TRUE(button->Click());
    // The outer group alone is enough to block the button, even though the inner group and the
    // button still allow it.
    group->interactable = false;
    EXPECT_FALSE(button->Click());
    // Cuts the inner group off from the outer one, so the block above it no longer counts.
    innerGroup->ignoreParentGroups = true;
    EXPECT_TRUE(button->Click());
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    // Only the two accepted clicks raised onClick; a refused Click returns false without calling
    // anyone.
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
