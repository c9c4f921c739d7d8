// The common part of the board and the pocket: an ordered list of held tiles and the two
// callback lists that let the game keep every tile in exactly one container.
//
// Invariants: a tile is held at most once (adding a held tile again does not append it);
// OnAddedCell is raised by every AddedCell call, also for a tile already held, while OnRemoveCell
// is raised only when a held tile really leaves. The game's listeners re-enter the containers from
// inside these callbacks; the chains end because removing an unheld tile raises nothing. Tiles are
// passed by shared pointer, so a callback never sees a tile that a listener already dropped.
#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross {

class CellsContainer {
public:
    CellsContainer() = default;
    virtual ~CellsContainer() = default;
    CellsContainer(const CellsContainer&) = delete;
    CellsContainer& operator=(const CellsContainer&) = delete;

    const std::vector<CellPtr>& Cells() const { return _cells; }
    bool Contains(const CellPtr& model) const;

    engine::CallbackList<CellPtr> OnAddedCell;
    engine::CallbackList<CellPtr> OnRemoveCell;

    // Appends `model` unless it is held, runs `midAction` when given, then raises OnAddedCell.
    // A missing tile is refused with a warning.
    virtual void AddedCell(CellPtr model, engine::Action<> midAction);
    // Removes a held tile and raises OnRemoveCell; does nothing for a missing or unheld tile.
    virtual void RemoveCell(CellPtr model);

protected:
    // The first held tile standing on `index`, or none.
    CellPtr GetCell(engine::Int2 index) const;

    std::vector<CellPtr> _cells;
};

}  // namespace morvik::mathcross
