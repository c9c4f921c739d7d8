// The grid of a math-cross level: the squares that belong to equations, the tiles standing on
// them, the coin rewards still lying on squares, and the rules that colour tiles and detect the
// solved puzzle.
//
// The grid never changes; the reward list only shrinks, each reward being collected once by
// whichever tile lands on its square. After every AddedCell and RemoveCell every tile's IsCorrect
// is recomputed: equations are read strictly left to right (or bottom to top) with no operator
// precedence, a pending operator stays in force, division truncates and takes a divisor of 0 as
// 1, and 32-bit overflow wraps. A tile standing both in a correct and in a wrong equation ends
// not correct. OnComplete is raised only by a successful TryAddedCell that leaves every square
// filled and correct. The board keeps its own copies of the grid and reward lists.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "mathcross/model/CellsContainer.h"

namespace morvik::mathcross {

class Board : public CellsContainer {
public:
    // Holds the tiles as given; raises nothing and checks nothing, so the owner can wire its
    // listeners first and then call CheckCrossState.
    Board(std::vector<CellPtr> cells, std::vector<engine::Int2> gridIndexes,
          std::vector<engine::Int2> rewardsIndexes, engine::Int2 size);

    const std::vector<engine::Int2>& GridIndexes() const { return _gridIndexes; }
    engine::Int2 Size() const { return _size; }
    const std::vector<engine::Int2>& RewardsIndexes() const { return _rewardsIndexes; }

    engine::CallbackList<engine::Int2> OnCollectReward;
    engine::CallbackList<> OnComplete;

    // The container's operation, then the reward on the tile's square, then the check.
    void AddedCell(CellPtr model, engine::Action<> midAction) override;
    // The container's operation, then the check (also when nothing was removed).
    void RemoveCell(CellPtr model) override;

    // Puts `model` on `index`: refused outside the grid and on a locked tile. A tile moved on
    // the board swaps with the occupant; a tile from the pocket displaces it off the board.
    bool TryAddedCell(CellPtr model, engine::Int2 index);
    // Whether TryAddedCell would put a tile on `index`: a grid square not held by a locked tile.
    bool CanTakeAt(engine::Int2 index) const;
    void CheckCrossState();
    // Every grid square holds a tile and every such tile is correct; true for an empty grid.
    bool IsComplete() const;

private:
    struct SideResult {
        int32_t Value = 0;
        bool IsComplete = false;
    };
    // The first held tile on each square, taken once per check: the line walks of a check look
    // squares up many times, and a scan of every tile per look-up grows with the board squared.
    using SquareTiles = std::unordered_map<engine::Int2, CellPtr, engine::Int2Hash>;

    bool IsInGrid(engine::Int2 index) const { return _gridSet.contains(index); }
    void CheckLine(const SquareTiles& tiles, const CellPtr& equal, engine::Int2 direction,
                   std::vector<CellPtr>& correct, std::vector<CellPtr>& wrong) const;
    SideResult CalculateResult(const SquareTiles& tiles, engine::Int2 index,
                               engine::Int2 direction) const;
    void SetLineCellsCorrect(const SquareTiles& tiles, engine::Int2 index, engine::Int2 direction,
                             std::vector<CellPtr>& target) const;

    std::vector<engine::Int2> _gridIndexes;
    std::unordered_set<engine::Int2, engine::Int2Hash> _gridSet;
    std::vector<engine::Int2> _rewardsIndexes;
    engine::Int2 _size;
};

}  // namespace morvik::mathcross
