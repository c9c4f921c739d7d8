// The math-cross game's saver: it turns the running level into a LevelSaveModel and keeps its
// text, with the level's state (Started, or Done once the board is complete), in the progress
// record of its level number; and it reads that text back when a game is continued.
//
// It saves whenever the game asks, and also whenever the progress service is about to write its
// file, so the file always carries the latest state; the service's frame flush takes each save
// to the disk within its interval. Destroy (the game leaving, through the pause menu too) saves
// once more, so the timer's last seconds are kept. Without a progress service it saves and
// loads nothing. It listens to the service from construction until Destroy (or its end), and it
// saves nothing before Init has given it the level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "game/GameTimer.h"
#include "game/IGameModule.h"
#include "game/RewardResourceModule.h"
#include "mathcross/game/LevelSaveModel.h"
#include "mathcross/game/MoveHistory.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/LevelDifficult.h"
#include "mathcross/model/Pocket.h"
#include "services/LevelsProgressService.h"

namespace morvik::mathcross {

class MathCrossSavable : public ISavable, public IGameModule {
public:
    MathCrossSavable(int32_t levelNumber, LevelsProgressService* levelsProgressService);
    ~MathCrossSavable() override;
    MathCrossSavable(const MathCrossSavable&) = delete;
    MathCrossSavable& operator=(const MathCrossSavable&) = delete;

    void Init(LevelDifficult difficult, std::shared_ptr<Board> board,
              std::shared_ptr<Pocket> pocket, std::shared_ptr<GameTimer> timer,
              std::shared_ptr<RewardResourceModule> rewardResourceModule,
              std::shared_ptr<const GameComforts> comforts = nullptr);

    // Whether the level's record holds an unfinished game.
    bool IsExistSave() const;
    // The saved game of the level's record; none when there is no text or, with an error line,
    // when the text is not a usable saved game.
    std::optional<LevelSaveModel> Load() const;
    // Drops the level's saved game: the record goes back to no progress and no text.
    void ResetSave();
    // The live level as a record.
    LevelSaveModel MakeSaveModel() const;

    void Save() override;
    // Saves and has the service write its file now, not at the next flush: for changes that
    // must not be lost together with a file written at once elsewhere (a coin paid).
    void WriteNow();
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void Destroy() override;

private:
    engine::Handle<LevelsProgressService> _levelsProgressService;
    int32_t _levelNumber;
    bool _isListening = false;
    LevelDifficult _difficult = LevelDifficult::Unknown;
    std::shared_ptr<Board> _board;
    std::shared_ptr<Pocket> _pocket;
    std::shared_ptr<GameTimer> _timer;
    std::shared_ptr<RewardResourceModule> _rewardResourceModule;
    std::shared_ptr<const GameComforts> _comforts;
};

}  // namespace morvik::mathcross
