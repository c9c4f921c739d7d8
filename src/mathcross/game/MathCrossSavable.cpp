/*
 * Moves a running level into its progress record and back. Save builds a LevelSaveModel from the
 * objects Init handed over, turns it into text and gives that to the progress service; Load parses
 * the same text without touching those objects, so it also works before Init. The service is
 * looked up through its handle on each use, and when it is gone the call does nothing or reports
 * no save.
 */
#include "mathcross/game/MathCrossSavable.h"

namespace morvik::mathcross {

MathCrossSavable::MathCrossSavable(int32_t levelNumber,
                                   LevelsProgressService* levelsProgressService)
    : _levelsProgressService(levelsProgressService), _levelNumber(levelNumber) {
    if (levelsProgressService) {
        levelsProgressService->OnSaveBegin += engine::Action<>::Bind(this, &MathCrossSavable::Save);
        _isListening = true;
    }
}

// The service would otherwise call a saver that is gone at its next write.
MathCrossSavable::~MathCrossSavable() {
    Destroy();
}

void MathCrossSavable::Init(LevelDifficult difficult, std::shared_ptr<Board> board,
                            std::shared_ptr<Pocket> pocket, std::shared_ptr<GameTimer> timer,
                            std::shared_ptr<RewardResourceModule> rewardResourceModule,
                            std::shared_ptr<const GameComforts> comforts) {
    _difficult = difficult;
    _board = std::move(board);
    _pocket = std::move(pocket);
    _timer = std::move(timer);
    _rewardResourceModule = std::move(rewardResourceModule);
    _comforts = std::move(comforts);
}

bool MathCrossSavable::IsExistSave() const {
    // Only Started counts, so a level stored as Done is not offered for continuing.
    LevelsProgressService* service = _levelsProgressService.Get();
    return service && service->IsExistProgress(_levelNumber, LevelProgressType::Started);
}

// The state is not checked here, so the text of a Done record is parsed too; ask IsExistSave first
// to tell the two apart.
std::optional<LevelSaveModel> MathCrossSavable::Load() const {
    LevelsProgressService* service = _levelsProgressService.Get();
    if (!service) return std::nullopt;
    LevelProgressRef record = service->GetProgress(_levelNumber, nullptr, false);
    if (!record->CustomData()) return std::nullopt;
    return LevelSaveModel::FromText(*record->CustomData());
}

// Clears the record only. Once Init has set the board and tray, the next Save fills it again.
void MathCrossSavable::ResetSave() {
    if (LevelsProgressService* service = _levelsProgressService.Get())
        service->ResetProgress(_levelNumber);
}

// Needs the board and tray from Init. The timer, coin counter and comforts may be missing and then
// leave their values at 0 or the model's defaults.
LevelSaveModel MathCrossSavable::MakeSaveModel() const {
    LevelSaveModel model;
    model.BoardSize = _board->Size();
    model.PocketSize = _pocket->MaxSize();
    model.Seconds = _timer ? _timer->Seconds() : 0;
    model.Difficult = _difficult;
    model.RewardResource = _rewardResourceModule ? _rewardResourceModule->Value() : 0;
    model.GridIndexes = _board->GridIndexes();
    model.RewardsIndexes = _board->RewardsIndexes();
    model.BoardCells = _board->Cells();
    model.PocketCells = _pocket->Cells();
    if (_comforts) {
        model.HintsUsed = _comforts->HintsUsed;
        model.UndoSteps = _comforts->History.Steps();
    }
    return model;
}

void MathCrossSavable::Save() {
    LevelsProgressService* service = _levelsProgressService.Get();
    // A save asked for before Init (the service may write while the game is still being built)
    // has no level to store yet.
    if (!service || !_board || !_pocket) return;
    service->SetProgress(
        _levelNumber, MakeSaveModel().ToText(),
        _board->IsComplete() ? LevelProgressType::Done : LevelProgressType::Started);
}

// Has to come before Destroy: once this saver has stopped listening, the service writes without
// collecting the live level.
void MathCrossSavable::WriteNow() {
    // The service's save asks this saver first, through OnSaveBegin.
    if (LevelsProgressService* service = _levelsProgressService.Get()) service->Save();
}

void MathCrossSavable::Destroy() {
    // Makes a second call harmless, as when the destructor follows an explicit Destroy.
    if (!_isListening) return;
    Save();
    _isListening = false;
    if (LevelsProgressService* service = _levelsProgressService.Get())
        service->OnSaveBegin -= engine::Action<>::Bind(this, &MathCrossSavable::Save);
}

}  // namespace morvik::mathcross
