#include "mathcross/model/LevelModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mathcross/generator/LevelChecks.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/BoardLayout.h"

namespace morvik::mathcross {
namespace {

using engine::Int2;
using testing::BoardLayout;

using testing::Right;
using testing::Up;

// The layout's tiles as the generator's column-major grid of the given size.
std::vector<CellPtr> ColumnMajor(const BoardLayout& layout, Int2 size) {
    // Squares without a tile stay null. With size {5, 5} the tile at (3, 2) goes to index 3 * 5 +
    // 2 = 17, so every tile of the layout must lie inside the given size.
    std::vector<CellPtr> grid(static_cast<size_t>(size.x) * size.y);
    for (const CellPtr& cell : layout.Cells())
        grid[cell->CorrectIndex.x * size.y + cell->CorrectIndex.y] = cell;
    return grid;
}

// A number counts as on the board while it is locked. This reads the state CellToPocket leaves on
// the shared tiles, not the level's own lists.
int NumbersOnBoard(const std::vector<CellPtr>& line) {
    return static_cast<int>(std::count_if(line.begin(), line.end(), [](const CellPtr& cell) {
        return cell->IsNumber() && cell->IsLocked;
    }));
}

TEST(LevelModel, TakesTheGridColumnByColumnWithNothingLocked) {
    BoardLayout layout;
    const std::vector<CellPtr> across = layout.Lay("4 - 1 = 3", {0, 2}, Right, false);
    const std::vector<CellPtr> upwards = layout.Lay("2 + 1 = 3", {4, 0}, Up, false);
    const LevelModel level(ColumnMajor(layout, {5, 5}), {5, 5}, {across, upwards});

    EXPECT_EQ(level.Size, (Int2{5, 5}));
    // Two lines of five squares cross at (4, 2), so the grid holds 5 + 5 - 1 = 9 occupied squares.
    ASSERT_EQ(level.GridIndexes.size(), 9u);
    for (size_t i = 0; i < level.GridIndexes.size(); ++i) {
        if (i > 0) {
            const Int2 a = level.GridIndexes[i - 1];
            const Int2 b = level.GridIndexes[i];
            // Strict order by x and then by y also rules out the same square appearing twice.
            EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y)) << i;
        }
        EXPECT_EQ(level.BoardCells[i]->CorrectIndex, level.GridIndexes[i]);
        EXPECT_FALSE(level.BoardCells[i]->IsLocked);
    }
    EXPECT_TRUE(level.PocketCells.empty());
    EXPECT_TRUE(level.RewardIndexes.empty());
    EXPECT_EQ(level.Lines().size(), 2u);
}

TEST(LevelModel, ATooShortGridGivesNoSquares) {
    BoardLayout layout;
    const std::vector<CellPtr> line = layout.Lay("1 + 1 = 2", {0, 0}, Right);
    // The grid has 3 entries where a 5 x 1 board needs 5; the constructor must leave both lists
    // empty.
    const LevelModel level(std::vector<CellPtr>(3), {5, 1}, {line});
    EXPECT_TRUE(level.GridIndexes.empty());
    EXPECT_TRUE(level.BoardCells.empty());
}

// With every percentage the tray takes at least one number per line while lines can give, and a
// line never gives away, through its own turns, its last number on the board.
TEST(LevelModel, ASingleLineGivesAllButOneNumberAtMost) {
    struct Case {
        int32_t percentage;
        size_t expected;
    };
    // The line has three numbers. 0 percent still gives 1, 30 percent is 0.9 and gives 1, 67
    // percent is 2.01 and gives 2, and 100 percent stops at 2 because the last number stays.
    for (Case c : {Case{0, 1}, Case{30, 1}, Case{67, 2}, Case{100, 2}}) {
        for (uint64_t seed = 0; seed < 20; ++seed) {
            // The layout is rebuilt for each seed because CellToPocket changes the tiles that line
            // and level share.
            BoardLayout layout;
            const std::vector<CellPtr> line = layout.Lay("2 x 3 = 6", {0, 0}, Right);
            LevelModel level(ColumnMajor(layout, {5, 1}), {5, 1}, {line});
            engine::Random random(seed);
            level.CellToPocket(c.percentage, 0, random);
            ASSERT_EQ(level.PocketCells.size(), c.expected) << c.percentage << " % seed " << seed;
            EXPECT_EQ(level.BoardCells.size(), 5 - c.expected);
            EXPECT_EQ(NumbersOnBoard(line), static_cast<int>(3 - c.expected));
            EXPECT_TRUE(level.Lines().empty());
        }
    }
}

