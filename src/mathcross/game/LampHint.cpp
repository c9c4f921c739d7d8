#include "mathcross/game/LampHint.h"

#include <vector>

#include "frame/ListExtensions.h"

namespace morvik::mathcross {

LampHint::LampHint(std::shared_ptr<Board> board, std::shared_ptr<Pocket> pocket)
    : _board(std::move(board)), _pocket(std::move(pocket)) {}

bool LampHint::Run(Game& /*game*/) {
    if (!_pocket->Cells().empty()) return TryPlace(ListExtensions::GetRandom(_pocket->Cells()));
    // A refused placement changes nothing, so walking a copy is the same as walking the board;
    // the copy only guards against listeners that reorder the list.
    const std::vector<CellPtr> cells = _board->Cells();
    for (const CellPtr& tile : cells) {
        if (tile->IsCorrect() || tile->CurrentIndex == tile->CorrectIndex) continue;
        if (TryPlace(tile)) return true;
    }
    return false;
}

bool LampHint::TryPlace(const CellPtr& tile) {
    if (!_board->CanTakeAt(tile->CorrectIndex)) return false;
    // Told before the placement, which may complete the board and end the game.
    OnPlace.Invoke(tile);
    _board->TryAddedCell(tile, tile->CorrectIndex);
    tile->IsLocked = true;
    OnLockCell.Invoke(tile);
    return true;
}

}  // namespace morvik::mathcross
