// The undo steps of a math-cross game and the two comforts built on them: undo, and "Ulang"
// (the same board from the start).
//
// A step remembers, for every tile a move changed, where it stood before: a square, or the tray.
// A tile is named by its own square (CorrectIndex), which no other tile of a level shares, so
// steps survive saving and continuing. Undo puts the tiles of the last step back; "Ulang" sends
// every movable tile to the tray (the start of a level: only the fixed tiles stand on the board)
// and is itself a step, so a mistaken "Ulang" can be undone.
//
// Locked tiles never move: a tile the lamp hint has locked stays on its square through undo and
// "Ulang", and a tile whose earlier square it now holds goes to the tray instead. Every move goes
// through the board and the tray, so the views follow and the game saves as for a drag; rewards
// are never paid twice because a collected reward is gone from the board for good.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/Pocket.h"

namespace morvik::mathcross {

struct TileStep {
    engine::Int2 Tile;                  // the tile's CorrectIndex
    std::optional<engine::Int2> From;   // its square before the move; none: it was in the tray

    bool operator==(const TileStep&) const = default;
};
using MoveStep = std::vector<TileStep>;

class MoveHistory {
public:
    // Where every movable tile stands now, to compare with after a move.
    struct Layout {
        std::vector<TileStep> Tiles;  // every unlocked tile, board and tray, with its square
    };

    MoveHistory() = default;
    explicit MoveHistory(std::vector<MoveStep> steps) : _steps(std::move(steps)) {}

    static Layout Capture(const Board& board, const Pocket& pocket);
    // Keeps as a step the tiles whose place differs from `before`; nothing when none moved.
    void Record(const Layout& before, const Board& board, const Pocket& pocket);

    bool CanUndo() const { return !_steps.empty(); }
    // Puts the last step's tiles back; false when there is no step.
    bool Undo(Board& board, Pocket& pocket);
    // Every movable tile to the tray, kept as a step; false when none stood on the board.
    bool Restart(Board& board, Pocket& pocket);

    const std::vector<MoveStep>& Steps() const { return _steps; }

private:
    std::vector<MoveStep> _steps;
};

// What a game keeps beside its board for the comforts, saved with it: the moves to undo and the
// lamp hints used.
struct GameComforts {
    MoveHistory History;
    int32_t HintsUsed = 0;
};

}  // namespace morvik::mathcross
