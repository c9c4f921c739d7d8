// The math-cross puzzle as a game: it continues the saved game of its level or generates a new
// one, builds the board and the tray, registers its modules (saver, timer, coin counter, in that
// order), keeps every tile in exactly one container while the player moves tiles, saves after
// every change, ends with a win when the board is complete, and offers the lamp hint.
//
// A saved game that cannot be continued (not JSON, or not a level a game can have reached) is
// never trusted: an error line, the saved game is dropped and a new level of the requested
// difficulty is generated (Senang when the request was Unknown, which asks to continue).
//
// The comforts: every player move (MoveTile) is kept so it can be undone, "Ulang" (Restart) sends
// every movable tile back to the tray, and the lamp hints used are counted (a hint counts before
// its placement, so the win it brings counts it). Moves, the count and the time go with the saved
// game. Undo and "Ulang" only act while the game is played; neither pays a reward again nor
// moves a locked tile (MoveHistory). A won game counts in the statistics of its difficulty
// (MathCrossStats), once.
//
// A collected reward is saved as soon as it is gone from the board and again once the view has
// paid its coin, so a game left right after a collection cannot offer the same reward twice.
//
// Construction runs in a fixed order: the level, the timer, the coin counter, the saver's Init,
// a first save (so the level is Started before anything happens), the listeners, the view's Init,
// the hints, and last the first equation check, whose colours reach the tile views the view has
// made. The board and tray are shared with the view; the game stops listening to them when it is
// destroyed.
#pragma once

#include <memory>
#include <span>

#include "engine/core/Callback.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/RewardResourceModule.h"
#include "mathcross/game/IGameView.h"
#include "mathcross/game/MathCrossGameConfig.h"
#include "mathcross/game/MathCrossSavable.h"
#include "mathcross/game/MoveHistory.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/Cell.h"
#include "mathcross/model/LevelDifficult.h"
#include "mathcross/model/Pocket.h"

namespace morvik::mathcross {

class MathCrossGame : public Game {
public:
    static constexpr int32_t SignAdd = mathcross::SignAdd;
    static constexpr int32_t SignSub = mathcross::SignSub;
    static constexpr int32_t SignDiv = mathcross::SignDiv;
    static constexpr int32_t SignMul = mathcross::SignMul;
    static constexpr int32_t SignEql = mathcross::SignEql;

    // `savable`, `gameConfig` and `gameView` may each be none.
    MathCrossGame(std::shared_ptr<MathCrossSavable> savable,
                  std::shared_ptr<const MathCrossGameConfig> gameConfig, LevelDifficult difficult,
                  IGameView* gameView);
    ~MathCrossGame() override;

    LevelDifficult Difficult() const { return _difficult; }

    // A player's drop of `tile`: the first square of `squares` the board takes, else the tray.
    // Kept as a move to undo when anything changed; true when the tile went onto the board.
    bool MoveTile(const CellPtr& tile, std::span<const engine::Int2> squares);
    bool CanUndo() const { return IsPlaying() && _comforts->History.CanUndo(); }
    // Takes the last move back; false when there is none or the game is over.
    bool Undo();
    // "Ulang": every movable tile back to the tray; false when none is out or the game is over.
    bool Restart();
    // The lamp hints used in this game, also before it was continued.
    int32_t HintsUsed() const { return _comforts->HintsUsed; }

    // Ends the game as a win without saving; for a debug control.
    void SimulateEndGame() override;
    void Destroy() override;

    // Raised, after the lock is saved, with each tile the lamp hint has locked, so a view can stop
    // accepting drags of it.
    engine::CallbackList<CellPtr> OnLockCell;

protected:
    void InitHints() override;

private:
    // Builds the board and tray from the saved game, or generates them; gives the start time and
    // coins.
    void BuildLevel(MathCrossSavable* savable, int32_t& seconds, int32_t& coins);
    void GenerateLevel(LevelDifficult difficult);
    void AddListeners();
    void RemoveListeners();

    void OnAddedCellBoard(CellPtr cell);
    void OnRemoveCellBoard(CellPtr cell);
    void OnAddedCellPocket(CellPtr cell);
    void OnRemoveCellPocket(CellPtr cell);
    void OnCompleteBoard();
    void OnCollectRewardBoard(engine::Int2 square);
    void OnChangeCoins(int32_t coins);
    void OnLockCellLamp(CellPtr cell);
    void OnPlaceLamp(CellPtr cell);
    bool IsPlaying() const { return GameState == GameStateType::Play; }

    std::shared_ptr<const MathCrossGameConfig> _config;
    std::shared_ptr<MathCrossSavable> _mathCrossSavable;
    LevelDifficult _difficult;
    std::shared_ptr<Board> _board;
    std::shared_ptr<Pocket> _pocket;
    std::shared_ptr<RewardResourceModule> _rewardResourceModule;
    std::shared_ptr<GameComforts> _comforts = std::make_shared<GameComforts>();
    bool _isListening = false;
    bool _winCounted = false;
};

}  // namespace morvik::mathcross
