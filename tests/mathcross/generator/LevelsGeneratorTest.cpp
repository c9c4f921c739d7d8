/*
 * Runs the generator from fixed seeds and holds each result against outside checks, so a failure
 * can be repeated from its seed alone. A level is built from a random source passed in by
 * reference, and the source's position afterwards shows how many draws were used. The tests lean
 * on that count to tell an attempt that ended at once from one that went on, and a refused row
 * from an empty one. Single grids are checked with their lines; finished levels, which have lost
 * them, are checked through their board and tray.
 */
#include "mathcross/generator/LevelsGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "mathcross/generator/LevelChecks.h"
#include "mathcross/generator/SeedRuns.h"
#include "mathcross/model/DifficultRows.h"

namespace morvik::mathcross {
namespace {

using testing::CheckGrid;
using testing::CheckTray;
using testing::FailingSeeds;
using testing::FirstFailure;

// Thousands of grids per difficulty, each checked against the rules of the crossword and then
// given a tray with the row's percentages.
TEST(LevelsGenerator, EveryGridKeepsTheRulesOfTheCrossword) {
    for (const DifficultConfig& row : DifficultRows) {
        const auto failures = FailingSeeds(0, 2000, [&row](uint64_t seed) -> std::string {
            engine::Random random(seed);
            LevelModel level =
                LevelsGenerator(random).GenerateBoard(row.Size.x, row.Size.y, row.MaxNumber);
            // The grid is checked before the tray is made, because CellToPocket moves tiles out of
            // BoardCells and drops the lines that CheckGrid reads.
            if (std::string fault = CheckGrid(level, row.MaxNumber); !fault.empty()) return fault;
            // A grid that fails at once (a long first equation that does not fit) stays empty.
            if (level.Lines().empty() && random.Position() != 1) return "an empty grid";
            // A copy, since the level's own lines are gone after the next call and CheckTray needs
            // them to judge whether a missed target was unavoidable.
            const std::vector<std::vector<CellPtr>> lines = level.Lines();
            level.CellToPocket(row.PercentageNumbersToPocket, row.PercentageRewards, random);
            if (!level.Lines().empty()) return "lines kept after the tray was made";
            return CheckTray(level, lines, row.PercentageNumbersToPocket);
        });
        EXPECT_EQ(FirstFailure(failures), "") << ToString(row.Difficult);
    }
}

// The kept grid is the first of the attempts with the most squares; replaying the attempts one
// by one from the same source finds it.
TEST(LevelsGenerator, WholeLevelsKeepTheFirstLargestAttempt) {
    for (const DifficultConfig& row : DifficultRows) {
        for (uint64_t seed = 0; seed < 25; ++seed) {
            engine::Random random(seed);
            const LevelModel level = LevelsGenerator(random).Generate(row);
            // The lines no longer exist in a finished level, so an empty list is passed and a tray
            // below its target is not judged here.
            ASSERT_EQ(CheckTray(level, {}, row.PercentageNumbersToPocket), "")
                << ToString(row.Difficult) << " seed " << seed;

            // A second source with the same seed repeats the draws of the level above. One
            // generator serves all the attempts, so each starts where the previous one left the
            // source, as inside Generate.
            engine::Random replay(seed);
            LevelsGenerator single(replay);
            LevelModel first;
            for (int attempt = 0; attempt < LevelsGenerator::CountTries; ++attempt) {
                LevelModel grid = single.GenerateBoard(row.Size.x, row.Size.y, row.MaxNumber);
                // The strict comparison keeps the earlier grid on a tie: for sizes 21, 25, 25 the
                // second attempt stays. Accepting equal sizes would pick the third and fail the
                // comparison below.
                if (attempt == 0 || grid.GridIndexes.size() > first.GridIndexes.size())
                    first = std::move(grid);
            }
            EXPECT_EQ(level.GridIndexes, first.GridIndexes)
                << ToString(row.Difficult) << " seed " << seed;
            // The replayed tiles are other objects than the level's, so they are matched by home
            // square and value. CorrectIndex is used because it names the generated square for
            // tray tiles too.
            for (const CellPtr& cell : first.BoardCells) {
                const bool onBoard =
                    std::find_if(level.BoardCells.begin(), level.BoardCells.end(),
                                 [&cell](const CellPtr& kept) {
                                     return kept->CorrectIndex == cell->CorrectIndex &&
                                            kept->Value == cell->Value;
                                 }) != level.BoardCells.end();
                const bool inTray =
                    std::find_if(level.PocketCells.begin(), level.PocketCells.end(),
                                 [&cell](const CellPtr& kept) {
                                     return kept->CorrectIndex == cell->CorrectIndex &&
                                            kept->Value == cell->Value;
                                 }) != level.PocketCells.end();
                // Unequal flags mean exactly one is true: a tile found in both places fails, and
                // so does one found in neither.
                EXPECT_TRUE(onBoard != inTray) << cell->CorrectIndex.ToString();
            }
        }
    }
}

// Only equations of five squares fit here, each filling a whole row or column. The test guards
// against a generator that stops after its first equation, which CheckGrid alone would accept.
TEST(LevelsGenerator, OnAFiveByFiveGridFurtherEquationsStillFit) {
    int crosswords = 0;
    for (uint64_t seed = 0; seed < 300; ++seed) {
        engine::Random random(seed);
        const LevelModel level = LevelsGenerator(random).GenerateBoard(5, 5, 10);
        ASSERT_EQ(CheckGrid(level, 10), "") << seed;
        crosswords += level.Lines().size() >= 2;
    }
    // The count is taken over 300 seeds, so more than half of them must give at least two
    // equations. Some seeds may give fewer, for instance when the first length drawn is 7.
    EXPECT_GT(crosswords, 150);
}

// Below 7 squares both ways a long equation never fits, so an attempt whose first drawn length
// is 7 ends at once, empty, after that single draw; the level still comes from the largest of
// its attempts.
TEST(LevelsGenerator, SmallGridsEndAnAttemptAtOnceWhenTheFirstEquationIsLong) {
    int longFirst = 0;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        engine::Random probe(seed);
        // The probe repeats the attempt's first draw, where a value above 90 means seven squares.
        // Other seeds are skipped, as they start with an equation that fits.
        if (probe.Range(0, 100) <= 90) continue;
        ++longFirst;
        engine::Random random(seed);
        LevelsGenerator generator(random);
        EXPECT_TRUE(generator.GenerateBoard(6, 6, 20).GridIndexes.empty()) << seed;
        EXPECT_EQ(random.Position(), 1u) << seed;
        engine::Random whole(seed);
        const LevelModel level =
            LevelsGenerator(whole).Generate({LevelDifficult::Senang, {6, 6}, 20, 30, 30});
        EXPECT_FALSE(level.GridIndexes.empty()) << seed;
    }
    // Guards against a loop that skipped nearly everything and so proved nothing. Values above 90
    // are about a tenth of the range, so close to 200 of the 2000 seeds are expected.
    EXPECT_GT(longFirst, 100);
}

TEST(LevelsGenerator, GridsTooSmallForAnyEquationAreEmpty) {
    // No side reaches five squares except in the last size, where a height of 0 leaves no squares
    // at all.
    for (engine::Int2 size : {engine::Int2{0, 0}, engine::Int2{4, 4}, engine::Int2{3, 4},
                              engine::Int2{1, 1}, engine::Int2{30, 0}}) {
        engine::Random random(3);
        const LevelModel level =
            LevelsGenerator(random).Generate({LevelDifficult::Susah, size, 20, 50, 50});
        EXPECT_TRUE(level.GridIndexes.empty()) << size.ToString();
        EXPECT_TRUE(level.PocketCells.empty());
        EXPECT_TRUE(level.RewardIndexes.empty());
        EXPECT_EQ(level.Size, size);
        // Each attempt draws its first length and finds no place for it.
        EXPECT_EQ(random.Position(), static_cast<uint64_t>(LevelsGenerator::CountTries));
    }
}

// With zero attempts nothing is drawn, yet the level must still carry the requested size.
TEST(LevelsGenerator, NoAttemptsGiveAnEmptyGridOfTheSize) {
    engine::Random random(1);
    const LevelModel level = LevelsGenerator(random).GenerateBoard(7, 9, 10, 0);
    EXPECT_TRUE(level.GridIndexes.empty());
    EXPECT_EQ(level.Size, (engine::Int2{7, 9}));
    EXPECT_EQ(random.Position(), 0u);
}

TEST(LevelsGenerator, RefusesRowsOutsideItsLimitsWithAnErrorLine) {
    // Each row breaks one limit and keeps the others: a negative side, a side one above the
    // largest, a maximum of 0, and a maximum one above its limit.
    const DifficultConfig rows[] = {
        {LevelDifficult::Senang, {-1, 7}, 10, 30, 30},
        {LevelDifficult::Senang, {7, LevelsGenerator::MaxSide + 1}, 10, 30, 30},
        {LevelDifficult::Senang, {7, 7}, 0, 30, 30},
        {LevelDifficult::Senang, {7, 7}, LevelsGenerator::MaxNumberLimit + 1, 30, 30},
    };
    for (const DifficultConfig& row : rows) {
        // The capture has to exist before Generate runs, or the error line would be written before
        // anything listens for it.
        engine::LogCapture log;
        engine::Random random(1);
        const LevelModel level = LevelsGenerator(random).Generate(row);
        EXPECT_TRUE(level.GridIndexes.empty());
        // An untouched source shows that the row was refused before the first draw, unlike a grid
        // that is merely too small, which uses one draw per attempt.
        EXPECT_EQ(random.Position(), 0u);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LevelsGenerator: cannot generate"))
            << row.Size.ToString() << " " << row.MaxNumber;
    }
}

TEST(LevelsGenerator, ExtremeButValidRowsKeepTheRules) {
    struct Case {
        engine::Int2 size;
        int32_t maxNumber;
    };
    // A maximum of 1 leaves few solutions: 1 + 1 is too large and 1 - 1 too small, while 1 * 1 and
    // 1 + 1 - 1 hold. The 5 by 21 grid takes seven squares only along its long side.
    for (Case c : {Case{{64, 64}, 99}, Case{{7, 7}, 1}, Case{{9, 9}, 2},
                   Case{{11, 11}, LevelsGenerator::MaxNumberLimit}, Case{{5, 21}, 1000}}) {
        for (uint64_t seed = 0; seed < 10; ++seed) {
            engine::Random random(seed);
            const LevelModel level =
                LevelsGenerator(random).GenerateBoard(c.size.x, c.size.y, c.maxNumber);
            ASSERT_EQ(CheckGrid(level, c.maxNumber), "")
                << c.size.ToString() << " max " << c.maxNumber << " seed " << seed;
        }
    }
}

}  // namespace
}  // namespace morvik::mathcross
