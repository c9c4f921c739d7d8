/*
 * Draws the board's squares and coins and converts between model squares, whose rows count down
 * from the top, and view cells, whose rows count up from the bottom. Init must come first: it
 * stores the board and its size, which the conversions use, and fills the handle lists. From then
 * on the board's reward event drives the removal of coin markers, while tiles are placed through
 * AddedCell. Screen points take the reverse path, measured against the first grid square.
 */
#include "mathcross/views/BoardView.h"

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/RectBoardExtensions.h"
#include "frame/TransformExtensions.h"
#include "mathcross/views/CellView.h"

namespace morvik::mathcross {

using engine::GameObject;
using engine::Int2;
using engine::Vec2;

namespace {

// A placed copy counts its anchored position from the container's lower-left corner.
GameObject* ShowAtLowerLeft(GameObject* copy) {
    copy->Rect().SetAnchors({0, 0}, {0, 0});
    copy->SetActive(true);
    return copy;
}

}  // namespace

// Only y flips: with 7 rows, square (2, 0) maps to view cell (2, 6), and applying the flip again
// gives (2, 0) back.
Int2 BoardView::ToViewCell(Int2 square) const {
    // In 64 bits, so no square makes the subtraction overflow.
    return {square.x, static_cast<int32_t>(static_cast<int64_t>(_size.y) - 1 - square.y)};
}

engine::Vec3 BoardView::CellsParentLocalScale() const {
    GameObject* parent = _cellsParent.Get();
    return parent ? parent->Rect().localScale : engine::Vec3::One();
}

void BoardView::Init(std::shared_ptr<Board> board,
                     std::shared_ptr<RewardResourceModule> rewardResourceModule) {
    // Has to run before `_board` is replaced, since it unsubscribes from the board still stored
    // there.
    StopListening();
    _board = std::move(board);
    _rewardResourceModule = std::move(rewardResourceModule);
    if (!_board) return;
    _size = _board->Size();
    _board->OnCollectReward += engine::Action<Int2>::Bind(this, &BoardView::OnCollectReward);

    // An earlier grid and its coins go, so a second Init never shows a square or coin twice.
    for (GridCellView* square : GridCells()) GameObject::Destroy(square->Owner());
    for (RewardResourceView* reward : Rewards()) GameObject::Destroy(reward->Owner());
    _gridCells.clear();
    _rewards.clear();

    GameObject* parent = _cellsParent.Get();
    GridCellView* squareBlueprint = _gridCellPrefab.Get();
    if (!parent || !squareBlueprint) {
        engine::Log::Error("BoardView: _cellsParent or _gridCellPrefab is not set; no board");
        return;
    }
    std::vector<Int2> viewCells;
    viewCells.reserve(_board->GridIndexes().size());
    for (Int2 square : _board->GridIndexes()) viewCells.push_back(ToViewCell(square));
    for (GameObject* copy : RectBoardExtensions::AddedCells(viewCells, *squareBlueprint->Owner(),
                                                            parent, 0, true, 1, 1))
        _gridCells.emplace_back(ShowAtLowerLeft(copy)->GetComponent<GridCellView>());
    // Runs once the squares are placed and before any coin is added.
    RectResizeExtension::ResizeInParent(parent->Rect(), 0, 1);

    RewardResourceView* coinBlueprint = _rewardResourcePrefab.Get();
    if (!coinBlueprint) {
        if (!_board->RewardsIndexes().empty())
            engine::Log::Error("BoardView: _rewardResourcePrefab is not set; no coins are shown");
        return;
    }
    for (Int2 square : _board->RewardsIndexes()) {
        GameObject* copy = ShowAtLowerLeft(
            RectBoardExtensions::AddedCell(ToViewCell(square), *coinBlueprint->Owner(), parent, 0));
        auto* reward = copy->GetComponent<RewardResourceView>();
        // The marker gets the model square, not the flipped view cell, because OnCollectReward
        // compares it with the square the board reports.
        reward->Init(square, _rewardResourceModule);
        _rewards.emplace_back(reward);
    }
}

void BoardView::AddedCell(CellView* view, float duration) {
    CellsParentView::AddedCell(view, duration);
    if (!view || !view->Model() || !_cellsParent) return;
    // For a 100 by 100 tile with a centred pivot on square (2, 0) of a 7-row board, view cell (2,
    // 6) gives position (250, 650).
    const Vec2 position = RectBoardExtensions::GetCellPosition(
        view->Rect(), ToViewCell(view->Model()->CurrentIndex), 0, 1, 1);
    view->ToAnchorPosition(position, duration);
}

Vec2 BoardView::ConvertScreenPositionToIndex(Vec2 screenPos) const {
    constexpr float none = std::numeric_limits<float>::quiet_NaN();
    GameObject* parent = _cellsParent.Get();
    GridCellView* first = _gridCells.empty() ? nullptr : _gridCells.front().Get();
    // A NaN coordinate fails every ordered comparison, so a range check written as "inside"
    // rejects this result.
    if (!parent || !first) return {none, none};
    // From the container's pivot to its lower-left corner, where view cells are counted from.
    const Vec2 local = ConvertPosToTransform(screenPos, parent) - parent->Rect().Rect().Min();
    const Vec2 viewCell = RectBoardExtensions::GetCellIndex(first->Rect(), local, 0);
    // The flip of ToViewCell kept in fractions: with 7 rows, view row 5.5 becomes model row 0.5.
    return {viewCell.x, static_cast<float>(_size.y) - viewCell.y - 1};
}

void BoardView::OnCollectReward(Int2 square) {
    for (auto it = _rewards.begin(); it != _rewards.end(); ++it) {
        RewardResourceView* reward = it->Get();
        if (!reward || reward->Index() != square) continue;
        // Erasing invalidates `it`, so the marker's pointer is taken beforehand and the loop ends
        // right after. The entry is gone before Collect runs, so a repeated event for this square
        // cannot find the same marker again.
        _rewards.erase(it);
        reward->Collect();
        return;
    }
}

std::vector<GridCellView*> BoardView::GridCells() const {
    return LiveTargets(_gridCells);
}

std::vector<RewardResourceView*> BoardView::Rewards() const {
    return LiveTargets(_rewards);
}

void BoardView::StopListening() {
    // Binding the same object and method again names the subscription made in Init, so no copy of
    // the action has to be stored.
    if (_board)
        _board->OnCollectReward -= engine::Action<Int2>::Bind(this, &BoardView::OnCollectReward);
}

void BoardView::OnDestroy() {
    // The board is shared and may outlive this view, so its list must not keep an action bound to
    // a destroyed object.
    StopListening();
}

}  // namespace morvik::mathcross
