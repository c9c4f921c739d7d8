#include "frame/ScrollExtensions.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace morvik {
namespace {

using engine::GameObject;
using engine::Vec2;
using testing_support::EngineTest;

class ScrollExtensionsTest : public EngineTest {
protected:
    ScrollExtensionsTest() {
        GameObject* view = Make("View");
        scroll = view->AddComponent<engine::ScrollRect>();
        content = Make("Content", view);
        content->Rect().sizeDelta = {1000, 10};
        scroll->content = engine::Handle<GameObject>(content);
        blueprint = Make("Cell");
        blueprint->Rect().sizeDelta = {200, 100};
    }
    engine::ScrollRect* scroll;
    GameObject* content;
    GameObject* blueprint;
};

TEST_F(ScrollExtensionsTest, AddedVerticalCellsFillRowsFromTheTop) {
    // Three 200-wide cells in 1000 leave gaps of 100; a row step is 100 + 20.
    auto copies = ScrollExtensions::AddedVerticalCells(*scroll, *blueprint, 7, 3, 50, 20);
    ASSERT_EQ(copies.size(), 7u);
    EXPECT_EQ(copies[0]->Parent(), content);
    struct Case {
        int index;
        Vec2 position;
    };
    // The first centre is at x = 100 + 200 / 2 = 200 and y = -(50 + 100 / 2) = -100. Columns are
    // 200 + 100 = 300 apart, so index 4, in row 1 and column 1, lands on (500, -220).
    const Case cases[] = {{0, {200, -100}}, {2, {800, -100}}, {4, {500, -220}}, {6, {200, -340}}};
    for (const auto& c : cases)
        EXPECT_EQ(copies[c.index]->Rect().anchoredPosition, c.position) << c.index;
    EXPECT_EQ(content->Rect().Size().y, 50 + 2 * 120);  // the third row is not full
    EXPECT_EQ(content->Rect().Size().x, 1000);

    // Zero columns would leave nothing to divide by; the result is an empty list and a logged
    // error.
    EXPECT_TRUE(ScrollExtensions::AddedVerticalCells(*scroll, *blueprint, 3, 0, 0, 0).empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "AddedVerticalCells"));
}

TEST_F(ScrollExtensionsTest, VerticalLayoutUsesWholeUnitBorders) {
    ScrollViewExtensions::VerticalLayout(*scroll, 3);  // no children: nothing changes
    EXPECT_EQ(content->Rect().Size().y, 10);
    content->Rect().sizeDelta = {1001, 10};  // borders (1001 − 600) ÷ 4 = 100.25 → 100
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Make("Item", content));
        items.back()->Rect().sizeDelta = {200, 100};
    }
    // This cell's centre belongs at (200, -350); with the pivot in its top-left corner the
    // position becomes x = 200 - 100 and y = -350 + 50.
    items[3]->Rect().pivot = {0, 1};
    ScrollViewExtensions::VerticalLayout(*scroll, 3);
    // The border of 100 also serves vertically: 100 + 100 / 2 = 150 down to the first centre, then
    // 200 for each row.
    EXPECT_EQ(items[0]->Rect().anchoredPosition, (Vec2{200, -150}));
    EXPECT_EQ(items[2]->Rect().anchoredPosition, (Vec2{800, -150}));
    EXPECT_EQ(items[3]->Rect().anchoredPosition, (Vec2{100, -300}));  // top-left pivot
    EXPECT_EQ(items[4]->Rect().anchoredPosition, (Vec2{500, -350}));
    // Five items in three columns take two rows, with a border above, between and below them.
    EXPECT_EQ(content->Rect().Size().y, 2 * 100 + 3 * 100);
}

}  // namespace
}  // namespace morvik
