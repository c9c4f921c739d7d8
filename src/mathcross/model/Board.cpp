/*
 * Keeps tiles on a fixed grid and judges the equations they form. A placement goes through
 * TryAddedCell, which moves the tile, settles the square's former occupant and tests for
 * completion; the container changes on the way rerun CheckCrossState. That check starts from the
 * equals tiles, evaluates both sides along each axis and writes the verdict into the tiles, where
 * IsComplete reads it. Completion must therefore be tested after the last check.
 */
#include "mathcross/model/Board.h"

#include <algorithm>
#include <utility>

#include "mathcross/model/WrappingMath.h"

namespace morvik::mathcross {

namespace {

constexpr engine::Int2 Horizontal{1, 0};
constexpr engine::Int2 Vertical{0, 1};

// Square arithmetic that wraps: a saved game may name squares at the edge of the 32-bit range.
engine::Int2 Step(engine::Int2 index, engine::Int2 direction) {
    return {WrapAdd(index.x, direction.x), WrapAdd(index.y, direction.y)};
}

engine::Int2 Opposite(engine::Int2 direction) {
    return {-direction.x, -direction.y};
}

template <typename Tiles>
CellPtr TileOn(const Tiles& tiles, engine::Int2 index) {
    auto found = tiles.find(index);
    return found == tiles.end() ? nullptr : found->second;
}

}  // namespace

// Members initialise in declaration order, so _gridSet is built from the filled member
// _gridIndexes; the parameter of similar name has already been moved from.
Board::Board(std::vector<CellPtr> cells, std::vector<engine::Int2> gridIndexes,
             std::vector<engine::Int2> rewardsIndexes, engine::Int2 size)
    : _gridIndexes(std::move(gridIndexes)),
      _gridSet(_gridIndexes.begin(), _gridIndexes.end()),
      _rewardsIndexes(std::move(rewardsIndexes)),
      _size(size) {
    // Missing tiles are dropped here and refused by AddedCell, which lets the loops over _cells
    // dereference without a test.
    for (CellPtr& cell : cells)
        if (cell) _cells.push_back(std::move(cell));
}

void Board::AddedCell(CellPtr model, engine::Action<> midAction) {
    CellsContainer::AddedCell(model, std::move(midAction));
    if (!model) return;
    const engine::Int2 index = model->CurrentIndex;
    auto reward = std::find(_rewardsIndexes.begin(), _rewardsIndexes.end(), index);
    if (reward != _rewardsIndexes.end()) {
        // Erased before the event is raised, so a listener that re-enters the board cannot collect
        // the same reward again.
        _rewardsIndexes.erase(reward);
        OnCollectReward.Invoke(index);
    }
    CheckCrossState();
}

void Board::RemoveCell(CellPtr model) {
    CellsContainer::RemoveCell(std::move(model));
    CheckCrossState();
}

bool Board::CanTakeAt(engine::Int2 index) const {
    if (!IsInGrid(index)) return false;
    const CellPtr occupant = GetCell(index);
    return !occupant || !occupant->IsLocked;
}

bool Board::TryAddedCell(CellPtr model, engine::Int2 index) {
    if (!model || !CanTakeAt(index)) return false;
    // Looked up before the tile moves, since afterwards two tiles share the square and GetCell
    // returns whichever is held first.
    CellPtr occupant = GetCell(index);

    const bool wasOnBoard = Contains(model);
    const engine::Int2 oldIndex = model->CurrentIndex;
    model->SetCurrentIndex(index);
    AddedCell(model, nullptr);

    // Example: a tile from (5,1) dropped on (2,0) sends the occupant to (5,1). A tile dropped on
    // its own square is its own occupant and gets the same index back. Either branch reruns the
    // check once the two tiles no longer share a square, replacing the verdict reached while they
    // did.
    if (occupant) {
        if (wasOnBoard) {
            occupant->SetCurrentIndex(oldIndex);
            AddedCell(occupant, nullptr);
        } else {
            RemoveCell(occupant);
        }
    }
    if (IsComplete()) OnComplete.Invoke();
    return true;
}

void Board::CheckCrossState() {
    // Listeners of OnChange may re-enter the board, so walk a snapshot of the tiles.
    const std::vector<CellPtr> cells = _cells;
    // Starting values for tiles that no complete equation covers: unlocked ones count as correct,
    // locked ones do not.
    for (const CellPtr& cell : cells) cell->SetIsCorrect(!cell->IsLocked);

    SquareTiles tiles;
    // try_emplace keeps the first tile held on a square, the same one GetCell would return.
    for (const CellPtr& cell : cells) tiles.try_emplace(cell->CurrentIndex, cell);
    std::vector<CellPtr> correct;
    std::vector<CellPtr> wrong;
    for (const CellPtr& cell : cells) {
        if (!cell->IsEqual()) continue;
        CheckLine(tiles, cell, Horizontal, correct, wrong);
        CheckLine(tiles, cell, Vertical, correct, wrong);
    }
    for (const CellPtr& cell : correct) cell->SetIsCorrect(true);
    // Wrong goes last, so a crossing of a correct and a wrong equation ends not correct.
    for (const CellPtr& cell : wrong) cell->SetIsCorrect(false);
}

bool Board::IsComplete() const {
    for (engine::Int2 index : _gridIndexes) {
        CellPtr cell = GetCell(index);
        if (!cell || !cell->IsCorrect()) return false;
    }
    return true;
}

void Board::CheckLine(const SquareTiles& tiles, const CellPtr& equal, engine::Int2 direction,
                      std::vector<CellPtr>& correct, std::vector<CellPtr>& wrong) const {
    const SideResult left = CalculateResult(tiles, equal->CurrentIndex, Opposite(direction));
    const SideResult right = CalculateResult(tiles, equal->CurrentIndex, direction);
    // An equation with a gap goes into neither list, so it changes no tile. The same happens along
    // an axis where the equals tile has no neighbour on one side.
    if (!left.IsComplete || !right.IsComplete) return;
    std::vector<CellPtr>& target = left.Value == right.Value ? correct : wrong;
    // Both walks begin on the equals tile, so it is listed twice and its OnChange is raised for
    // each entry.
    SetLineCellsCorrect(tiles, equal->CurrentIndex, direction, target);
    SetLineCellsCorrect(tiles, equal->CurrentIndex, Opposite(direction), target);
}

Board::SideResult Board::CalculateResult(const SquareTiles& tiles, engine::Int2 index,
                                         engine::Int2 direction) const {
    // Walking away from the equals sign and inserting at the front leaves the left side in
    // reading order; the right side comes out reversed, which a single number does not mind.
    std::vector<CellPtr> side;
    while (true) {
        CellPtr cell = TileOn(tiles, Step(index, direction));
        if (!cell) return {};
        side.insert(side.begin(), cell);
        // The walk ends when the square after the one just read lies outside the grid; a grid
        // square without a tile instead makes the side incomplete.
        if (!IsInGrid(Step(Step(index, direction), direction))) break;
        index = Step(index, direction);
    }

    int32_t accumulator = 0;
    // Adding to 0 takes in the first number unchanged: 2 + 3 x 4 runs through 2 and 5 to 20, not
    // 14.
    int32_t pending = SignAdd;
    for (const CellPtr& cell : side) {
        // An equals tile met on the walk is neither sign nor number, so it leaves the result and
        // the pending operator alone.
        if (cell->IsSign()) {
            pending = cell->Value;
        } else if (cell->IsNumber()) {
            switch (pending) {
                case SignAdd:
                    accumulator = WrapAdd(accumulator, cell->Value);
                    break;
                case SignSub:
                    accumulator = WrapSub(accumulator, cell->Value);
                    break;
                case SignMul:
                    accumulator = WrapMul(accumulator, cell->Value);
                    break;
                case SignDiv:
                    accumulator = WrapDiv(accumulator, cell->Value);
                    break;
            }
        }
    }
    return {accumulator, true};
}

void Board::SetLineCellsCorrect(const SquareTiles& tiles, engine::Int2 index,
                                engine::Int2 direction, std::vector<CellPtr>& target) const {
    // A grid square without a tile adds nothing; the walk still ends at the grid's edge.
    for (; IsInGrid(index); index = Step(index, direction)) {
        if (CellPtr cell = TileOn(tiles, index)) target.push_back(std::move(cell));
    }
}

}  // namespace morvik::mathcross
