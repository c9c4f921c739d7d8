#include "mathcross/model/Board.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "mathcross/model/BoardLayout.h"
#include "mathcross/model/Pocket.h"

namespace morvik::mathcross {
namespace {

using engine::Int2;
using testing::BoardLayout;

using testing::Right;
using testing::Up;

using testing::Texts;

std::vector<bool> Correctness(const std::vector<CellPtr>& cells) {
    std::vector<bool> flags;
    for (const CellPtr& cell : cells) flags.push_back(cell->IsCorrect());
    return flags;
}

// Makes a tile that no layout holds, ready for a pocket. Until it is placed its CurrentIndex
// equals `correctIndex`, which the refusal test relies on.
CellPtr Loose(int32_t value, Int2 correctIndex) {
    return std::make_shared<Cell>(value, correctIndex);
}

// A board and a pocket wired the way the game keeps every tile in exactly one container, with
// a record of what the board raised.
struct Play {
    // The handlers capture `this`, so a Play has to stay where it was constructed. Removing a tile
    // the board does not hold raises no event, which keeps the board and pocket handlers from
    // calling each other without end.
    Play(const BoardLayout& layout, std::vector<CellPtr> pocketCells,
         std::vector<Int2> rewards = {})
        : board(layout.Cells(), layout.Grid(), std::move(rewards), {8, 8}),
          pocket(std::move(pocketCells), 4) {
        board.OnAddedCell += [this](CellPtr cell) { pocket.RemoveCell(cell); };
        board.OnRemoveCell += [this](CellPtr cell) { pocket.AddedCell(cell, nullptr); };
        pocket.OnAddedCell += [this](CellPtr cell) { board.RemoveCell(cell); };
        board.OnCollectReward += [this](Int2 square) { collected.push_back(square); };
        board.OnComplete += [this] { ++completions; };
        // Marks the tiles for the starting position, so a test can read IsCorrect before its first
        // move.
        board.CheckCrossState();
    }

