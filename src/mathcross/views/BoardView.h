// The board on screen: one square per grid square of the level, a coin marker on every square that
// still carries a reward, and the tile views standing on the board.
//
// Layout: model square (x, y) is shown at view cell (x, Size.y − 1 − y), so model row 0 is the top
// row and equations read left to right and top to bottom. View cell (i, j) sits at anchored
// position (w·px + w·i, h·py + h·j) from the container's lower-left corner, for the placed
// element's own size (w, h) and pivot (px, py). The container takes the grid's size and is then
// scaled uniformly, never above 1, to fit inside its parent; dragged tiles take that scale too.
//
// A reward collected by the board is collected by its marker exactly once (the first marker on
// that square): one coin is paid and the marker goes. The view listens to the board's rewards
// from Init until it is destroyed.
//
// Designer fields: `_cellsParent` (see CellsParentView), `_gridCellPrefab` (the square blueprint,
// an inactive element with a GridCellView, the size of a tile) and `_rewardResourcePrefab` (the
// coin marker blueprint, an inactive element with a RewardResourceView).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/RewardResourceModule.h"
#include "mathcross/model/Board.h"
#include "mathcross/views/CellsParentView.h"
#include "mathcross/views/GridCellView.h"
#include "mathcross/views/RewardResourceView.h"

namespace morvik::mathcross {

class BoardView : public CellsParentView {
    ENGINE_COMPONENT(BoardView)

    engine::Handle<GridCellView> _gridCellPrefab;              // designer-set
    engine::Handle<RewardResourceView> _rewardResourcePrefab;  // designer-set

    // Lays out the grid and the coins of `board`, replacing an earlier grid and its coins.
    void Init(std::shared_ptr<Board> board,
              std::shared_ptr<RewardResourceModule> rewardResourceModule);
    // The base operation, then the view moves to its tile's square over `duration`.
    void AddedCell(CellView* view, float duration) override;
    // The fractional model square under a screen point: a square's centre gives its exact index.
    // (NaN, NaN) when the board has no squares to measure with.
    engine::Vec2 ConvertScreenPositionToIndex(engine::Vec2 screenPos) const;
    // The view cell that shows model square `square`.
    engine::Int2 ToViewCell(engine::Int2 square) const;
    engine::Vec3 CellsParentLocalScale() const;

    std::vector<GridCellView*> GridCells() const;
    std::vector<RewardResourceView*> Rewards() const;

    void OnDestroy() override;

private:
    void OnCollectReward(engine::Int2 square);
    void StopListening();

    std::shared_ptr<Board> _board;
    std::shared_ptr<RewardResourceModule> _rewardResourceModule;
    engine::Int2 _size;
    std::vector<engine::Handle<GridCellView>> _gridCells;
    std::vector<engine::Handle<RewardResourceView>> _rewards;
};

}  // namespace morvik::mathcross
