// Checks of what every generated level must satisfy, written from the rules of the crossword,
// not from the generator's own bookkeeping. Each returns an empty text when the level passes,
// else a short description of the first fault found.
#pragma once

#include <string>
#include <vector>

#include "mathcross/model/Cell.h"
#include "mathcross/model/LevelModel.h"

namespace morvik::mathcross::testing {

// One equation, its tiles in reading order: 5 or 7 consecutive squares along an axis reading
// number, operator, number (, operator, number), equals, number; three operands only add and
// subtract; numbers in 1..maxNumber; read left to right with exact divisions it holds.
std::string CheckEquation(const std::vector<CellPtr>& line, int32_t maxNumber);

// A grid as GenerateBoard returns it, lines still present: squares in column-major order with
// their unlocked tiles; numbers on even-even squares, signs on squares with one odd coordinate;
// every line a valid equation made of the grid's own tiles, together covering the grid; the
// first starting at the origin; two lines meeting only at a shared number and never on the same
// row or column; no line touching another end to end; every later line sharing a number with
// an earlier one.
std::string CheckGrid(const LevelModel& level, int32_t maxNumber);

// A level after CellToPocket: board tiles locked and still in column-major order, tray tiles
// unlocked numbers on their generated squares, board and tray together holding each grid square
// once, rewards only on emptied squares and never twice, at most the target number of tiles in
// the tray, and (given the lines the level had before) a missed target only when no line could
// give another number. Finally every tray tile put on its own square must complete the board
// exactly once, collecting every reward.
std::string CheckTray(const LevelModel& level, const std::vector<std::vector<CellPtr>>& lines,
                      int32_t percentageToPocket);

}  // namespace morvik::mathcross::testing
