/*
 * Checks a generated level against the rules of the puzzle and returns the first fault as text, or
 * an empty string when there is none. CheckEquation judges a single line, and CheckGrid applies it
 * to each line before testing how the lines fit together. CheckGrid is for a level whose tiles are
 * all still on the board, because it rejects locked tiles; CheckTray is for the same level after
 * the tray is made, when board tiles must be locked. CheckTray ends by solving the level on a real
 * Board and Pocket, which moves the level's own tiles.
 */
#include "mathcross/generator/LevelChecks.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Format.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/Pocket.h"

namespace morvik::mathcross::testing {

namespace {

using engine::Int2;

bool IsEven(int32_t v) {
    return v % 2 == 0;
}

// Pairs compare x first and then y, so ordering by key is the column-major order the checks below
// ask for.
std::pair<int32_t, int32_t> Key(Int2 square) {
    return {square.x, square.y};
}

// Looks at the first two tiles only, so the line must already have passed CheckEquation.
bool IsHorizontal(const std::vector<CellPtr>& line) {
    return line[1]->CorrectIndex.y == line[0]->CorrectIndex.y;
}

}  // namespace

std::string CheckEquation(const std::vector<CellPtr>& line, int32_t maxNumber) {
    const size_t length = line.size();
    // Five squares hold two operands and a result, seven hold three operands and a result, each
    // with its signs between.
    if (length != 5 && length != 7) return "an equation of " + engine::ToText(length) + " squares";
    const Int2 first = line[0]->CorrectIndex;
    const Int2 step = line[1]->CorrectIndex - first;
    // Reading order is one step right or one step down; a line stored backwards or diagonally
    // fails here.
    if (!(step == Int2{1, 0}) && !(step == Int2{0, 1})) return "an equation not in reading order";
    for (size_t k = 0; k < length; ++k) {
        const Cell& cell = *line[k];
        if (!(cell.CorrectIndex == first + step * static_cast<int32_t>(k)))
            return "an equation with a gap";
        // Numbers stand at even places and the equals sign last but one. For five squares that is
        // number, operator, number, equals, number; both tests run on each tile, so an equals sign
        // in the operator's place is caught too.
        const bool wantsNumber = k % 2 == 0;
        const bool wantsEquals = k == length - 2;
        if (wantsNumber != cell.IsNumber() || wantsEquals != cell.IsEqual())
            return "an equation out of pattern";
        if (cell.IsNumber() && (cell.Value < 1 || cell.Value > maxNumber))
            return "a number out of range: " + engine::ToText(cell.Value);
        if (length == 7 && (cell.Value == SignMul || cell.Value == SignDiv))
            return "a long equation that multiplies or divides";
    }
    int64_t value = line[0]->Value;
    // Stops before the result: with five squares only k = 2 is an operand, with seven k = 2 and k
    // = 4.
    for (size_t k = 2; k + 2 < length; k += 2) {
        const int32_t op = line[k - 1]->Value;
        const int64_t operand = line[k]->Value;
        if (op == SignAdd) value += operand;
        if (op == SignSub) value -= operand;
        if (op == SignMul) value *= operand;
        if (op == SignDiv) {
            // The range check above has already ruled out a zero operand.
            if (value % operand != 0) return "an inexact division";
            value /= operand;
        }
    }
    if (value != line.back()->Value) return "an equation that does not hold";
    return "";
}

std::string CheckGrid(const LevelModel& level, int32_t maxNumber) {
    // The two lists are paired by index below, so their lengths must agree first.
    if (level.GridIndexes.size() != level.BoardCells.size()) return "squares and tiles differ";
    std::map<std::pair<int32_t, int32_t>, CellPtr> tiles;
    for (size_t i = 0; i < level.GridIndexes.size(); ++i) {
        const Int2 square = level.GridIndexes[i];
        const CellPtr& cell = level.BoardCells[i];
        // The comparison is strict, so a repeated square is reported here as well.
        if (i > 0 && Key(level.GridIndexes[i - 1]) >= Key(square)) return "not column-major";
        if (square.x < 0 || square.y < 0 || square.x >= level.Size.x || square.y >= level.Size.y)
            return "a square outside the grid";
        if (!(cell->CorrectIndex == square) || !(cell->CurrentIndex == square))
            return "a tile off its square";
        if (cell->IsLocked) return "a locked tile before the tray is made";
        // Numbers sit where both coordinates are even and signs where exactly one is odd. A line
        // from the origin to the right has numbers at x = 0, 2 and 4 and signs at x = 1 and 3; a
        // square with both odd belongs to no line.
        const int oddCoordinates = !IsEven(square.x) + !IsEven(square.y);
        if (cell->IsNumber() ? oddCoordinates != 0 : oddCoordinates != 1)
            return "a tile on a square of the wrong parity";
        tiles[Key(square)] = cell;
    }

    const std::vector<std::vector<CellPtr>>& lines = level.Lines();
    if (level.GridIndexes.empty()) return lines.empty() ? "" : "lines without squares";
    if (lines.empty()) return "squares without lines";
    std::set<std::pair<int32_t, int32_t>> covered;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<CellPtr>& line = lines[i];
        // Must come before the uses of line[1] and the ends below, which need a line of proper
        // length.
        if (std::string fault = CheckEquation(line, maxNumber); !fault.empty())
            return "line " + engine::ToText(i) + ": " + fault;
        for (const CellPtr& cell : line) {
            auto found = tiles.find(Key(cell->CorrectIndex));
            // Compares the pointers, not the values: crossing lines have to share the grid's own
            // tile, not hold an equal copy.
            if (found == tiles.end() || found->second != cell) return "a line tile not in the grid";
            covered.insert(Key(cell->CorrectIndex));
        }
        // The squares just before and just after a line must be bare. A line over x = 0 to 4 with
        // a tile at x = 5 would read on into its neighbour.
        const Int2 step = line[1]->CorrectIndex - line[0]->CorrectIndex;
        if (tiles.count(Key(line.front()->CorrectIndex - step)) ||
            tiles.count(Key(line.back()->CorrectIndex + step)))
            return "a line touching another end to end";
    }
    // Each covered square was found among the tiles, so equal counts mean that the two sets are
    // the same.
    if (covered.size() != tiles.size()) return "a tile in no line";
    if (!(lines[0][0]->CorrectIndex == Int2{0, 0})) return "a first line away from the origin";

