/*
 * Keeps one container's record of the tile views it holds, keyed by their tiles, and brings views
 * in and out. Adding moves the view under the container, records it and starts its scaling;
 * removing only erases the record, so the view stays a child here until another parent takes it.
 */
#include "mathcross/views/CellsParentView.h"

#include "engine/core/Log.h"
#include "mathcross/views/CellView.h"

namespace morvik::mathcross {

using engine::Vec3;

namespace {

float ScaleWithin(float lossy, float parentLossy) {
    // A parent flattened to 0 on an axis would divide by zero; otherwise 0.5 under a parent of
    // 0.25 gives 2.
    return parentLossy != 0 ? lossy / parentLossy : 1;
}

// Under `parent` with the same place and size on screen, anchored at its lower-left corner.
void MoveUnderKeepingScreen(engine::GameObject& element, engine::GameObject& parent) {
    engine::RectTransform& rect = element.Rect();
    // Read before the parent changes; the position is written back last, after the anchors are
    // set.
    const Vec3 world = rect.Position();
    const Vec3 lossy = rect.LossyScale();
    element.SetParent(&parent, true);
    const Vec3 parentLossy = parent.Rect().LossyScale();
    rect.localScale = {ScaleWithin(lossy.x, parentLossy.x), ScaleWithin(lossy.y, parentLossy.y),
                       rect.localScale.z};
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPosition(world);
}

}  // namespace

bool CellsParentView::Holds(const CellView* view) const {
    return view && view->Model() && HeldView(view->Model().get()) == view;
}

CellView* CellsParentView::HeldView(const Cell* tile) const {
    auto found = _cells.find(tile);
    return found == _cells.end() ? nullptr : found->second.Get();
}

void CellsParentView::AddedCell(CellView* view, float duration) {
    if (!view || !view->Model()) return;
    engine::GameObject* parent = _cellsParent.Get();
    if (!parent) {
        engine::Log::ErrorFormat("{0}: _cellsParent is not set; the tile stays where it is",
                                 TypeName());
        return;
    }
    MoveUnderKeepingScreen(*view->Owner(), *parent);
    // A second view for the same tile replaces the first.
    _cells.insert_or_assign(view->Model().get(), engine::Handle<CellView>(view));
    view->SetInTray(IsTray());
    view->ToScale(Vec3::One(), duration > 0 ? SCALE_DURATION : 0);
}

void CellsParentView::RemoveCell(CellView* view) {
    if (view && view->Model()) _cells.erase(view->Model().get());
}

}  // namespace morvik::mathcross
