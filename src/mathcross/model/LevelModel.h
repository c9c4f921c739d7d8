// A generated math-cross level: the grid size, the occupied squares in column-major order (x
// ascending, then y), the tiles that stay on the board, the tiles taken to the tray and the
// squares that carry coin rewards.
//
// The lines (every equation's tiles in reading order, sharing the tile objects of the grid) are
// kept only until CellToPocket, which needs them and empties them. After CellToPocket every board
// tile is locked, every tray tile is an unlocked number still standing on its generated square,
// and every reward lies on a square emptied for the tray.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross {

class LevelModel {
public:
    // A level without squares.
    LevelModel() = default;
    // `grid` is column-major (index x·height + y) with null for empty squares.
    LevelModel(const std::vector<CellPtr>& grid, engine::Int2 size,
               std::vector<std::vector<CellPtr>> lines);
    LevelModel(LevelModel&&) = default;
    LevelModel& operator=(LevelModel&&) = default;
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;

    engine::Int2 Size;
    std::vector<engine::Int2> GridIndexes;
    std::vector<CellPtr> BoardCells;
    std::vector<CellPtr> PocketCells;
    std::vector<engine::Int2> RewardIndexes;

    const std::vector<std::vector<CellPtr>>& Lines() const { return _lines; }

    // Locks the board and moves number tiles to the tray: at least one per line, as far as the
    // lines can give them, and `percentageToPocket` % of the numbers; each emptied square
    // carries a reward with `percentageRewards` % chance. At most 1000 passes over the lines.
    void CellToPocket(int32_t percentageToPocket, int32_t percentageRewards,
                      engine::Random& random = engine::Random::Shared());

private:
    std::vector<std::vector<CellPtr>> _lines;
};

}  // namespace morvik::mathcross
