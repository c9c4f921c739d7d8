/*
 * Lays out the tray's places once in Init and afterwards keeps the held tile views packed into
 * them. Each arrival or departure first updates the base class's record and then runs
 * RefreshPositions, which walks the pocket's order and sends every held view to the next place.
 */
#include "mathcross/views/PocketView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/RectBoardExtensions.h"
#include "frame/TransformExtensions.h"
#include "mathcross/views/CellView.h"

namespace morvik::mathcross {

using engine::GameObject;
using engine::Int2;

int32_t PocketView::ColumnsFor(engine::Vec2 area, int32_t places) {
    if (places <= 0) return 0;
    // Near-square places result from this: 8 places in 200 × 100 give √(2 × 8) = 4 columns, hence
    // 2 rows.
    const double wanted = std::ceil(std::sqrt(static_cast<double>(area.x) / area.y * places));
    // NaN (no area at all) and anything out of range end as one row or one column.
    if (!(wanted >= 1)) return std::isnan(wanted) ? places : 1;
    // Compared as a double before the cast, since a height of 0 can make the value infinite, which
    // no int32_t can hold.
    return wanted >= places ? places : static_cast<int32_t>(wanted);
}

void PocketView::Init(std::shared_ptr<Pocket> pocket) {
    _pocket = std::move(pocket);
    if (!_pocket) return;
    GameObject* parent = _cellsParent.Get();
    GridCellView* blueprint = _gridCellPrefab.Get();
    if (!parent || !blueprint) {
        engine::Log::Error("PocketView: _cellsParent or _gridCellPrefab is not set; no tray");
        return;
    }
    const int32_t places = std::max(_pocket->MaxSize(), 0);
    const engine::Vec2 area =
        parent->Parent() ? parent->Parent()->Rect().Size() : engine::Vec2{0, 0};
    const int32_t columns = ColumnsFor(area, places);
    std::vector<Int2> viewCells;
    viewCells.reserve(static_cast<size_t>(places));
    // With 4 columns, place 5 becomes (1, -1). Columns are 0 only when there are no places, and
    // then this division is not reached.
    for (int32_t k = 0; k < places; ++k) viewCells.push_back({k % columns, -(k / columns)});
    for (GameObject* copy : RectBoardExtensions::AddedCells(viewCells, *blueprint->Owner(), parent,
                                                            SPACE, true, 1, 1)) {
        copy->Rect().SetAnchors({0, 0}, {0, 0});
        copy->SetActive(true);
        _gridCells.emplace_back(copy->GetComponent<GridCellView>());
    }
    RectResizeExtension::ResizeForContent(parent->Rect());
    RectResizeExtension::ResizeInParent(parent->Rect(), 0, 1);
}

void PocketView::AddedCell(CellView* view, float duration) {
    CellsParentView::AddedCell(view, duration);
    RefreshPositions(duration);
}

void PocketView::RemoveCell(CellView* view) {
    // Erased first, so the refresh no longer finds the view and the later tiles close the gap.
    CellsParentView::RemoveCell(view);
    RefreshPositions(_moveDuration);
}

void PocketView::RefreshPositions(float duration) {
    if (!_pocket || _gridCells.empty()) return;
    size_t place = 0;
    for (const CellPtr& tile : _pocket->Cells()) {
        CellView* view = HeldView(tile.get());
        // A tile whose view is not held here uses up no place.
        if (!view) continue;
        GridCellView* square = _gridCells[std::min(place, _gridCells.size() - 1)].Get();
        if (square) view->ToLocalPosition(square->Rect().LocalPosition(), duration);
        ++place;
    }
}

}  // namespace morvik::mathcross