    Board board;
    Pocket pocket;
    std::vector<Int2> collected;
    int completions = 0;
};

TEST(BoardEvaluation, ReadsStrictlyLeftToRightWithWrappingArithmetic) {
    struct Case {
        const char* equation;
        bool holds;
    };
    // 2 + 3 x 4 runs as 5 x 4 = 20. In 7 - 2 3 the minus applies twice: 7 - 2 = 5, then 5 - 3 = 2.
    // 65536 x 65536 is 2^32, which wraps to 0, and -2147483648 / -1 would be 2147483648, one past
    // the maximum, so it wraps back to the minimum.
    const Case cases[] = {
        {"2 + 3 = 5", true},
        {"2 + 3 = 6", false},
        {"8 / 3 = 2", true},  // truncating division
        {"8 / 3 = 3", false},
        {"-7 / 2 = -3", true},     // toward zero
        {"5 / 0 = 5", true},       // a divisor of 0 counts as 1
        {"2 + 3 x 4 = 20", true},  // no precedence
        {"2 + 3 x 4 = 14", false},
        {"7 - 2 3 = 2", true},  // the pending operator stays in force
        {"2147483647 + 1 = -2147483648", true},
        {"-2147483648 - 1 = 2147483647", true},
        {"65536 x 65536 = 0", true},
        {"-2147483648 / -1 = -2147483648", true},
    };
    for (const Case& c : cases) {
        for (Int2 step : {Right, Up}) {
            BoardLayout layout;
            const std::vector<CellPtr> line = layout.Lay(c.equation, {0, 0}, step);
            Board board(layout.Cells(), layout.Grid(), {}, {8, 8});
            board.CheckCrossState();
            // The whole line shares one result, its signs and "=" included.
            EXPECT_EQ(Correctness(line), std::vector<bool>(line.size(), c.holds))
                << c.equation << (step == Up ? " upwards" : "");
        }
    }
}

TEST(BoardEvaluation, WrongWinsOnACrossingOfACorrectAndAWrongEquation) {
    BoardLayout layout;
    const std::vector<CellPtr> across = layout.Lay("2 + 3 = 5", {0, 0}, Right);
    // Both lines use the 3 at {2, 0}. Across, 2 + 3 = 5 holds; upwards, 3 + 1 gives 4, not 5. The
    // shared tile is therefore wrong at index 2 of one list and index 0 of the other.
    const std::vector<CellPtr> upwards = layout.Lay("3 + 1 = 5", {2, 0}, Up);
    Board board(layout.Cells(), layout.Grid(), {}, {8, 8});
    board.CheckCrossState();
    EXPECT_EQ(Correctness(across), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(Correctness(upwards), std::vector<bool>(5, false));
}

TEST(BoardEvaluation, AnEquationWithAnEmptySquareIsNotEvaluated) {
    BoardLayout layout;
    const std::vector<CellPtr> fixed = layout.Lay("_ + _ = 9", {0, 0}, Right);
    // Fills only the first gap; {2, 0} stays empty, so the equation remains unfinished.
    const CellPtr placed = layout.Lay("2", {0, 0}, Right, false)[0];
    Board board(layout.Cells(), layout.Grid(), {}, {8, 8});
    board.CheckCrossState();
    for (const CellPtr& cell : fixed) {
        if (cell) {
            EXPECT_FALSE(cell->IsCorrect()) << cell->ValueString();
        }
    }
    // Without an evaluated equation the tiles differ: the locked +, = and 9 read false, while the
    // unlocked 2 reads true.
    EXPECT_TRUE(placed->IsCorrect());
}

TEST(BoardEvaluation, SquaresAtTheEdgeOfTheIntegerRangeDoNotOverflow) {
    // Three tokens from INT32_MAX - 2 end exactly on INT32_MAX, and the second line also stands at
    // x = INT32_MIN. Looking one square past either edge with plain addition would overflow.
    for (Int2 first : {Int2{INT32_MAX - 2, 0}, Int2{INT32_MIN, INT32_MAX - 2}}) {
        BoardLayout layout;
        const std::vector<CellPtr> line =
            layout.Lay("4 = 4", first, first.x == INT32_MIN ? Up : Right);
        Board board(layout.Cells(), layout.Grid(), {}, {3, 3});
        board.CheckCrossState();
        EXPECT_EQ(Correctness(line), std::vector<bool>(3, true));
    }
}

TEST(BoardEvaluation, EveryCheckRewritesEveryTile) {
    BoardLayout layout;
    const std::vector<CellPtr> line = layout.Lay("1 + 1 = 3", {0, 0}, Right);
    Board board(layout.Cells(), layout.Grid(), {}, {8, 8});
    std::vector<int> changes(line.size());
    for (size_t i = 0; i < line.size(); ++i) line[i]->OnChange += [&changes, i] { ++changes[i]; };
    for (int check = 1; check <= 2; ++check) {
        board.CheckCrossState();
        // The sum is wrong in both checks, so no mark changes the second time, yet each tile must
        // still raise OnChange. More than one event per check is allowed.
        for (size_t i = 0; i < line.size(); ++i) EXPECT_GE(changes[i], check) << i;
    }
}

TEST(BoardPlacing, APocketTileOnAFreeSquareJoinsTheBoardAndTakesTheReward) {
    BoardLayout layout;
    const std::vector<CellPtr> line = layout.Lay("2 + _ = 5", {0, 0}, Right);
    CellPtr three = Loose(3, {2, 0});
    // No tile lands on {6, 6}, so its reward must remain when the one at {2, 0} is taken.
    Play play(layout, {three}, {{2, 0}, {6, 6}});
    EXPECT_FALSE(line[0]->IsCorrect());

    ASSERT_TRUE(play.board.TryAddedCell(three, {2, 0}));
    EXPECT_TRUE(play.board.Contains(three));
    EXPECT_TRUE(play.pocket.Cells().empty());
    EXPECT_EQ(play.collected, (std::vector<Int2>{{2, 0}}));
    EXPECT_EQ(play.board.RewardsIndexes(), (std::vector<Int2>{{6, 6}}));
    EXPECT_TRUE(line[0]->IsCorrect());
    EXPECT_TRUE(three->IsCorrect());
    EXPECT_EQ(play.completions, 1);
}

TEST(BoardPlacing, APocketTileDisplacesAPlacedTileIntoThePocket) {
    BoardLayout layout;
    layout.Lay("2 + _ = 5", {0, 0}, Right);
    const CellPtr placed = layout.Lay("4", {2, 0}, Right, false)[0];
    CellPtr three = Loose(3, {2, 0});
    CellPtr one = Loose(1, {0, 2});
    CellPtr nine = Loose(9, {2, 2});
    Play play(layout, {nine, three, one});

    ASSERT_TRUE(play.board.TryAddedCell(three, {2, 0}));
    EXPECT_EQ(three->CurrentIndex, (Int2{2, 0}));
    EXPECT_FALSE(play.board.Contains(placed));
    // The pocket was given 9, 3, 1. With the 3 gone and the 4 returned it reads in ascending
    // order, so the displaced tile is sorted in, not appended.
    EXPECT_EQ(Texts(play.pocket.Cells()), "1 4 9");
    // On the board 2 + 4 = 5 made this tile wrong; back in the pocket it no longer carries that
    // mark.
    EXPECT_TRUE(placed->IsCorrect());
    EXPECT_TRUE(play.board.IsComplete());
}

TEST(BoardPlacing, TwoBoardTilesSwapAndEachCollectsTheRewardWhereItLands) {
    const Int2 a{2, 0};
    const Int2 b{4, 0};
    struct Case {
        std::vector<Int2> rewards;
        std::vector<Int2> collected;  // the moved tile lands first, then the occupant
    };
    const Case cases[] = {{{a}, {a}}, {{b}, {b}}, {{a, b}, {b, a}}, {{}, {}}};
    for (const Case& c : cases) {
        BoardLayout layout;
        // With the two loose tiles the line starts as 1 + 3 = 2, which fails, so the completion
        // counted below can come only from the swap.
        layout.Lay("1 + _ = _", {0, 0}, Right);
        const CellPtr moved = layout.Lay("3", a, Right, false)[0];
        const CellPtr occupant = layout.Lay("2", b, Right, false)[0];
        Play play(layout, {}, c.rewards);

        ASSERT_TRUE(play.board.TryAddedCell(moved, b));
        EXPECT_EQ(moved->CurrentIndex, b);
        EXPECT_EQ(occupant->CurrentIndex, a);
        EXPECT_EQ(play.collected, c.collected);
        EXPECT_TRUE(play.board.RewardsIndexes().empty());
        // The occupant goes straight to the other square; a detour through the pocket would leave
        // it there.
        EXPECT_TRUE(play.pocket.Cells().empty());
        EXPECT_EQ(play.completions, 1);  // 1 + 2 = 3 now holds
    }
}

TEST(BoardPlacing, DroppingATileBackOnItsSquareMovesNothingAndChecksAgain) {
    BoardLayout layout;
    layout.Lay("2 + _ = 5", {0, 0}, Right);
    const CellPtr placed = layout.Lay("4", {2, 0}, Right, false)[0];
    Play play(layout, {});
    const std::vector<CellPtr> before = play.board.Cells();
    int changes = 0;
    placed->OnChange += [&changes] { ++changes; };

    EXPECT_TRUE(play.board.TryAddedCell(placed, {2, 0}));
    EXPECT_EQ(play.board.Cells(), before);
    EXPECT_EQ(placed->CurrentIndex, (Int2{2, 0}));
    // Neither the tile list nor the square changed, so this event comes from the repeated check.
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(placed->IsCorrect());
    EXPECT_EQ(play.completions, 0);
}

TEST(BoardPlacing, RefusesSquaresOutsideTheGridAndLockedTiles) {
    BoardLayout layout;
    layout.Lay("2 + _ = 5", {0, 0}, Right);
    CellPtr three = Loose(3, {2, 0});
    Play play(layout, {three}, {{2, 0}});
    int added = 0;
    play.board.OnAddedCell += [&added](CellPtr) { ++added; };

    // The first three squares lie outside the grid; the last two are in it but hold the locked 2
    // and +.
    for (Int2 square : {Int2{1, 1}, Int2{5, 0}, Int2{-1, 0}, Int2{0, 0}, Int2{1, 0}}) {
        EXPECT_FALSE(play.board.TryAddedCell(three, square)) << square.ToString();
        EXPECT_EQ(three->CurrentIndex, (Int2{2, 0}));
    }
    EXPECT_FALSE(play.board.TryAddedCell(nullptr, {2, 0}));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(play.pocket.Cells(), std::vector<CellPtr>{three});
    EXPECT_TRUE(play.collected.empty());
}

TEST(BoardCompletion, RaisedOncePerCompletingMoveAndNeverByRemoving) {
    BoardLayout layout;
    layout.Lay("6 / 2 = _", {0, 0}, Right);
    layout.Lay("_ + 1 = 4", {4, 0}, Up);
    CellPtr three = Loose(3, {4, 0});
    CellPtr wrong = Loose(5, {4, 0});
    // The corner {4, 0} belongs to both equations: 3 satisfies 6 / 2 = 3 and 3 + 1 = 4, while 5
    // satisfies neither.
    Play play(layout, {three, wrong});

    ASSERT_TRUE(play.board.TryAddedCell(wrong, {4, 0}));
    EXPECT_EQ(play.completions, 0);
    ASSERT_TRUE(play.board.TryAddedCell(three, {4, 0}));
    EXPECT_EQ(play.completions, 1);
    EXPECT_EQ(play.pocket.Cells(), std::vector<CellPtr>{wrong});
    // The 3 already lies there, but dropping it again repeats the check, and a board that is still
    // complete raises OnComplete again.
    ASSERT_TRUE(play.board.TryAddedCell(three, {4, 0}));
    EXPECT_EQ(play.completions, 2);

    play.board.RemoveCell(three);
    // The first call already took the tile off, so this one covers removing a tile that is no
    // longer held.
    play.board.RemoveCell(three);
    EXPECT_FALSE(play.board.IsComplete());
    EXPECT_EQ(play.completions, 2);
}

TEST(BoardCompletion, AnEmptyGridIsComplete) {
    const Board board({}, {}, {}, {0, 0});
    // There is no square left to fill and no tile that could be wrong.
    EXPECT_TRUE(board.IsComplete());
}

TEST(BoardCompletion, AFilledButWrongBoardIsNotComplete) {
    BoardLayout layout;
    layout.Lay("1 + 1 = 3", {0, 0}, Right);
    Play play(layout, {});
    EXPECT_FALSE(play.board.IsComplete());
}

TEST(BoardRewards, ARewardIsCollectedByAnyTileAndOnlyOnce) {
    BoardLayout layout;
    layout.Lay("2 + _ = 5", {0, 0}, Right);
    CellPtr wrong = Loose(8, {2, 0});
    CellPtr right = Loose(3, {2, 0});
    Play play(layout, {wrong, right}, {{2, 0}});
    // 2 + 8 is not 5, yet the 8 takes the reward; the 3 that then displaces it finds none left.
    ASSERT_TRUE(play.board.TryAddedCell(wrong, {2, 0}));
    ASSERT_TRUE(play.board.TryAddedCell(right, {2, 0}));
    EXPECT_EQ(play.collected, (std::vector<Int2>{{2, 0}}));
    EXPECT_TRUE(play.board.RewardsIndexes().empty());
}

TEST(BoardRemoving, RemovingAnUnheldTileRaisesNothingButChecksAgain) {
    BoardLayout layout;
    const std::vector<CellPtr> line = layout.Lay("1 + 1 = 2", {0, 0}, Right);
    // No Play and no first check here, so the events and the mark read below come from the
    // RemoveCell calls.
    Board board(layout.Cells(), layout.Grid(), {}, {8, 8});
    int removed = 0;
    int changes = 0;
    board.OnRemoveCell += [&removed](CellPtr) { ++removed; };
    line[0]->OnChange += [&changes] { ++changes; };
    // Has the same value and square as the first tile of the line but is another object, so the
    // board must tell tiles apart by pointer and keep its own.
    board.RemoveCell(Loose(1, {0, 0}));
    board.RemoveCell(nullptr);
    EXPECT_EQ(removed, 0);
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(line[0]->IsCorrect());
}

}  // namespace
}  // namespace morvik::mathcross
