/*
 * Holds a list of shared tiles, compared by pointer, and raises an event after an addition or
 * removal. Square look-ups scan the list and read each tile's current index, so moving a tile
 * needs no update here.
 */
#include "mathcross/model/CellsContainer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace morvik::mathcross {

bool CellsContainer::Contains(const CellPtr& model) const {
    return model && std::find(_cells.begin(), _cells.end(), model) != _cells.end();
}

void CellsContainer::AddedCell(CellPtr model, engine::Action<> midAction) {
    if (!model) {
        engine::Log::Warning("CellsContainer: a missing tile cannot be added");
        return;
    }
    // A tile already held is not listed twice, yet its event is still raised, which Board uses to
    // announce moves.
    if (!Contains(model)) _cells.push_back(model);
    if (midAction) midAction();
    OnAddedCell.Invoke(model);
}

void CellsContainer::RemoveCell(CellPtr model) {
    // A null or unheld tile ends in an early return without an event. The by-value parameter keeps
    // the tile alive for listeners after the erase.
    auto found = model ? std::find(_cells.begin(), _cells.end(), model) : _cells.end();
    if (found == _cells.end()) return;
    _cells.erase(found);
    OnRemoveCell.Invoke(model);
}

CellPtr CellsContainer::GetCell(engine::Int2 index) const {
    for (const CellPtr& cell : _cells)
        if (cell->CurrentIndex == index) return cell;
    return nullptr;
}

}  // namespace morvik::mathcross
