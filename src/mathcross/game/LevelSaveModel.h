// The saved math-cross game and its text.
//
// The text is one compact JSON object (no blank, no line break) with the members BoardSize,
// PocketSize, Seconds, Difficult, RewardResource, GridIndexes, RewardsIndexes, BoardCells and
// PocketCells, HintsUsed and UndoSteps, in that order; a square is {"x":..,"y":..}, a list an array, and a tile
// {"CorrectIndex":..,"CurrentIndex":..,"Value":..,"IsLocked":..}. A tile's IsCorrect and its
// listeners are never written: IsCorrect is recomputed when the game is continued. UndoSteps is
// a list of moves, each a list of {"Tile":<own square>,"From":<square>} ("From" left out for a
// tile that was in the tray), the last move last.
//
// HintsUsed and UndoSteps came later, as members after the others: a reader that skips unknown
// members (this one always has) continues a newer saved game without them, and this reader takes
// a saved game without them as one with no hint used and no move kept.
//
// The text comes back from a file the player can edit or a crash can damage, so reading is
// strict. Every member must be present with its own kind, and the level must be one a game can
// have reached: a board of 0 to 64 squares a side; a non-negative tray size that holds the tray's
// tiles, time and coin count; a known difficulty; grid squares on the board, each listed once;
// rewards on grid squares, each listed once; tile values that are numbers (1 and up) or signs;
// board tiles on grid squares, one per square; and every grid square the own square of exactly
// one tile, on the board or in the tray; no negative hint count. A member given twice in one
// object and nesting deeper than 256 are refused too. Anything else is refused with an error line
// (the JSON library's own names the line and column of a syntax fault). Moves that do not fit the level (a tile or a square not on its grid) drop alone,
// with a warning line: the game continues without its undo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "mathcross/game/MoveHistory.h"
#include "mathcross/model/Cell.h"
#include "mathcross/model/LevelDifficult.h"

namespace morvik::mathcross {

struct LevelSaveModel {
    engine::Int2 BoardSize;
    int32_t PocketSize = 0;
    int32_t Seconds = 0;
    LevelDifficult Difficult = LevelDifficult::Unknown;
    int32_t RewardResource = 0;
    std::vector<engine::Int2> GridIndexes;
    std::vector<engine::Int2> RewardsIndexes;
    std::vector<CellPtr> BoardCells;
    std::vector<CellPtr> PocketCells;
    int32_t HintsUsed = 0;
    std::vector<MoveStep> UndoSteps;

    // The compact text.
    std::string ToText() const;
    // The saved game in `text`; none, with an error line naming the fault, when the text is not
    // such a record or describes a level no game can have reached (its equations do not hold
    // with every tile on its own square, or its difficulty is none a game is played at).
    static std::optional<LevelSaveModel> FromText(std::string_view text);
    // The first fault that makes the record unusable, or an empty text when it is consistent.
    std::string FindInconsistency() const;
    // The first fault of UndoSteps against the level, or an empty text.
    std::string FindHistoryFault() const;
};

}  // namespace morvik::mathcross
