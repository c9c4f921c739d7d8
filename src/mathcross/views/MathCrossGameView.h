// The math-cross game scene's view. When the scene's start data arrives it creates the game
// (which continues the saved game of the level or generates one), lays out the board and the
// tray, makes one tile view per tile and then follows the model: every tile that enters or leaves
// the board or the tray is carried there by its view (0.3 s onto the board, 0.2 s in the tray).
// When a dragged tile is released, the view tries the board square under the tile and its eight
// half-square neighbours in the fixed order (middle, down, up, left, right, then the diagonals);
// when the board refuses all nine, the tile goes to the tray.
//
// A tile the lamp hint locks is announced by the game's OnLockCell; its view then loses its drag
// handle, so the player can no longer move it, exactly like the tiles fixed from the start.
//
// "allCellsToBoard" = true in the level's custom data (a debug aid) puts every tray tile on the
// square it was generated for, at most 1000 tries. It runs once the view has announced its
// initialisation, so a fresh level that fills itself in ends as a win that reaches the scene's
// listeners (the win menu opens).
//
// Start data read from the level's custom data: "difficult" (LevelDifficult; Unknown when absent,
// which continues the saved game) and "allCellsToBoard" (bool).
//
// Designer fields (besides GameView's `_gameConfig`, a MathCrossGameConfig, and `_gameMenu`):
// `_boardView`, `_pocketView`, `_cellViewPrefab` (an inactive tile blueprint with a CellView, the
// size of a board square), `_timerText`, `_difficultText`, `_touchableController`. The element
// also needs the SceneParams that delivers the start data. Services injected: the level progress
// and the resources.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "frame/GameParams.h"
#include "frame/InjectService.h"
#include "game/GameView.h"
#include "game/RewardResourceModule.h"
#include "game/TouchInput.h"
#include "mathcross/game/IGameView.h"
#include "mathcross/game/MathCrossGame.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/LevelDifficult.h"
#include "mathcross/model/Pocket.h"
#include "mathcross/views/BoardView.h"
#include "mathcross/views/CellView.h"
#include "mathcross/views/PocketView.h"
#include "menus/TextTimer.h"
#include "services/LevelsProgressService.h"
#include "services/ResourcesService.h"

namespace morvik::mathcross {

class MathCrossGameView : public GameView, public IGameView {
    ENGINE_COMPONENT(MathCrossGameView)

    static constexpr float BOARD_MOVE_DURATION = 0.3f;
    static constexpr int ALL_CELLS_TO_BOARD_TRIES = 1000;

    engine::Handle<BoardView> _boardView;                                 // designer-set
    engine::Handle<PocketView> _pocketView;                               // designer-set
    engine::Handle<CellView> _cellViewPrefab;                             // designer-set
    engine::Handle<menus::TextTimer> _timerText;                          // designer-set
    engine::Handle<engine::Text> _difficultText;                          // designer-set
    engine::Handle<framework::TouchableController> _touchableController;  // designer-set

    void InitWithLevelNumber(const morvik::GameParams& gameParams) override;
    void Init(LevelDifficult difficult, std::shared_ptr<Board> board,
              std::shared_ptr<Pocket> pocket,
              std::shared_ptr<RewardResourceModule> rewardResourceModule) override;

    MathCrossGame* MathCross() const { return dynamic_cast<MathCrossGame*>(_game.get()); }
    // The game's containers, shared with it; none before the game exists.
    const std::shared_ptr<Board>& GetBoard() const { return _board; }
    const std::shared_ptr<Pocket>& GetPocket() const { return _pocket; }
    // Every tile view, in creation order (board tiles first, then the tray's).
    std::vector<CellView*> AllCellsViews() const { return LiveTargets(_allCellsViews); }
    // The view of `tile`, or nullptr.
    CellView* FindCellView(const Cell* tile) const;

    void Awake() override;
    void OnDestroy() override;
    void ListInjectFields(InjectFieldList& fields) override;

private:
    void CreateCellViews(const std::vector<CellPtr>& tiles, CellsParentView* container);
    void AllCellsToBoard();
    void ListenToModel(bool listen);

    void OnAddedCellBoard(CellPtr tile);
    void OnRemoveCellBoard(CellPtr tile);
    void OnAddedCellPocket(CellPtr tile);
    void OnRemoveCellPocket(CellPtr tile);
    void OnEndTouch(framework::Touchable* touchable);
    void OnLockCell(CellPtr tile);

    InjectField<LevelsProgressService> _levelsProgressService;
    InjectField<ResourcesService> _resourcesService;
    std::vector<engine::Handle<CellView>> _allCellsViews;
    std::shared_ptr<Pocket> _pocket;
    std::shared_ptr<Board> _board;
};

}  // namespace morvik::mathcross
