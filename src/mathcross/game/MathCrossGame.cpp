#include "mathcross/game/MathCrossGame.h"

#include "engine/core/Log.h"
#include "frame/PupilNotices.h"
#include "mathcross/game/LampHint.h"
#include "mathcross/game/MathCrossStats.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/DifficultRows.h"

namespace morvik::mathcross {

namespace {
constexpr const char* CoinId = "coin";
}

// BuildLevel has to run before the rest because it creates _board and _pocket, may replace
// _difficult, and supplies the seconds and coins that the timer and the coin module start from.
// The savable receives its objects through Init before the first Save asks for them.
MathCrossGame::MathCrossGame(std::shared_ptr<MathCrossSavable> savable,
                             std::shared_ptr<const MathCrossGameConfig> gameConfig,
                             LevelDifficult difficult, IGameView* gameView)
    : _config(std::move(gameConfig)), _difficult(difficult) {
    _savable = savable;
    _mathCrossSavable = savable;
    RegistrGameModule(savable);

    int32_t seconds = 0;
    int32_t coins = 0;
    BuildLevel(savable.get(), seconds, coins);

    auto timer = std::make_shared<GameTimer>(static_cast<float>(seconds), TimerType::Increase,
                                             TimerUpdateType::Seconds, nullptr);
    RegistrGameModule(timer);
    _rewardResourceModule = std::make_shared<RewardResourceModule>(CoinId, coins);
    RegistrGameModule(_rewardResourceModule);

    if (savable)
        savable->Init(_difficult, _board, _pocket, timer, _rewardResourceModule, _comforts);
    Save();
    AddListeners();
    if (gameView) gameView->Init(_difficult, _board, _pocket, _rewardResourceModule);
    MathCrossGame::InitHints();
    // Comes last, so that whatever this check raises finds the listeners, the view and the hints
    // already in place.
    _board->CheckCrossState();
}

MathCrossGame::~MathCrossGame() {
    RemoveListeners();
}

// Writes seconds and coins only when a saved game is continued; on both generating paths they keep
// the caller's 0.
void MathCrossGame::BuildLevel(MathCrossSavable* savable, int32_t& seconds, int32_t& coins) {
    if (!savable || !savable->IsExistSave()) {
        GenerateLevel(_difficult);
        return;
    }
    std::optional<LevelSaveModel> model = savable->Load();
    if (!model) {
        // Replaced before the log line is built, so the message names the difficulty that is
        // really generated.
        if (_difficult == LevelDifficult::Unknown) _difficult = LevelDifficult::Senang;
        engine::Log::ErrorFormat(
            "MathCrossGame: the saved game cannot be continued; it is dropped and a new {0} "
            "level is generated",
            ToString(_difficult));
        PupilNotices::Post(PupilNotices::GAME_NOT_RESTORED);
        savable->ResetSave();
        GenerateLevel(_difficult);
        return;
    }
    _board = std::make_shared<Board>(std::move(model->BoardCells), std::move(model->GridIndexes),
                                     std::move(model->RewardsIndexes), model->BoardSize);
    _pocket = std::make_shared<Pocket>(std::move(model->PocketCells), model->PocketSize);
    seconds = model->Seconds;
    coins = model->RewardResource;
    _comforts->HintsUsed = model->HintsUsed;
    _comforts->History = MoveHistory(std::move(model->UndoSteps));
    // The saved difficulty wins over the one passed to the constructor, so later steps such as the
    // win statistics use that of the continued level.
    _difficult = model->Difficult;
}

void MathCrossGame::GenerateLevel(LevelDifficult difficult) {
    const DifficultConfig config =
        _config ? _config->GetDifficultConfig(difficult)
                : FindDifficultRow(difficult).value_or(DifficultRows.front());
    LevelModel level = LevelsGenerator().Generate(config);
    // Taken before PocketCells is moved from below. With 12 generated tiles the tray gets size 12,
    // just enough to hold all of them.
    const auto pocketSize = static_cast<int32_t>(level.PocketCells.size());
    _board = std::make_shared<Board>(std::move(level.BoardCells), std::move(level.GridIndexes),
                                     std::move(level.RewardIndexes), level.Size);
    _pocket = std::make_shared<Pocket>(std::move(level.PocketCells), pocketSize);
}

void MathCrossGame::InitHints() {
    auto lamp = std::make_unique<LampHint>(_board, _pocket);
    lamp->OnLockCell += engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnLockCellLamp);
    lamp->OnPlace += engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnPlaceLamp);
    _hints.emplace();
    _hints->push_back(std::move(lamp));
}

// Ends the game directly, not through OnCompleteBoard, so a simulated win is not recorded in the
// statistics.
void MathCrossGame::SimulateEndGame() {
    Game::SimulateEndGame();
    EndGame(GameStateType::Win, GameEndReasonType::Unknown);
}

void MathCrossGame::Destroy() {
    Game::Destroy();
    RemoveListeners();
}