    // Asking each line to cross an earlier one keeps the whole grid in one piece, and it also
    // fixes an order in which the lines can be laid.
    for (size_t j = 1; j < lines.size(); ++j) {
        bool sharesWithEarlier = false;
        for (size_t i = 0; i < j; ++i) {
            for (const CellPtr& cell : lines[j]) {
                if (std::find(lines[i].begin(), lines[i].end(), cell) == lines[i].end()) continue;
                if (!cell->IsNumber()) return "lines meeting at a sign";
                // Two lines in the same direction that share a tile lie on the same row or column,
                // so only a crossing counts as a join.
                const bool sameLine = IsHorizontal(lines[i]) == IsHorizontal(lines[j]);
                if (sameLine) return "lines overlapping on one row or column";
                sharesWithEarlier = true;
            }
        }
        if (!sharesWithEarlier) return "line " + engine::ToText(j) + " not joined to earlier ones";
    }
    return "";
}

std::string CheckTray(const LevelModel& level, const std::vector<std::vector<CellPtr>>& lines,
                      int32_t percentageToPocket) {
    std::map<std::pair<int32_t, int32_t>, int> holders;
    int64_t numbers = 0;
    int64_t equations = 0;  // one equals sign each
    for (const CellPtr& cell : level.BoardCells) {
        if (!cell->IsLocked) return "an unlocked board tile";
        // Board tiles are counted where they stand and tray tiles, further down, where they
        // belong; together they must cover each grid square once.
        holders[Key(cell->CurrentIndex)]++;
        numbers += cell->IsNumber();
        equations += cell->IsEqual();
    }
    for (size_t i = 1; i < level.BoardCells.size(); ++i) {
        if (Key(level.BoardCells[i - 1]->CurrentIndex) >= Key(level.BoardCells[i]->CurrentIndex))
            return "board tiles out of column-major order";
    }
    for (const CellPtr& cell : level.PocketCells) {
        if (!cell->IsNumber()) return "a sign in the tray";
        if (cell->IsLocked) return "a locked tile in the tray";
        if (!(cell->CurrentIndex == cell->CorrectIndex)) return "a tray tile off its square";
        holders[Key(cell->CorrectIndex)]++;
        ++numbers;
    }
    // Compared before the lookups below, because holders[...] adds an entry for a square it does
    // not know.
    if (holders.size() != level.GridIndexes.size()) return "board and tray do not fill the grid";
    for (Int2 square : level.GridIndexes)
        if (holders[Key(square)] != 1) return "a square held twice or not at all";

    if (level.GridIndexes.empty())
        return level.PocketCells.empty() && level.RewardIndexes.empty() ? ""
                                                                        : "a tray without a grid";

    std::set<std::pair<int32_t, int32_t>> rewards;
    for (Int2 square : level.RewardIndexes) {
        if (!rewards.insert(Key(square)).second) return "a reward placed twice";
        // A reward can only be collected by placing a tile, so its square must be one that the
        // tray has emptied.
        const bool emptied =
            std::any_of(level.PocketCells.begin(), level.PocketCells.end(),
                        [square](const CellPtr& cell) { return cell->CorrectIndex == square; });
        if (!emptied) return "a reward on a square that keeps its tile";
    }

    // The tray should hold the given percentage of the numbers, rounded down, but at least one
    // tile per equation. With 40 numbers, 10 equations and 30 percent the target is max(10, 12) =
    // 12.
    const int64_t target = std::max(equations, numbers * percentageToPocket / 100);
    if (static_cast<int64_t>(level.PocketCells.size()) > target)
        return "too many tiles in the tray";
    // Falling short is accepted only when no line has two numbers left on the board, as taking one
    // more would then strip some line of its last number.
    if (static_cast<int64_t>(level.PocketCells.size()) < target) {
        for (const std::vector<CellPtr>& line : lines) {
            const auto onBoard = std::count_if(line.begin(), line.end(), [](const CellPtr& cell) {
                return cell->IsNumber() && cell->IsLocked;
            });
            if (onBoard >= 2) return "a missed target while a line could still give";
        }
    }

    Board board(level.BoardCells, level.GridIndexes, level.RewardIndexes, level.Size);
    Pocket pocket(level.PocketCells, static_cast<int32_t>(level.PocketCells.size()));
    // Wires the two containers to each other, so that a tile entering one leaves the other and the
    // play-through below follows real moves.
    board.OnAddedCell += [&pocket](CellPtr cell) { pocket.RemoveCell(cell); };
    board.OnRemoveCell += [&pocket](CellPtr cell) { pocket.AddedCell(cell, nullptr); };
    pocket.OnAddedCell += [&board](CellPtr cell) { board.RemoveCell(cell); };
    size_t collected = 0;
    int completions = 0;
    board.OnCollectReward += [&collected](Int2) { ++collected; };
    board.OnComplete += [&completions] { ++completions; };
    // Comes after the listeners are attached, so that a board already complete at the start would
    // be counted.
    board.CheckCrossState();
    // Walks a copy, because each placement removes the tile from the pocket's list.
    for (const CellPtr& cell : std::vector<CellPtr>(pocket.Cells())) {
        // Tested before each placement, so only the last tile may complete the board.
        if (completions != 0) return "completed before the last tray tile";
        if (!board.TryAddedCell(cell, cell->CorrectIndex)) return "a tray tile refused its square";
    }
    if (!pocket.Cells().empty()) return "tiles left in the tray";
    if (completions != 1 || !board.IsComplete()) return "the solved board is not complete";
    // Each reward lies under a tray tile, so placing them all must collect exactly as many as the
    // level has and leave none on the board.
    if (collected != level.RewardIndexes.size() || !board.RewardsIndexes().empty())
        return "rewards left on the solved board";
    return "";
}

}  // namespace morvik::mathcross::testing
