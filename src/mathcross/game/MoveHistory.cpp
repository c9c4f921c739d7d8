#include "mathcross/game/MoveHistory.h"

#include <algorithm>

namespace morvik::mathcross {

namespace {

CellPtr FindTile(const std::vector<CellPtr>& cells, engine::Int2 key) {
    for (const CellPtr& cell : cells)
        if (cell->CorrectIndex == key) return cell;
    return nullptr;
}

}  // namespace

MoveHistory::Layout MoveHistory::Capture(const Board& board, const Pocket& pocket) {
    Layout layout;
    for (const CellPtr& cell : board.Cells())
        if (!cell->IsLocked) layout.Tiles.push_back({cell->CorrectIndex, cell->CurrentIndex});
    for (const CellPtr& cell : pocket.Cells())
        if (!cell->IsLocked) layout.Tiles.push_back({cell->CorrectIndex, std::nullopt});
    return layout;
}

void MoveHistory::Record(const Layout& before, const Board& board, const Pocket& pocket) {
    const Layout after = Capture(board, pocket);
    MoveStep step;
    for (const TileStep& was : before.Tiles) {
        const auto now = std::find_if(after.Tiles.begin(), after.Tiles.end(),
                                      [&](const TileStep& t) { return t.Tile == was.Tile; });
        // A tile missing now was locked by the move; locked tiles are never moved back.
        if (now != after.Tiles.end() && now->From != was.From) step.push_back(was);
    }
    if (!step.empty()) _steps.push_back(std::move(step));
}

bool MoveHistory::Undo(Board& board, Pocket& pocket) {
    if (_steps.empty()) return false;
    const MoveStep step = std::move(_steps.back());
    _steps.pop_back();
    // Off the board first, so no tile of the step stands in the way of another's old square.
    std::vector<std::pair<CellPtr, engine::Int2>> toPlace;
    for (const TileStep& back : step) {
        CellPtr tile = FindTile(board.Cells(), back.Tile);
        if (!tile) tile = FindTile(pocket.Cells(), back.Tile);
        if (!tile || tile->IsLocked) continue;
        const bool onBoard = FindTile(board.Cells(), back.Tile) != nullptr;
        if (back.From && onBoard && tile->CurrentIndex == *back.From) continue;
        if (onBoard) pocket.AddedCell(tile, nullptr);
        if (back.From) toPlace.emplace_back(tile, *back.From);
    }
    // A square a locked tile holds now refuses, and the tile stays in the tray.
    for (const auto& [tile, square] : toPlace) board.TryAddedCell(tile, square);
    return true;
}

bool MoveHistory::Restart(Board& board, Pocket& pocket) {
    const Layout before = Capture(board, pocket);
    std::vector<CellPtr> movable;
    for (const CellPtr& cell : board.Cells())
        if (!cell->IsLocked) movable.push_back(cell);
    if (movable.empty()) return false;
    for (const CellPtr& cell : movable) pocket.AddedCell(cell, nullptr);
    Record(before, board, pocket);
    return true;
}

}  // namespace morvik::mathcross
