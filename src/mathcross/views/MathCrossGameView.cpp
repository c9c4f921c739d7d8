/*
 * Joins the game model to the tile views in both directions. InitWithLevelNumber builds the game
 * and hands it this view; Init receives the board and tray, subscribes to them and creates the
 * views, and it must have run by the time the game is constructed, because _board is used right
 * after. From then on a released tile goes to the model as a list of squares to try, and the
 * model's added and removed events, not the touch handler, move the view between containers.
 */
#include "mathcross/views/MathCrossGameView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/RectBoardExtensions.h"
#include "game/GameTimer.h"
#include "mathcross/game/MathCrossSavable.h"

namespace morvik::mathcross {

using engine::Action;
using framework::Touchable;

void MathCrossGameView::ListInjectFields(InjectFieldList& fields) {
    GameView::ListInjectFields(fields);
    fields.Add(_levelsProgressService);
    fields.Add(_resourcesService);
}

void MathCrossGameView::Awake() {
    GameView::Awake();
    if (auto* controller = _touchableController.Get())
        controller->OnEndTouch += Action<Touchable*>::Bind(this, &MathCrossGameView::OnEndTouch);
}

void MathCrossGameView::InitWithLevelNumber(const morvik::GameParams& gameParams) {
    GameView::InitWithLevelNumber(gameParams);
    auto savable =
        std::make_shared<MathCrossSavable>(gameParams.LevelNumber, _levelsProgressService.Get());
    const ParamTable* custom = gameParams.CustomData.get();
    const LevelDifficult difficult =
        custom ? custom->GetOr("difficult", LevelDifficult::Unknown) : LevelDifficult::Unknown;
    // A config of another type casts to null; the error is logged only when one was set, so an
    // absent config passes silently.
    auto config = std::dynamic_pointer_cast<const MathCrossGameConfig>(_gameConfig);
    if (_gameConfig && !config)
        engine::Log::Error(
            "MathCrossGameView: _gameConfig is not a MathCrossGameConfig; the game plays the "
            "built-in difficulty rows");

    auto game = std::make_shared<MathCrossGame>(savable, config, difficult, this);
    // Set only once the constructor has returned, so MathCross() cannot give the new game to code
    // that runs during construction.
    _game = game;
    if (auto* timerText = _timerText.Get()) timerText->Init(game->GetGameModule<GameTimer>());
    // Subscribed after construction, so a lock announced while the game is being built does not
    // reach OnLockCell.
    game->OnLockCell += Action<CellPtr>::Bind(this, &MathCrossGameView::OnLockCell);

    if (custom && custom->GetOr("allCellsToBoard", false)) {
        OnInitComplete += Action<>::Bind(this, &MathCrossGameView::AllCellsToBoard);
    } else {
        // The state is checked once on either path: here for a normal start, or at the end of
        // AllCellsToBoard after the tiles have been placed.
        _board->CheckCrossState();
    }
}

void MathCrossGameView::AllCellsToBoard() {
    // Unsubscribing first makes this a single run, even if OnInitComplete is announced again.
    OnInitComplete -= Action<>::Bind(this, &MathCrossGameView::AllCellsToBoard);
    // A tray tile still knows the square it was generated for; a tile the board refuses stays,
    // so the tries are bounded instead of the loop.
    for (int i = 0; i < ALL_CELLS_TO_BOARD_TRIES && !_pocket->Cells().empty(); ++i) {
        CellPtr tile = _pocket->Cells().front();
        _board->TryAddedCell(tile, tile->CurrentIndex);
    }
    _board->CheckCrossState();
}

void MathCrossGameView::Init(LevelDifficult difficult, std::shared_ptr<Board> board,
                             std::shared_ptr<Pocket> pocket,
                             std::shared_ptr<RewardResourceModule> rewardResourceModule) {
    if (auto* label = _difficultText.Get()) label->text = ToString(difficult);
    // The handlers must come off the old containers before the pointers are replaced, since the
    // old ones cannot be reached afterwards. On the first call both pointers are null and this
    // does nothing.
    ListenToModel(false);
    _board = std::move(board);
    _pocket = std::move(pocket);
    ListenToModel(true);
    if (rewardResourceModule) rewardResourceModule->SetResourcesService(_resourcesService.Get());

    BoardView* boardView = _boardView.Get();
    PocketView* pocketView = _pocketView.Get();
    if (!boardView || !pocketView)
        engine::Log::Error("MathCrossGameView: _boardView or _pocketView is not set");
    if (boardView) boardView->Init(_board, rewardResourceModule);
    if (pocketView) pocketView->Init(_pocket);
    // Asked for after BoardView::Init, because the container views size and scale their container
    // themselves.
    if (auto* controller = _touchableController.Get(); controller && boardView)
        controller->Init(boardView->CellsParentLocalScale());
    // Board before tray: this order is the one AllCellsViews() reports. A missing container view
    // does not stop the tile views from being created; they then stay under this element.
    CreateCellViews(_board->Cells(), boardView);
    CreateCellViews(_pocket->Cells(), pocketView);
}

void MathCrossGameView::CreateCellViews(const std::vector<CellPtr>& tiles,
                                        CellsParentView* container) {
    CellView* blueprint = _cellViewPrefab.Get();
    if (!blueprint) {
        if (!tiles.empty()) engine::Log::Error("MathCrossGameView: _cellViewPrefab is not set");
        return;
    }
    framework::TouchableController* controller = _touchableController.Get();
    for (const CellPtr& tile : tiles) {
        engine::GameObject* copy = blueprint->Owner()->Copy(Owner());
        copy->SetActive(true);
        auto* view = copy->GetComponent<CellView>();
        // The tile has to be set before AddedCell, which ignores a view without a model and would
        // leave it unrecorded. The duration 0 places it without animation.
        view->Init(tile);
        if (container) container->AddedCell(view, 0);
        _allCellsViews.emplace_back(view);
        if (Touchable* touchable = view->GetTouchable(); touchable && controller)
            controller->RegistrTouchable(touchable);
    }
}

// A linear search that passes over views already destroyed; the result may be nullptr, so callers
// check it or hand it to a method that accepts it.
CellView* MathCrossGameView::FindCellView(const Cell* tile) const {
    for (const auto& handle : _allCellsViews)
        if (CellView* view = handle.Get(); view && view->Model().get() == tile) return view;
    return nullptr;
}

void MathCrossGameView::ListenToModel(bool listen) {
    // Both containers or neither: with one missing, nothing is subscribed or removed.
    if (!_board || !_pocket) return;
    using Self = MathCrossGameView;
    // The actions are bound anew on each call, so removal relies on two bindings of the same
    // object and method comparing equal.
    const auto addedBoard = Action<CellPtr>::Bind(this, &Self::OnAddedCellBoard);
    const auto removeBoard = Action<CellPtr>::Bind(this, &Self::OnRemoveCellBoard);
    const auto addedPocket = Action<CellPtr>::Bind(this, &Self::OnAddedCellPocket);
    const auto removePocket = Action<CellPtr>::Bind(this, &Self::OnRemoveCellPocket);
    if (listen) {
        _board->OnAddedCell += addedBoard;
        _board->OnRemoveCell += removeBoard;
        _pocket->OnAddedCell += addedPocket;
        _pocket->OnRemoveCell += removePocket;
    } else {
        _board->OnAddedCell -= addedBoard;
        _board->OnRemoveCell -= removeBoard;
        _pocket->OnAddedCell -= addedPocket;
        _pocket->OnRemoveCell -= removePocket;
    }
}

void MathCrossGameView::OnAddedCellBoard(CellPtr tile) {
    if (BoardView* boardView = _boardView.Get())
        boardView->AddedCell(FindCellView(tile.get()), BOARD_MOVE_DURATION);
}

void MathCrossGameView::OnRemoveCellBoard(CellPtr tile) {
    if (BoardView* boardView = _boardView.Get()) boardView->RemoveCell(FindCellView(tile.get()));
}

// For a tile without a view the base class ignores the nullptr, but the tray is still packed
// again.
void MathCrossGameView::OnAddedCellPocket(CellPtr tile) {
    if (PocketView* pocketView = _pocketView.Get())
        pocketView->AddedCell(FindCellView(tile.get()), PocketView::_moveDuration);
}

void MathCrossGameView::OnRemoveCellPocket(CellPtr tile) {
    if (PocketView* pocketView = _pocketView.Get())
        pocketView->RemoveCell(FindCellView(tile.get()));
}

void MathCrossGameView::OnEndTouch(Touchable* touchable) {
    CellView* view = touchable ? touchable->Owner()->GetComponent<CellView>() : nullptr;
    if (!view || !view->Model() || !_board || !_pocket) return;
    const CellPtr tile = view->Model();
    // Where the tile's pivot is now, lifted as it was dragged; canvases cover the screen, so its
    // world position is its screen point.
    const engine::Vec2 screen = view->Rect().Position().XY();
    std::vector<engine::Int2> tried;
    if (BoardView* boardView = _boardView.Get()) {
        const engine::Vec2 square = boardView->ConvertScreenPositionToIndex(screen);
        // Each offset shifts the point by half a square before rounding. From (3.2, 4.6) the
        // middle gives (3, 5), one step right gives (3.7, 4.6) and so (4, 5), and one step left
        // gives (2.7, 4.6), which is (3, 5) again; the list may therefore hold a square more than
        // once. Without a board view it stays empty.
        for (engine::Int2 offset : RectBoardExtensions::MidAndNeighbors8)
            tried.push_back({RectBoardExtensions::RoundHalfToEven(square.x + 0.5f * offset.x),
                             RectBoardExtensions::RoundHalfToEven(square.y + 0.5f * offset.y)});
    }
    // Through the game, which keeps the move for undo; without one the model takes it directly.
    if (MathCrossGame* game = MathCross()) {
        game->MoveTile(tile, tried);
        return;
    }
    // The first square that accepts the tile wins, so the order of the offsets decides between
    // neighbours.
    for (engine::Int2 square : tried)
        if (_board->TryAddedCell(tile, square)) return;
    _pocket->AddedCell(tile, nullptr);
}

void MathCrossGameView::OnLockCell(CellPtr tile) {
    CellView* view = FindCellView(tile.get());
    if (!view) return;
    // Unregistered before Lock(), while the view can still be asked for its touchable; locking
    // takes the drag handle away.
    if (auto* controller = _touchableController.Get())
        controller->UnregistrTouchable(view->GetTouchable(), true);
    view->Lock();
}

void MathCrossGameView::OnDestroy() {
    MathCrossGame* game = MathCross();
    GameView::OnDestroy();
    if (game) game->OnLockCell -= Action<CellPtr>::Bind(this, &MathCrossGameView::OnLockCell);
    if (auto* controller = _touchableController.Get())
        controller->OnEndTouch -= Action<Touchable*>::Bind(this, &MathCrossGameView::OnEndTouch);
    // This view's own shared pointers keep the board and tray alive up to here, so their events
    // can still be reached.
    ListenToModel(false);
}

}  // namespace morvik::mathcross
