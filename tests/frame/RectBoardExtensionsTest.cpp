/*
 * Checks the conversion between board cell indexes and positions in both directions, and the
 * copying of a blueprint cell onto a board. A position is index × (cell size + space) ×
 * multiplier, plus cell size × pivot. The placement test reuses GetCellPosition, which the first
 * test pins with fixed numbers.
 */
#include "frame/RectBoardExtensions.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/EngineFixture.h"

namespace morvik {
namespace {

using engine::GameObject;
using engine::Int2;
using engine::Vec2;
using testing_support::EngineTest;

class RectBoardPlacementTest : public EngineTest {
protected:
    // Makes a cell whose size and pivot are the two rect values that the position depends on.
    GameObject* Cell(Vec2 size, Vec2 pivot) {
        GameObject* cell = Make("Cell");
        cell->Rect().sizeDelta = size;
        cell->Rect().pivot = pivot;
        return cell;
    }
};

TEST_F(RectBoardPlacementTest, CellPositionsFollowSizePivotSpaceAndMultipliers) {
    struct Case {
        Vec2 pivot;
        Int2 index;
        float xMul, yMul;
        Vec2 position;
    };
    // Cells 100 × 60, 10 apart: steps of 110 across and 70 up.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0}, 1, 1, {50, 30}},     {{0.5f, 0.5f}, {3, 2}, 1, 1, {380, 170}},
        {{0, 0}, {3, 2}, 1, 1, {330, 140}},         {{0.5f, 0.5f}, {3, 2}, 1, -1, {380, -110}},
        {{0.5f, 0.5f}, {-1, 0}, 0.5f, 1, {-5, 30}}, {{1, 1}, {1, 1}, 2, 0, {320, 60}},
    };
    for (const auto& c : cases) {
        GameObject* cell = Cell({100, 60}, c.pivot);
        EXPECT_EQ(RectBoardExtensions::GetCellPosition(cell->Rect(), c.index, 10, c.xMul, c.yMul),
                  c.position)
            << c.index.ToString();
    }
}

// The inverse takes no multipliers, so positions are made with both at 1. Negative indexes are
// included because cells may lie left of or below the origin.
TEST_F(RectBoardPlacementTest, CellIndexInvertsThePositionOfACentredCell) {
    GameObject* cell = Cell({96, 72}, {0.5f, 0.5f});
    for (float space : {0.0f, 4.0f, 20.0f}) {
        for (Int2 index : {Int2{0, 0}, Int2{1, 0}, Int2{6, 4}, Int2{-2, 3}, Int2{11, 11}}) {
            const Vec2 position =
                RectBoardExtensions::GetCellPosition(cell->Rect(), index, space, 1, 1);
            EXPECT_EQ(RectBoardExtensions::GetCellIndex(cell->Rect(), position, space),
                      (Vec2{static_cast<float>(index.x), static_cast<float>(index.y)}));
            EXPECT_EQ(RectBoardExtensions::GetCellIndexInt(cell->Rect(), position, space), index);
        }
    }
}

TEST_F(RectBoardPlacementTest, HalfwayBetweenCellsRoundsToTheEvenIndex) {
    GameObject* cell = Cell({100, 100}, {0.5f, 0.5f});
    // With a step of 110 the index is (position − 50) ÷ 110.
    auto at = [](float index) { return 50 + 110 * index; };
    struct Case {
        float fractional;
        int32_t rounded;
    };
    // Ties go to the even neighbour: 2.5 lies at 50 + 275 = 325 and gives 2, while 3.5 gives 4.
    // Adding 0.5 and flooring would give 3 for the first.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4},  {-0.5f, 0}, {-1.5f, -2},
                          {0.5f, 0}, {2.49f, 2}, {2.51f, 3}, {-0.6f, -1}};
    for (const auto& c : cases) {
        const Int2 index =
            RectBoardExtensions::GetCellIndexInt(cell->Rect(), {at(c.fractional), at(1)}, 10);
        EXPECT_EQ(index, (Int2{c.rounded, 1})) << c.fractional;
    }
    // Cells of no size give no index on any board.
    GameObject* empty = Cell({0, 0}, {0.5f, 0.5f});
    // Size and space are both 0, so the step is 0 and no finite index exists. The lowest int32_t
    // is the result callers see in that case.
    EXPECT_EQ(RectBoardExtensions::GetCellIndexInt(empty->Rect(), {0, 0}, 0).x,
              std::numeric_limits<int32_t>::min());
}

TEST_F(RectBoardPlacementTest, AddedCellsPlaceCopiesAndSizeTheParent) {
    GameObject* board = Make("Board");
    GameObject* blueprint = Cell({100, 60}, {0.5f, 0.5f});
    const std::vector<Int2> indexes{{0, 0}, {2, 1}, {1, 3}};
    // The true asks for the parent to be resized around the cells, and the copies come back in the
    // order of the indexes.
    auto copies = RectBoardExtensions::AddedCells(indexes, *blueprint, board, 10, true, 1, 1);
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]->Parent(), board);
        EXPECT_EQ(copies[i]->Rect().anchoredPosition,
                  RectBoardExtensions::GetCellPosition(blueprint->Rect(), indexes[i], 10, 1, 1));
    }
    // Largest positions 270 (index 2) and 240 (index 3), plus half a cell.
    EXPECT_EQ(board->Rect().Size(), (Vec2{320, 270}));

    GameObject* other = Make("Other");
    // A size the cells could not produce, so any resizing would show while the flag is false.
    other->Rect().sizeDelta = {5, 5};
    RectBoardExtensions::AddedCells(indexes, *blueprint, other, 10, false, 1, -1);
    EXPECT_EQ(other->Rect().Size(), (Vec2{5, 5}));
    // Index (2, 1) with yMul -1 gives 2 × 110 + 50 = 270 and -70 + 30 = -40.
    EXPECT_EQ(other->Child(1)->Rect().anchoredPosition, (Vec2{270, -40}));

    GameObject* single = RectBoardExtensions::AddedCell({1, 2}, *blueprint, board, 10);
    // With the multipliers left at their defaults, index (1, 2) gives 110 + 50 = 160 and 140 + 30
    // = 170.
    EXPECT_EQ(single->Rect().anchoredPosition, (Vec2{160, 170}));
    // Three copies from the first call plus this one; the copies made for the other board are not
    // among them.
    EXPECT_EQ(board->ChildCount(), 4u);
}

}  // namespace
}  // namespace morvik
