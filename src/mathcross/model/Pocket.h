// The tray of loose tiles beside the board. It never refuses a tile, keeps its tiles sorted and
// marks every tile it receives correct (a tile in the tray is never shown as wrong).
//
// Order: ascending by value, so the signs (negative codes) come before the numbers and numbers
// come smallest first; tiles of equal value keep the order of their serial numbers. The list is
// already sorted when OnAddedCell is raised. MaxSize is the number of tray places the view lays
// out; the model does not enforce it.
#pragma once

#include <cstdint>
#include <vector>

#include "mathcross/model/CellsContainer.h"

namespace morvik::mathcross {

class Pocket : public CellsContainer {
public:
    Pocket(std::vector<CellPtr> cells, int32_t maxSize);

    int32_t MaxSize() const { return _maxSize; }

    // Marks the tile correct, then the container's operation with the sort as its middle action;
    // the `midAction` passed in is not run.
    void AddedCell(CellPtr model, engine::Action<> midAction) override;

private:
    void Sort();

    int32_t _maxSize;
};

}  // namespace morvik::mathcross
