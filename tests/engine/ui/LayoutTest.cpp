/*
 * Checks where layout groups put their children and how large they make them, by building small
 * hierarchies, running the layout and comparing top-left corners and sizes with figures worked out
 * by hand. The table tests and the nested test force the rebuild at once; the tests about changing
 * inputs run frames instead, to see that the layout notices a change by itself. The helpers depend
 * on each other: a corner can be read as an offset because the container's own corner is at the
 * world origin.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/ui/TextMeasure.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

class LayoutTest : public EngineTest {
protected:
    // A container with its top-left corner at the world origin, so that a child's offset from
    // the container's corner reads straight off its world corners (y turned downwards).
    GameObject* Container(Vec2 size) {
        GameObject* go = Make("Container");
        // With the pivot at the top left, changing the size moves only the right and bottom edges,
        // and the corner stays at the origin.
        go->Rect().pivot = {0, 1};
        go->Rect().sizeDelta = size;
        return go;
    }
    // Creates one child per size, in order, so that the index in the returned list is also the
    // child's place among its siblings, which is the order the groups lay out in.
    std::vector<GameObject*> Children(GameObject* parent, const std::vector<Vec2>& sizes) {
        std::vector<GameObject*> out;
        for (size_t i = 0; i < sizes.size(); ++i) {
            GameObject* child = Make("Child" + ToText(static_cast<int>(i)), parent);
            child->Rect().sizeDelta = sizes[i];
            out.push_back(child);
        }
        return out;
    }
    static Vec2 TopLeft(GameObject* child) {
        Vec2 corners[4];
        child->Rect().GetWorldCorners(corners);
        // Corner 1 is the upper left one. World y points up, so it is negated: a child 55 below
        // the container's top reads as 55.
        return {corners[1].x, -corners[1].y};
    }
    static void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
        // Positions pass through several float steps, so a thousandth of a unit is allowed.
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }
};

TEST_F(LayoutTest, GridPlacesCellsByConstraintCornerAxisAndAlignment) {
    using G = GridLayoutGroup;
    // With three columns and rows first, child 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, so at
    // (110, 55). With two rows and columns first, child 3 is in column 3 / 2 = 1 and row 3 % 2 =
    // 1, the same place.
    struct Case {
        const char* what;
        G::Constraint constraint;
        int constraintCount;
        // The corner mirrors the cell within the grid. Seven children in three columns make three
        // rows, so from the lower right child 0 takes column 2, row 2, at (220, 110), and child 6
        // takes column 2, row 0.
        G::Corner corner;
        G::Axis axis;
        // Alignment moves the whole grid within the free space. Two by two cells use 210 × 105, so
        // at the lower right the first cell starts at (400 - 210, 300 - 105) = (190, 195).
        TextAnchor alignment;
        // The first figure is the left edge and the third the top: with {20, 0, 30, 0}, child 3
        // starts the second row at (20, 30 + 55).
        RectOffset padding;
        int children;
        int child;
        Vec2 topLeft;
    };
    // Cells 100 × 50 with gaps 10 × 5 in a 400 × 300 container: a step is 110 across, 55 down.
    const Case cases[] = {
        {"rows first",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         7,
         4,
         {110, 55}},
        {"last row",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         7,
         6,
         {0, 110}},
        {"from the lower right",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         7,
         0,
         {220, 110}},
        {"lower right, last",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         7,
         6,
         {220, 0}},
        {"flexible fits three",
         G::Constraint::Flexible,
         0,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         7,
         3,
         {0, 55}},
        {"columns first",
         G::Constraint::FixedRowCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         TextAnchor::UpperLeft,
         {},
         5,
         3,
         {110, 55}},
        {"columns first, last",
         G::Constraint::FixedRowCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         TextAnchor::UpperLeft,
         {},
         5,
         4,
         {220, 0}},
        // Two cells use 210 × 50 of 400 × 300: centred they start at (95, 125).
        {"centred short row",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::MiddleCenter,
         {},
         2,
         1,
         {205, 125}},
        {"padding",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {20, 0, 30, 0},
         4,
         3,
         {20, 85}},
        {"lower right alignment",
         G::Constraint::FixedColumnCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::LowerRight,
         {},
         4,
         0,
         {190, 195}},
    };
    for (const auto& c : cases) {
        // Each case builds its own container and destroys it at the end, so no grid setting
        // carries over to the next.
        GameObject* container = Container({400, 300});
        auto* grid = container->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->constraint = c.constraint;
        grid->constraintCount = c.constraintCount;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->childAlignment = c.alignment;
        grid->padding = c.padding;
        // The children start at 30 × 30, unlike the cells, so the size check below proves that the
        // grid resizes them.
        auto children = Children(container, std::vector<Vec2>(c.children, Vec2{30, 30}));
        children[c.child]->Rect().pivot = {0.2f, 0.9f};  // the pivot never moves the cell
        LayoutRebuilder::ForceRebuildLayoutImmediate(container->Rect());
        ExpectNear(TopLeft(children[c.child]), c.topLeft, c.what);
        ExpectNear(children[c.child]->Rect().Size(), {100, 50}, c.what);
        GameObject::DestroyImmediate(container);
    }
}

TEST_F(LayoutTest, GridSizeFollowsTheConstraint) {
    auto* grid = Container({400, 300})->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    // No children give no columns and no rows, rather than one empty cell.
    EXPECT_EQ(grid->GridSize(0), (Int2{0, 0}));
    EXPECT_EQ(grid->GridSize(7), (Int2{3, 3}));  // flexible: 3 × 110 − 10 fits in 400
    // 3 × 100 + 2 × 10 = 320. An exact fit must still count as three columns; dropping to two
    // would also change the row count.
    grid->Rect().sizeDelta = {320, 300};         // exactly three cells and two gaps
    EXPECT_EQ(grid->GridSize(7), (Int2{3, 3}));
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    // Seven children over two rows need 7 / 2 rounded up, four columns.
    EXPECT_EQ(grid->GridSize(7), (Int2{4, 2}));
    grid->constraintCount = 0;  // a nonsense count still gives a usable grid
    // The zero acts as one row, so all three children stand side by side.
    EXPECT_EQ(grid->GridSize(3), (Int2{3, 1}));
}

TEST_F(LayoutTest, HorizontalGroupSharesTheRow) {
    struct Case {
        const char* what;
        // Control means that the group sets the children's size; expand means that free space is
        // shared out among their slots. With expand alone the slots grow but the children keep
        // their size.
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        TextAnchor alignment;
        // The 180 free units give each slot 60 more: slots of 160, 110 and 210 start at 0, 170 and
        // 290. Centred in its slot, the first child moves by 60 / 2 = 30. Without expansion the
        // free space stays outside the row, so it starts at 180 / 2 = 90 when centred and at 180
        // on the right.
        std::vector<Vec2> topLefts;
        std::vector<Vec2> sizes;
    };
    // Children 100 × 40, 50 × 60 and 150 × 80 with gaps of 10 in a 500 × 100 row: 180 are free.
    const Case cases[] = {
        {"slots expand, children keep their size",
         false,
         false,
         true,
         true,
         TextAnchor::UpperLeft,
         {{0, 0}, {170, 0}, {290, 0}},
         {{100, 40}, {50, 60}, {150, 80}}},
        {"centred in their slots",
         false,
         false,
         true,
         true,
         TextAnchor::MiddleCenter,
         {{30, 30}, {200, 20}, {320, 10}},
         {{100, 40}, {50, 60}, {150, 80}}},
        {"no expansion, centred row",
         false,
         false,
         false,
         false,
         TextAnchor::MiddleCenter,
         {{90, 30}, {200, 20}, {260, 10}},
         {{100, 40}, {50, 60}, {150, 80}}},
        {"no expansion, right",
         false,
         false,
         false,
         false,
         TextAnchor::LowerRight,
         {{180, 60}, {290, 40}, {350, 20}},
         {{100, 40}, {50, 60}, {150, 80}}},
        {"controlled and expanded",
         true,
         true,
         true,
         true,
         TextAnchor::UpperLeft,
         {{0, 0}, {170, 0}, {290, 0}},
         {{160, 100}, {110, 100}, {210, 100}}},
    };
    for (const auto& c : cases) {
        GameObject* container = Container({500, 100});
        auto* row = container->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 10;
        row->childControlWidth = c.controlWidth;
        row->childControlHeight = c.controlHeight;
        row->childForceExpandWidth = c.expandWidth;
        row->childForceExpandHeight = c.expandHeight;
        row->childAlignment = c.alignment;
        auto children = Children(container, {{100, 40}, {50, 60}, {150, 80}});
        LayoutRebuilder::ForceRebuildLayoutImmediate(container->Rect());
        for (size_t i = 0; i < children.size(); ++i) {
            // The child's index joins the case name, so a failure tells which of the three is
            // misplaced.
            ExpectNear(TopLeft(children[i]), c.topLefts[i], std::string(c.what) + " #" + ToText(i));
            ExpectNear(children[i]->Rect().Size(), c.sizes[i],
                       std::string(c.what) + " #" + ToText(i));
        }
        GameObject::DestroyImmediate(container);
    }
}

TEST_F(LayoutTest, ControlledLabelsTakeTheirTextWidthAndFollowItsChanges) {
    GameObject* container = Container({1000, 100});
    auto* row = container->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    // Without this the labels would also be given a share of the free width, and their size would
    // no longer equal that of the text.
    row->childForceExpandWidth = false;
    row->spacing = 20;
    auto children = Children(container, {{10, 10}, {10, 10}});
    auto* label = children[0]->AddComponent<Text>();
    label->text = "Markah";
    label->fontSize = 40;
    // No rebuild is asked for here or after the text changes; running a frame has to be enough.
    Frames(1);
    // Kept as a number because PreferredWidth measures the current text, which changes below.
    const float width = label->PreferredWidth();
    // The width comes from the text, while the height stays at 10 because the group does not
    // control it.
    ExpectNear(children[0]->Rect().Size(), {width, 10}, "label");
    ExpectNear(TopLeft(children[1]), {width + 20, 0}, "after the label");
    label->text = "Markah tertinggi";
    Frames(1);  // the longer text is an input: the row is laid out again
    EXPECT_GT(label->PreferredWidth(), width);
    ExpectNear(TopLeft(children[1]), {label->PreferredWidth() + 20, 0}, "after a longer label");
}

TEST_F(LayoutTest, RebuildsWhenInputsChangeButLeavesMovedChildrenAlone) {
    GameObject* container = Container({400, 100});
    auto* grid = container->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    auto children = Children(container, {{1, 1}, {1, 1}, {1, 1}});
    Frames(1);
    ExpectNear(TopLeft(children[1]), {100, 0}, "laid out in the first frame");

    // A child moved by an animation stays where it was moved.
    children[1]->Rect().anchoredPosition += Vec2{0, -300};
    Frames(2);
    ExpectNear(TopLeft(children[1]), {100, 300}, "moved child");

    // A new sibling order puts everything back in place, swapped.
    children[2]->SetSiblingIndex(0);
    Frames(1);
    ExpectNear(TopLeft(children[2]), {0, 0}, "swapped to the front");
    ExpectNear(TopLeft(children[1]), {200, 0}, "moved child back in line");

    // An inactive child leaves its cell to the next one.
    children[2]->SetActive(false);
    Frames(1);
    ExpectNear(TopLeft(children[0]), {0, 0}, "closing ranks");

    // A new cell size is an input too.
    grid->cellSize = {50, 50};
    Frames(1);
    // Child 1 holds the second cell, which now starts at 50.
    ExpectNear(TopLeft(children[1]), {50, 0}, "smaller cells");
}

TEST_F(LayoutTest, ImmediateRebuildPlacesNestedGroupsOuterFirst) {
    GameObject* container = Container({600, 200});
    auto* row = container->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    row->childControlHeight = true;  // the inner grid's size comes from the row
    auto inner = Children(container, {{10, 10}, {10, 10}});
    auto* grid = inner[1]->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    // Aligning to the right makes the cell's place depend on the grid's width. Had the grid been
    // laid out before the row, it would have used its old width of 10 and put the cell elsewhere.
    grid->childAlignment = TextAnchor::UpperRight;
    auto cells = Children(inner[1], {{1, 1}});
    LayoutRebuilder::ForceRebuildLayoutImmediate(container->Rect());
    // The row gives the grid the right half (300 wide); its one cell sits at that half's right.
    ExpectNear(inner[1]->Rect().Size(), {300, 200}, "inner grid");
    // The grid starts at 300 and its cell at 300 - 100 = 200 within it, which makes 500.
    ExpectNear(TopLeft(cells[0]), {500, 0}, "cell");
}

}  // namespace
}  // namespace engine