// A number shared by two lines can still leave through the crossing line, so a line may end
// with none of its numbers on the board; but no line keeps two while the target is missed.
TEST(LevelModel, ASharedNumberCanLeaveThroughTheCrossingLine) {
    int emptiedLines = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        BoardLayout layout;
        const std::vector<CellPtr> across = layout.Lay("2 + 3 = 5", {0, 0}, Right);
        const std::vector<CellPtr> upwards = layout.Lay("3 + 1 = 4", {2, 0}, Up);
        LevelModel level(ColumnMajor(layout, {5, 5}), {5, 5}, {across, upwards});
        engine::Random random(seed);
        level.CellToPocket(100, 0, random);
        ASSERT_LE(NumbersOnBoard(across), 1) << seed;
        ASSERT_LE(NumbersOnBoard(upwards), 1) << seed;
        // A seed adds at most 1, even if both lines were emptied. For example, across may give up
        // 2 and 5 and keep the shared 3, which upwards then gives away, leaving across with none.
        emptiedLines += NumbersOnBoard(across) == 0 || NumbersOnBoard(upwards) == 0;
    }
    EXPECT_GT(emptiedLines, 0);
}

TEST(LevelModel, RewardsFollowTheirPercentage) {
    struct Case {
        int32_t percentage;
        double share;  // of the emptied squares
    };
    for (Case c : {Case{0, 0.0}, Case{100, 1.0}, Case{25, 0.25}}) {
        size_t emptied = 0;
        size_t rewarded = 0;
        for (uint64_t seed = 0; seed < 300; ++seed) {
            // One generator drives both the board and the tray, so the seed fixes the whole
            // outcome.
            engine::Random random(seed);
            LevelModel level = LevelsGenerator(random).GenerateBoard(13, 13, 99);
            level.CellToPocket(60, c.percentage, random);
            emptied += level.PocketCells.size();
            rewarded += level.RewardIndexes.size();
            if (c.percentage == 100) {
                // With every emptied square rewarded, the two lists must run in parallel. The
                // sizes are asserted first because the loop indexes both by the same i.
                ASSERT_EQ(level.RewardIndexes.size(), level.PocketCells.size());
                for (size_t i = 0; i < level.PocketCells.size(); ++i)
                    EXPECT_EQ(level.RewardIndexes[i], level.PocketCells[i]->CorrectIndex);
            }
        }
        // The share is taken over all 300 boards together, as a single board may stray far from
        // it. For 25 percent, anything from 0.22 to 0.28 passes.
        EXPECT_NEAR(static_cast<double>(rewarded) / emptied, c.share, 0.03) << c.percentage;
    }
}

TEST(LevelModel, WithNoShareTheTrayStillTakesOnePerLineAsFarAsTheyCanGive) {
    for (uint64_t seed = 0; seed < 300; ++seed) {
        engine::Random random(seed);
        LevelModel level = LevelsGenerator(random).GenerateBoard(9, 9, 20);
        // Copied before the move, because a level's Lines() is empty after CellToPocket and
        // CheckTray needs the original lines.
        const std::vector<std::vector<CellPtr>> lines = level.Lines();
        level.CellToPocket(0, 30, random);
        ASSERT_EQ(testing::CheckTray(level, lines, 0), "") << seed;
        // At 0 percent only the minimum of one number per line applies, so the tray cannot hold
        // more tiles than there are lines.
        EXPECT_LE(level.PocketCells.size(), lines.size());
        EXPECT_GE(level.PocketCells.size(), 1u);
    }
}

TEST(LevelModel, AnEmptyLevelMovesNothing) {
    LevelModel level;
    engine::Random random(1);
    level.CellToPocket(100, 100, random);
    EXPECT_TRUE(level.PocketCells.empty());
    // Not a single random number may be drawn for an empty level, so later draws from the same
    // generator are unaffected.
    EXPECT_EQ(random.Position(), 0u);
}

}  // namespace
}  // namespace morvik::mathcross
