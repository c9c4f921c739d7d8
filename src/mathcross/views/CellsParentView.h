// The common part of the board and tray views: the container element under which squares, coins
// and tile views are placed, and the tile views it holds now.
//
// A tile view taken in moves under the container keeping its place and size on screen, with its
// anchors at the container's lower-left corner (the placement rules of the grid count positions
// from there), and then shrinks or grows to its own size over SCALE_DURATION; a duration of 0 or
// less places it at once, as when a scene starts. Every tile view is held by exactly one
// container view except while it is dragged. The view derives from the touch receiver for its
// screen conversions.
//
// Designer fields: `_cellsParent` (the container element; the views size and scale it, and count
// positions from its lower-left corner whatever its pivot).
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/TouchInput.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross {

class CellView;

// The targets of `handles` that are still alive, in order.
template <typename T>
std::vector<T*> LiveTargets(const std::vector<engine::Handle<T>>& handles) {
    std::vector<T*> live;
    for (const auto& handle : handles)
        if (T* target = handle.Get()) live.push_back(target);
    return live;
}

class CellsParentView : public framework::TouchReceiver {
    ENGINE_COMPONENT(CellsParentView)

    static constexpr float SCALE_DURATION = 0.2f;

    engine::Handle<engine::GameObject> _cellsParent;  // designer-set

    engine::GameObject* CellsParent() const { return _cellsParent.Get(); }
    // Whether this container view holds `view` now.
    bool Holds(const CellView* view) const;

    // Whether this container is the tray (tray tiles look different from placed ones).
    virtual bool IsTray() const { return false; }

    virtual void AddedCell(CellView* view, float duration);
    virtual void RemoveCell(CellView* view);

protected:
    // The held tile view of `tile`, or nullptr.
    CellView* HeldView(const Cell* tile) const;

    // Held tile views by their tile.
    std::unordered_map<const Cell*, engine::Handle<CellView>> _cells;
};

}  // namespace morvik::mathcross
