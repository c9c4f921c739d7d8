#include "mathcross/game/MathCrossGame.h"

#include "engine/core/Log.h"
#include "frame/PupilNotices.h"
#include "mathcross/game/LampHint.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/DifficultRows.h"

namespace morvik::mathcross {

namespace {
constexpr const char* CoinId = "coin";
}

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

    if (savable) savable->Init(_difficult, _board, _pocket, timer, _rewardResourceModule);
    Save();
    AddListeners();
    if (gameView) gameView->Init(_difficult, _board, _pocket, _rewardResourceModule);
    MathCrossGame::InitHints();
    _board->CheckCrossState();
}

MathCrossGame::~MathCrossGame() {
    RemoveListeners();
}

void MathCrossGame::BuildLevel(MathCrossSavable* savable, int32_t& seconds, int32_t& coins) {
    if (!savable || !savable->IsExistSave()) {
        GenerateLevel(_difficult);
        return;
    }
    std::optional<LevelSaveModel> model = savable->Load();
    if (!model) {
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
    _difficult = model->Difficult;
}

void MathCrossGame::GenerateLevel(LevelDifficult difficult) {
    const DifficultConfig config =
        _config ? _config->GetDifficultConfig(difficult)
                : FindDifficultRow(difficult).value_or(DifficultRows.front());
    LevelModel level = LevelsGenerator().Generate(config);
    const auto pocketSize = static_cast<int32_t>(level.PocketCells.size());
    _board = std::make_shared<Board>(std::move(level.BoardCells), std::move(level.GridIndexes),
                                     std::move(level.RewardIndexes), level.Size);
    _pocket = std::make_shared<Pocket>(std::move(level.PocketCells), pocketSize);
}

void MathCrossGame::InitHints() {
    auto lamp = std::make_unique<LampHint>(_board, _pocket);
    lamp->OnLockCell += engine::Action<CellPtr>::Bind(this, &MathCrossGame::OnLockCellLamp);
    _hints.emplace();
    _hints->push_back(std::move(lamp));
}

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

void MathCrossGame::OnRemoveCellBoard(CellPtr cell) {
    _pocket->AddedCell(cell, nullptr);
    Save();
}

void MathCrossGame::OnAddedCellPocket(CellPtr cell) {
    _board->RemoveCell(cell);
    Save();
}

void MathCrossGame::OnRemoveCellPocket(CellPtr /*cell*/) {}

void MathCrossGame::OnCompleteBoard() {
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

void MathCrossGame::OnLockCellLamp(CellPtr cell) {
    Save();
    OnLockCell.Invoke(cell);
}

}  // namespace morvik::mathcross
