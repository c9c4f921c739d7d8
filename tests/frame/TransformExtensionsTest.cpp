/*
 * Exercises the layout helpers on live UI objects: world rectangles, point tests, child removal,
 * scaling into a parent and wrapping a box round its children. Objects are built through the
 * fixture, changed through their rect, and read back after the helper has run. Only the deferred
 * child removal needs a frame to pass; the other results are read straight after the call.
 */
#include "frame/TransformExtensions.h"

#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

using engine::GameObject;
using engine::Vec2;
using testing_support::EngineTest;

class TransformExtensionsTest : public EngineTest {};

TEST_F(TransformExtensionsTest, ElementRectAndWorldRect) {
    GameObject* panel = Make("Panel");
    panel->Rect().sizeDelta = {200, 100};
    panel->Rect().pivot = {0, 0};
    // With the pivot at the lower left corner the position is that corner itself, so the rectangle
    // starts at (30, 40). Its width is 200 * 2 = 400 because the scale counts.
    panel->Rect().SetPosition({30, 40, 0});
    panel->Rect().localScale = {2, 1, 1};
    auto* image = panel->AddComponent<engine::Image>();
    EXPECT_EQ(ComponentExtensions::ElementRect(image), &panel->Rect());
    EXPECT_EQ(ComponentExtensions::ElementRect(nullptr), nullptr);
    EXPECT_EQ(TransformExtensions::GetWorldRect(panel->Rect()), (engine::RectF{30, 40, 400, 100}));
}

TEST_F(TransformExtensionsTest, PositionInRtIncludesTheLowerLeftEdgesOnly) {
    GameObject* e = Make("E");
    e->Rect().sizeDelta = {100, 40};
    e->Rect().pivot = {0.25f, 0.5f};  // the rectangle spans x −25..75, y −20..20
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The lower and left edges belong to the rectangle and the upper and right ones do not, so x =
    // 75 and y = 20 are outside.
    const Case cases[] = {{{-25, -20}, true}, {{74.9f, 19.9f}, true}, {{75, 0}, false},
                          {{0, 20}, false},   {{-25.1f, 0}, false},   {{0, 0}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TransformExtensions::PositionInRt(e->Rect(), c.p), c.inside) << c.p.ToString();
}

TEST_F(TransformExtensionsTest, RemovingChildrenLaterOrAtOnce) {
    GameObject* list = Make("List");
    for (int i = 0; i < 3; ++i) Make("Item", list);
    TransformExtensions::RemoveChildren(*list);
    EXPECT_EQ(list->ChildCount(), 3u);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(list->ChildCount(), 0u);
    for (int i = 0; i < 3; ++i) Make("Item", list);
    TransformExtensions::RemoveChildrenForEditor(*list);
    // No frame runs between the call and this count, so the children must be gone at once.
    EXPECT_EQ(list->ChildCount(), 0u);
}

TEST_F(TransformExtensionsTest, ResizeScalesUniformlyWithinLimits) {
    struct Case {
        const char* what;
        Vec2 room;
        Vec2 set;
        float min, max;
        float scale;
    };
    // The expected scale is the smaller of room / set over the two axes, held between min and max:
    // {200, 100} over {100, 100} gives 2 and 1, so 1. An axis of size zero is left out, and with
    // both at zero the upper limit remains.
    const Case cases[] = {
        {"twice as wide, as high", {200, 100}, {100, 100}, 0, 1, 1},
        {"narrow room", {50, 300}, {100, 100}, 0, 1, 0.5f},
        {"never enlarged beyond the set size", {1000, 1000}, {100, 100}, 0, 1, 1},
        {"may grow up to the upper limit", {1000, 1000}, {100, 100}, 0, 3, 3},
        {"held at the lower limit", {50, 50}, {100, 100}, 0.8f, 1, 0.8f},
        {"a zero width sets no limit", {200, 50}, {0, 100}, 0, 1, 0.5f},
        {"no size at all", {200, 50}, {0, 0}, 0, 2, 2},
    };
    for (const auto& c : cases) {
        GameObject* parent = Make("Parent");
        parent->Rect().sizeDelta = c.room;
        GameObject* current = Make("Current", parent);
        current->Rect().sizeDelta = c.set;
        RectResizeExtension::ResizeInParent(current->Rect(), c.min, c.max);
        EXPECT_EQ(current->Rect().localScale, (engine::Vec3{c.scale, c.scale, c.scale})) << c.what;
        // Put back to 1 so that the second helper cannot pass on the scale the first one left.
        current->Rect().localScale = {1, 1, 1};
        RectResizeExtension::ResizeRTinRT(current->Rect(), *parent, c.min, c.max);
        EXPECT_EQ(current->Rect().localScale.x, c.scale) << c.what;
        // Removed at once, so that no parent of an earlier case remains while the next one is
        // built.
        GameObject::DestroyImmediate(parent);
    }
    GameObject* orphan = Make("Orphan");
    // Without a parent there is no room to measure, and the scale must stay as it was.
    RectResizeExtension::ResizeInParent(orphan->Rect(), 0, 1);
    EXPECT_EQ(orphan->Rect().localScale, (engine::Vec3{1, 1, 1}));
}

TEST_F(TransformExtensionsTest, ResizeForContentWrapsTheChildren) {
    GameObject* box = Make("Box");
    // A box without children shrinks to zero size.
    RectResizeExtension::ResizeForContent(box->Rect());
    EXPECT_EQ(box->Rect().Size(), (Vec2{0, 0}));
    GameObject* a = Make("A", box);
    a->Rect().sizeDelta = {20, 20};
    a->Rect().anchoredPosition = {10, 20};
    GameObject* b = Make("B", box);
    b->Rect().sizeDelta = {40, 60};
    b->Rect().anchoredPosition = {100, 50};
    // Box: left 0 (A), bottom 10 (A), right 120 (B), top 80 (B).
    RectResizeExtension::ResizeForContent(box->Rect());
    // The size is 120 - 0 by 80 - 10. The children then move by the lower left corner of their
    // bounds, here (0, 10), so A goes from y 20 to 10 and B from 50 to 40, keeping their distance.
    EXPECT_EQ(box->Rect().Size(), (Vec2{120, 70}));
    EXPECT_EQ(a->Rect().anchoredPosition, (Vec2{10, 10}));
    EXPECT_EQ(b->Rect().anchoredPosition, (Vec2{100, 40}));
}

}  // namespace
}  // namespace morvik
