// The tray on screen: one place per tray slot of the level, laid out in rows beside the board, and
// the tile views lying in it, packed into the first places in the tray's sorted order.
//
// Layout: with n = the pocket's MaxSize and W × H the size of the container's parent, the tray has
// ⌈√(W ÷ H × n)⌉ columns (1 to n; an area without a size gives one row); place k is view cell
// (k mod columns, −(k div columns)), so rows go down from the first, squares 20 units apart. The
// container is then fitted to its places and scaled uniformly, never above 1, to fit inside its
// parent. Whenever a tile enters or leaves, the held tile views move to places 0, 1, 2, ... in the
// pocket's order; more tiles than places (a tray the model let grow) share the last place.
//
// Designer fields: `_cellsParent` (see CellsParentView; its parent gives the tray's area) and
// `_gridCellPrefab` (the place blueprint, an inactive element with a GridCellView).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "mathcross/model/Pocket.h"
#include "mathcross/views/CellsParentView.h"
#include "mathcross/views/GridCellView.h"

namespace morvik::mathcross {

class PocketView : public CellsParentView {
    ENGINE_COMPONENT(PocketView)

    static constexpr float _moveDuration = 0.2f;
    static constexpr float SPACE = 20;

    engine::Handle<GridCellView> _gridCellPrefab;  // designer-set

    // Columns of a tray of `places` places in an area of `area` (width, height); 0 for no places.
    static int32_t ColumnsFor(engine::Vec2 area, int32_t places);

    void Init(std::shared_ptr<Pocket> pocket);
    bool IsTray() const override { return true; }
    // The base operation, then the tray is packed again over `duration`.
    void AddedCell(CellView* view, float duration) override;
    // The base operation, then the tray is packed again over _moveDuration.
    void RemoveCell(CellView* view) override;

    std::vector<GridCellView*> GridCells() const { return LiveTargets(_gridCells); }

private:
    void RefreshPositions(float duration);

    std::shared_ptr<Pocket> _pocket;
    std::vector<engine::Handle<GridCellView>> _gridCells;
};

}  // namespace morvik::mathcross
