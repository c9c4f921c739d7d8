// The math-cross level generator: grows a connected crossword of small equations on a grid of
// the difficulty's size, fills its numbers so that every equation holds, keeps the largest of 20
// attempts, and moves some number tiles to the tray (LevelModel::CellToPocket).
//
// It runs on the main thread when a game starts, so it is built for speed while consuming the
// random source exactly as the plain rules do, draw for draw: for the same source position it
// returns the same level. What makes it fast:
// - The grid is a flat array of values with per-row and per-column bit masks of occupied and
//   sign squares. Each start square keeps the directions in which an equation of 5 or 7 squares
//   may start; placing an equation changes only the starts in its own row or column, and the
//   i-th candidate place is found by counting, so no candidate list is ever rebuilt.
// - A fill does not enumerate and shuffle its codes. Whether any code passes is decided from the
//   equation's shape; when none does, the shuffle's draws are skipped. Otherwise the shuffle is
//   replayed one swap at a time until the first passing code comes up (FillCodes.h).
// - A place whose numbers are all fixed by crossings never changes, so whether some operator
//   choice can fill it is worked out once per attempt; drawing a hopeless place again costs only
//   its draws, and once every open place is hopeless the attempt's remaining passes (four draws
//   each) are skipped at once.
// - Tile objects are created only for the kept attempt.
//
// Invariants of every grid: numbers stand on squares with both coordinates even and lie in
// 1..maxNumber; signs stand on squares with exactly one odd coordinate; equations of three
// operands use only addition and subtraction. Configurations outside 0..64 squares per side or
// numbers outside 1..1000000 are refused with an error line and give a level without squares.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "mathcross/generator/FillCodes.h"
#include "mathcross/model/DifficultConfig.h"
#include "mathcross/model/FreeIndexModel.h"
#include "mathcross/model/LevelModel.h"

namespace morvik::mathcross {

class LevelsGenerator {
public:
    static constexpr int32_t MaxSide = 64;
    static constexpr int32_t MaxNumberLimit = 1'000'000;
    // Attempts per level and passes per attempt.
    static constexpr int32_t CountTries = 20;
    static constexpr int32_t MaxPasses = 1000;

    explicit LevelsGenerator(engine::Random& random = engine::Random::Shared());

    // The largest of CountTries grids, then CellToPocket with the row's percentages.
    LevelModel Generate(const DifficultConfig& config);
    // The grid with the most squares of `countTries` attempts; ties keep the earliest.
    LevelModel GenerateBoard(int32_t width, int32_t height, int32_t maxNumber, int32_t countTries);
    // One attempt.
    LevelModel GenerateBoard(int32_t width, int32_t height, int32_t maxNumber);

private:
    // An equation as stored: its first square in reading order, its axis and its length.
    struct Line {
        engine::Int2 First;
        bool IsHorizontal = false;
        int32_t Length = 0;
    };

    // A grid attempt: column-major values (0 for an empty square) and the equations placed.
    struct Grid {
        std::vector<int32_t> Values;
        std::vector<Line> Lines;
        int32_t Occupied = 0;
    };

    // An equation being filled, in reading order: operands, the operators between them, and
    // the result. A fixed operand or result holds the value of a shared tile, a free one 0.
    struct Equation {
        Line Place;
        int32_t OperandCount = 0;
        std::array<int64_t, 3> Operands{};
        std::array<int32_t, 2> Operators{};
        int64_t Result = 0;
    };

    // What is known of a candidate place in this attempt. Only a place whose numbers are all
    // fixed gets Hopeful or Hopeless, and keeps it: its squares can no longer change.
    enum class Outlook : uint8_t { Unknown, Hopeful, Hopeless };

    bool IsValid(int32_t width, int32_t height, int32_t maxNumber) const;
    void Reset(int32_t width, int32_t height, int32_t maxNumber);
    void GrowGrid();
    int32_t FlatIndex(engine::Int2 index) const;
    // The start squares of an even column: its numbers, or the origin of an empty grid.
    uint64_t StartsInColumn(int32_t x) const;
    // The squares to the edge in each direction along a line, for an equation starting at
    // `position` (0 when refused).
    struct LineRoom {
        int32_t Increase = 0;
        int32_t Decrease = 0;
    };
    static LineRoom RoomOnLine(uint64_t occupied, uint64_t signs, int32_t position, int32_t extent);
    // Recomputes the directions along the chosen axes in which equations may start on `start`.
    void UpdateFreeIndexes(engine::Int2 start, bool horizontal, bool vertical);
    int32_t FreeIndexCount(int32_t length) const;
    // Every candidate place of both lengths is known to be hopeless.
    bool IsSaturated() const;
    // The `position`-th candidate place of `length`, in the scan order of the plain rules:
    // squares by column, then row; directions right, up, down, left.
    FreeIndexModel GetFreeIndex(int32_t length, int32_t position, Outlook*& outlook);
    // The equation's squares as they stand, operators not drawn yet.
    Equation ReadEquation(const FreeIndexModel& candidate) const;
    // Hopeful or Hopeless for an equation whose operands are all fixed, else Unknown.
    Outlook Foresee(const Equation& equation) const;
    // Draws the operators, as a new equation's sign tiles would be created.
    void GetNewEqualityCells(const FreeIndexModel& candidate, Equation& equation);
    bool GenerateNumbersForCells(Equation& equation);
    void PutEquation(const Equation& equation);
    LevelModel BuildLevel(const Grid& grid) const;

    engine::Random& _random;
    const std::vector<int32_t> _signs1;
    const std::vector<int32_t> _signs2;

    int32_t _width = 0;
    int32_t _height = 0;
    int32_t _maxNumber = 0;
    Grid _grid;
    Grid _best;
    // Per row y, bit x; per column x, bit y: the occupied squares and the sign squares.
    std::vector<uint64_t> _rowOccupied;
    std::vector<uint64_t> _rowSigns;
    std::vector<uint64_t> _columnOccupied;
    std::vector<uint64_t> _columnSigns;
    // Per square: bit d for a 5-square place in direction d, bit 4 + d for a 7-square place.
    std::vector<uint8_t> _freeDirections;
    // Per column and length (index 0 for 5, 1 for 7): the number of candidate places.
    std::vector<std::array<int32_t, 2>> _columnFreeCounts;
    std::array<int32_t, 2> _freeCounts{};
    // Per length: the open candidate places known to be hopeless.
    std::array<int32_t, 2> _hopelessCounts{};
    // Per square, direction and length, as the bits of _freeDirections.
    std::vector<Outlook> _outlooks;
    ShuffleReplay _shuffleReplay;
};

}  // namespace morvik::mathcross
