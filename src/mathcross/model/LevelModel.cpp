#include "mathcross/model/LevelModel.h"

#include <algorithm>
#include <utility>

#include "frame/ListExtensions.h"

namespace morvik::mathcross {

namespace {
constexpr int32_t MaxPocketPasses = 1000;
}  // namespace

LevelModel::LevelModel(const std::vector<CellPtr>& grid, engine::Int2 size,
                       std::vector<std::vector<CellPtr>> lines)
    : Size(size), _lines(std::move(lines)) {
    const int64_t width = std::max(size.x, 0);
    const int64_t height = std::max(size.y, 0);
    if (static_cast<int64_t>(grid.size()) < width * height) return;
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const CellPtr& cell = grid[x * height + y];
            if (!cell) continue;
            GridIndexes.push_back({x, y});
            BoardCells.push_back(cell);
        }
    }
}

void LevelModel::CellToPocket(int32_t percentageToPocket, int32_t percentageRewards,
                              engine::Random& random) {
    int64_t numbers = 0;
    for (const CellPtr& cell : BoardCells) {
        cell->IsLocked = true;
        if (cell->IsNumber()) ++numbers;
    }
    const int64_t lineCount = static_cast<int64_t>(_lines.size());
    const int64_t target = std::max(lineCount, numbers * percentageToPocket / 100);

    // Every tile of a line was locked above and only this loop unlocks, so a locked number is
    // exactly one that is not yet in the tray.
    std::vector<CellPtr> candidates;
    for (int32_t index = 0; lineCount > 0 && index < MaxPocketPasses &&
                            static_cast<int64_t>(PocketCells.size()) < target;
         ++index) {
        candidates.clear();
        for (const CellPtr& cell : _lines[index % lineCount])
            if (cell->IsNumber() && cell->IsLocked) candidates.push_back(cell);

        // A line never gives away, through its own turns, its last number still on the board.
        if (candidates.size() >= 2) {
            CellPtr taken = ListExtensions::GetRandom(candidates, random);
            taken->IsLocked = false;
            PocketCells.push_back(taken);
            BoardCells.erase(std::find(BoardCells.begin(), BoardCells.end(), taken));
            if (random.Range(0, 100) < percentageRewards)
                RewardIndexes.push_back(taken->CurrentIndex);
        }
        // Once, right after the second-to-last line's first turn.
        if (index + 1 == lineCount - 1) ListExtensions::Shuffle(_lines, random);
    }
    _lines.clear();
}

}  // namespace morvik::mathcross
