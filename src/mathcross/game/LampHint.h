// The math-cross game's one hint: it puts a tile on its own square for good.
//
// With tiles in the tray it takes one at random and places it on its square (a player's tile
// standing there goes back to the tray). With an empty tray it moves the first board tile, in
// board order, that is neither correct nor on its own square, swapping it with the tile standing
// there. The placement goes through the board, so it collects a reward, is saved by the game's
// listeners and may complete the board before the tile is locked. A placed tile is locked: the
// player can no longer drag it. OnLockCell then tells the game, which stores the lock at once
// and passes it on to the view.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Callback.h"
#include "game/Hint.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/Pocket.h"

namespace morvik::mathcross {

class LampHint : public Hint {
public:
    LampHint(std::shared_ptr<Board> board, std::shared_ptr<Pocket> pocket);

    std::string_view LogicClass() const override { return "LampHint"; }
    // True when a tile was placed and locked; false, changing nothing, when none could be.
    bool Run(Game& game) override;

    // Raised with the tile about to be placed, once the board is known to take it: a win the
    // placement brings already counts the hint.
    engine::CallbackList<CellPtr> OnPlace;
    // Raised with the tile just locked.
    engine::CallbackList<CellPtr> OnLockCell;

private:
    bool TryPlace(const CellPtr& tile);

    std::shared_ptr<Board> _board;
    std::shared_ptr<Pocket> _pocket;
};

}  // namespace morvik::mathcross
