// The level generator written as plainly as its rules read: a two-dimensional grid of tile
// objects, every candidate place rescanned to the grid's edge on every pass, every fill
// enumerating and shuffling its codes. It is slow on purpose and is the behaviour the shipped
// generator must reproduce draw for draw; the tests and the benchmark compare the two.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "mathcross/model/Cell.h"
#include "mathcross/model/DifficultConfig.h"
#include "mathcross/model/FreeIndexModel.h"
#include "mathcross/model/LevelModel.h"

namespace morvik::mathcross::reference {

class ReferenceLevelsGenerator {
public:
    explicit ReferenceLevelsGenerator(engine::Random& random) : _random(random) {}

    LevelModel Generate(const DifficultConfig& config);
    LevelModel GenerateBoard(int32_t width, int32_t height, int32_t maxNumber, int32_t countTries);
    LevelModel GenerateBoard(int32_t width, int32_t height, int32_t maxNumber);

private:
    std::vector<FreeIndexModel> GetFreeIndexesForLength(int32_t length) const;
    bool IsAvailableInsert(engine::Int2 start, int32_t length, engine::Int2 direction) const;
    bool IsCheck(engine::Int2 index) const;
    CellPtr& At(engine::Int2 index) { return _grid[index.x][index.y]; }
    const CellPtr& At(engine::Int2 index) const { return _grid[index.x][index.y]; }
    std::vector<CellPtr> GetNewEqualityCells(const FreeIndexModel& candidate);
    bool FillCellsNumbers(std::vector<CellPtr>& cells, int32_t maxNumber, bool isIncrease);
    bool GenerateNumbersForCells(std::vector<CellPtr>& cells, int32_t maxNumber);
    void GetIndexesForMask(const std::vector<int64_t>& mask, size_t position, int64_t code,
                           int32_t maxNumber, std::vector<int64_t>& codes) const;

    engine::Random& _random;
    int32_t _width = 0;
    int32_t _height = 0;
    std::vector<std::vector<CellPtr>> _grid;
    const std::vector<int32_t> _signs1{SignAdd, SignSub};
    const std::vector<int32_t> _signs2{SignDiv, SignMul};
};

// Moving tiles to the tray, as plainly as its rules read (membership by searching the tray).
void ReferenceCellToPocket(LevelModel& level, int32_t percentageToPocket, int32_t percentageRewards,
                           engine::Random& random);

}  // namespace morvik::mathcross::reference
