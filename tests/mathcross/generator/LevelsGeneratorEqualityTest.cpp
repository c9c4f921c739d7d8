// The shipped generator against the plain reference: for the same random source position both
// must return the same level and leave the source at the same position, over thousands of
// seeds per difficulty. Single grids and their trays are compared by the thousand (one attempt
// costs a twentieth of a level, and any source position is as good a start as any other); whole
// levels, which add the choice of the largest of 20 attempts, by the dozen. The deliberately slow
// reference makes this the heaviest check of the suite, so the seeds are spread over a few threads:
// every seed has its own random source and generators, and tiles share nothing but their serial
// counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/generator/ReferenceLevelsGenerator.h"
#include "mathcross/generator/SeedRuns.h"
#include "mathcross/model/DifficultRows.h"

namespace morvik::mathcross {
namespace {

using reference::ReferenceLevelsGenerator;
using testing::FailingSeeds;
using testing::FirstFailure;

struct TileState {
    engine::Int2 CorrectIndex;
    engine::Int2 CurrentIndex;
    int32_t Value;
    bool IsLocked;
    bool operator==(const TileState&) const = default;
};

std::vector<TileState> States(const std::vector<CellPtr>& cells) {
    std::vector<TileState> states;
    for (const CellPtr& cell : cells)
        states.push_back({cell->CorrectIndex, cell->CurrentIndex, cell->Value, cell->IsLocked});
    return states;
}

std::vector<std::vector<TileState>> States(const std::vector<std::vector<CellPtr>>& lines) {
    std::vector<std::vector<TileState>> states;
    for (const std::vector<CellPtr>& line : lines) states.push_back(States(line));
    return states;
}

// Compares everything a level exposes; returns an empty text when the two agree.
std::string Difference(const LevelModel& shipped, const LevelModel& plain) {
    if (!(shipped.Size == plain.Size)) return "size";
    if (shipped.GridIndexes != plain.GridIndexes) return "grid squares";
    if (States(shipped.BoardCells) != States(plain.BoardCells)) return "board tiles";
    if (States(shipped.PocketCells) != States(plain.PocketCells)) return "tray tiles";
    if (shipped.RewardIndexes != plain.RewardIndexes) return "rewards";
    return "";
}

// A single attempt and then its tray, each side with its own source: the grid and its lines, the
// tray and the rewards, and the draws consumed.
TEST(LevelsGeneratorEquality, SingleGridsAndTheirTraysMatchTheReferenceDrawForDraw) {
    for (const DifficultConfig& row : DifficultRows) {
        const auto failures = FailingSeeds(0, 2000, [&row](uint64_t seed) -> std::string {
            engine::Random shippedSource(seed);
            engine::Random plainSource(seed);
            LevelModel shipped =
                LevelsGenerator(shippedSource).GenerateBoard(row.Size.x, row.Size.y, row.MaxNumber);
            LevelModel plain = ReferenceLevelsGenerator(plainSource)
                                   .GenerateBoard(row.Size.x, row.Size.y, row.MaxNumber);
            if (std::string difference = Difference(shipped, plain); !difference.empty())
                return difference;
            if (States(shipped.Lines()) != States(plain.Lines())) return "lines";
            if (shippedSource.Position() != plainSource.Position()) return "draws of the grid";

            shipped.CellToPocket(row.PercentageNumbersToPocket, row.PercentageRewards,
                                 shippedSource);
            reference::ReferenceCellToPocket(plain, row.PercentageNumbersToPocket,
                                             row.PercentageRewards, plainSource);
            if (std::string difference = Difference(shipped, plain); !difference.empty())
                return "after the tray, " + difference;
            if (shippedSource.Position() != plainSource.Position()) return "draws of the tray";
            return "";
        });
        EXPECT_EQ(FirstFailure(failures), "") << ToString(row.Difficult);
    }
}

void ExpectWholeLevelsMatch(const DifficultConfig& config, uint64_t firstSeed, uint64_t seeds) {
    const auto failures = FailingSeeds(firstSeed, seeds, [&config](uint64_t seed) -> std::string {
        engine::Random shippedSource(seed);
        engine::Random plainSource(seed);
        const LevelModel shipped = LevelsGenerator(shippedSource).Generate(config);
        const LevelModel plain = ReferenceLevelsGenerator(plainSource).Generate(config);
        if (std::string difference = Difference(shipped, plain); !difference.empty())
            return difference;
        if (shippedSource.Position() != plainSource.Position()) return "draws";
        return "";
    });
    EXPECT_EQ(FirstFailure(failures), "")
        << config.Size.ToString() << " max " << config.MaxNumber << " tray "
        << config.PercentageNumbersToPocket << " % rewards " << config.PercentageRewards << " %";
}

TEST(LevelsGeneratorEquality, WholeLevelsMatchTheReference) {
    for (const DifficultConfig& row : DifficultRows) ExpectWholeLevelsMatch(row, 1'000'000, 25);
}

// Rows unlike the designer's: grids too small for a second equation or for any, a maximum of 1
// or 2 where most fills fail, a maximum above the 1000-code cap, and the extreme percentages.
TEST(LevelsGeneratorEquality, UnusualRowsMatchTheReference) {
    const DifficultConfig rows[] = {
        {LevelDifficult::Unknown, {0, 0}, 10, 30, 30},
        {LevelDifficult::Unknown, {4, 9}, 10, 30, 30},
        {LevelDifficult::Unknown, {5, 5}, 10, 30, 30},
        {LevelDifficult::Unknown, {6, 6}, 20, 0, 100},
        {LevelDifficult::Unknown, {5, 13}, 20, 100, 0},
        {LevelDifficult::Unknown, {7, 7}, 1, 50, 50},
        {LevelDifficult::Unknown, {7, 7}, 2, 50, 50},
        {LevelDifficult::Unknown, {9, 9}, 1200, 50, 50},
        {LevelDifficult::Unknown, {8, 12}, 99, 100, 100},
        {LevelDifficult::Unknown, {15, 9}, 30, 60, 20},
    };
    for (const DifficultConfig& row : rows) ExpectWholeLevelsMatch(row, 2'000'000, 10);
}

}  // namespace
}  // namespace morvik::mathcross