void MathCrossGame::AddListeners() {
    _board->OnAddedCell += engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnAddedCellBoard);
    _board->OnRemoveCell += engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnRemoveCellBoard);
    _board->OnComplete += engine::Action<>::Bind(this, &MathCrossGame::OnCompleteBoard);
    _pocket->OnAddedCell += engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnAddedCellPocket);
    _pocket->OnRemoveCell +=
        engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnRemoveCellPocket);
    _board->OnCollectReward +=
        engine::Action<engine::Int2>::Bind(this, &MathCrossGame::OnCollectRewardBoard);
    _rewardResourceModule->OnChangeValue +=
        engine::Action<int32_t>::Bind(this, &MathCrossGame::OnChangeCoins);
    _isListening = true;
}

// Runs from both Destroy and the destructor; the flag turns the second call into a no-op. Each
// binding here must mirror one in AddListeners.
void MathCrossGame::RemoveListeners() {
    if (!_isListening) return;
    _isListening = false;
    _board->OnAddedCell -= engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnAddedCellBoard);
    _board->OnRemoveCell -= engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnRemoveCellBoard);
    _board->OnComplete -= engine::Action<>::Bind(this, &MathCrossGame::OnCompleteBoard);
    _pocket->OnAddedCell -= engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnAddedCellPocket);
    _pocket->OnRemoveCell -=
        engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnRemoveCellPocket);
    _board->OnCollectReward -=
        engine::Action<engine::Int2>::Bind(this, &MathCrossGame::OnCollectRewardBoard);
    _rewardResourceModule->OnChangeValue -=
        engine::Action<int32_t>::Bind(this, &MathCrossGame::OnChangeCoins);
}

void MathCrossGame::OnAddedCellBoard(CellPtr cell) {
    _pocket->RemoveCell(cell);
    Save();
}

// The tray may announce the tile in turn, and OnAddedCellPocket then asks the board to remove it
// again; removing a tile already off the board must therefore end quietly.
void MathCrossGame::OnRemoveCellBoard(CellPtr cell) {
    _pocket->AddedCell(cell, nullptr);
    Save();
}

void MathCrossGame::OnAddedCellPocket(CellPtr cell) {
    _board->RemoveCell(cell);
    Save();
}

void MathCrossGame::OnRemoveCellPocket(CellPtr /*cell*/) {}

// Tries the squares in order and stops at the first that accepts the tile: if the first of three
// refuses and the second accepts, the third is never tried and the result is true. With no
// squares, or none accepting, the tile goes to the tray and the result is false.
bool MathCrossGame::MoveTile(const CellPtr& tile, std::span<const engine::Int2> squares) {
    // Captured before any placement, because the listeners change board and tray while
    // TryAddedCell runs.
    const MoveHistory::Layout before = MoveHistory::Capture(*_board, *_pocket);
    bool onBoard = false;
    for (engine::Int2 square : squares) {
        if (_board->TryAddedCell(tile, square)) {
            onBoard = true;
            break;
        }
    }
    if (!onBoard) _pocket->AddedCell(tile, nullptr);
    _comforts->History.Record(before, *_board, *_pocket);
    // The saves made by the listeners ran before Record, so this one is needed to store the new
    // undo step.
    Save();
    return onBoard;
}

// Once play is over the history is not touched, and a save follows only when a step was really
// taken back.
bool MathCrossGame::Undo() {
    if (!IsPlaying() || !_comforts->History.Undo(*_board, *_pocket)) return false;
    Save();
    return true;
}

bool MathCrossGame::Restart() {
    if (!IsPlaying() || !_comforts->History.Restart(*_board, *_pocket)) return false;
    // A fresh start is a fresh clock: the time spent before "Ulang" is not the time this board
    // took, and the statistics would count it against the pupil.
    if (const auto timer = GetGameModule<GameTimer>()) timer->SetSeconds(0);
    Save();
    return true;
}

void MathCrossGame::OnCompleteBoard() {
    // The time and hints of the win count once, also if the board is completed again.
    if (IsPlaying() && !_winCounted) {
        _winCounted = true;
        const auto timer = GetGameModule<GameTimer>();
        MathCrossStats::RecordWin(_difficult, timer ? timer->Seconds() : 0,
                                  _comforts->HintsUsed);
    }
    // Follows the counting above, which depends on IsPlaying still being true.
    EndGame(GameStateType::Win, GameEndReasonType::Unknown);
    Save();
}

void MathCrossGame::OnCollectRewardBoard(engine::Int2 /*square*/) {
    Save();
}

// The coin is on disk in the player's resources already; the board that no longer holds it goes
// to disk at once too, so a crash now cannot pay the same coin twice.
void MathCrossGame::OnChangeCoins(int32_t /*coins*/) {
    if (_mathCrossSavable) {
        _mathCrossSavable->WriteNow();
    } else {
        Save();
    }
}

// Raises only the count; _comforts was handed to the savable at construction, so a later save can
// carry it.
void MathCrossGame::OnPlaceLamp(CellPtr /*cell*/) {
    ++_comforts->HintsUsed;
}

// Saves first, so outside listeners of OnLockCell run after the save has been requested.
void MathCrossGame::OnLockCellLamp(CellPtr cell) {
    Save();
    OnLockCell.Invoke(cell);
}

}  // namespace morvik::mathcross
