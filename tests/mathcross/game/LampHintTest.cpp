#include "mathcross/game/LampHint.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "game/Game.h"

namespace morvik::mathcross {
namespace {

using engine::Int2;

CellPtr At(int32_t value, Int2 correct, Int2 current, bool locked) {
    auto tile = std::make_shared<Cell>(value, correct);
    tile->SetCurrentIndex(current);
    tile->IsLocked = locked;
    return tile;
}

// The lamp never looks at the game it is given.
class AnyGame : public Game {
    void InitHints() override {}
};

// Two equal 3s swapped between two equations that both still hold stand off their own squares but
// are right: a lamp spent on them would change nothing the pupil sees. The lamp must go past them
// to the equation that is wrong.
TEST(LampHintTest, TheLampPassesOverATileThatIsRightOnAnEqualTilesSquare) {
    const CellPtr threeA = At(3, {2, 0}, {2, 2}, false);  // 2 + 3 = 5 in row 0
    const CellPtr threeB = At(3, {2, 2}, {2, 0}, false);  // 1 + 3 = 4 in row 2
    const CellPtr one = At(1, {0, 4}, {4, 4}, false);     // 1 + 1 = 2 in row 4, its ends swapped
    const CellPtr two = At(2, {4, 4}, {0, 4}, false);
    std::vector<CellPtr> cells = {threeA, threeB, one, two};
    std::vector<Int2> grid;
    auto fixed = [&](int32_t value, Int2 square) {
        cells.push_back(At(value, square, square, true));
    };
    for (const auto& [y, first, last] : {std::tuple{0, 2, 5}, std::tuple{2, 1, 4}}) {
        fixed(first, {0, y});
        fixed(SignAdd, {1, y});
        fixed(SignEql, {3, y});
        fixed(last, {4, y});
    }
    fixed(SignAdd, {1, 4});
    fixed(1, {2, 4});
    fixed(SignEql, {3, 4});
    for (const CellPtr& tile : cells) grid.push_back(tile->CorrectIndex);
    auto board = std::make_shared<Board>(cells, grid, std::vector<Int2>{}, Int2{5, 5});
    auto pocket = std::make_shared<Pocket>(std::vector<CellPtr>{}, 4);
    board->CheckCrossState();
    ASSERT_TRUE(threeA->IsCorrect());
    ASSERT_TRUE(threeB->IsCorrect());
    ASSERT_FALSE(one->IsCorrect());

    LampHint lamp(board, pocket);
    AnyGame game;
    ASSERT_TRUE(lamp.Run(game));
    EXPECT_FALSE(threeA->IsLocked);
    EXPECT_FALSE(threeB->IsLocked);
    EXPECT_EQ(threeA->CurrentIndex, (Int2{2, 2}));
    EXPECT_TRUE(one->IsLocked);
    EXPECT_EQ(one->CurrentIndex, one->CorrectIndex);
    EXPECT_EQ(two->CurrentIndex, two->CorrectIndex) << "the 2 swapped back to its own square";
}

}  // namespace
}  // namespace morvik::mathcross
