// What the math-cross game tells the scene's view: the level it will play, once, while the game
// is being built and before the first equation check, so the check's colours reach tile views
// that already listen to their tiles. The game never draws; the view never builds the level.
#pragma once

#include <memory>

#include "game/RewardResourceModule.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/LevelDifficult.h"
#include "mathcross/model/Pocket.h"

namespace morvik::mathcross {

class IGameView {
public:
    virtual ~IGameView() = default;
    virtual void Init(LevelDifficult difficult, std::shared_ptr<Board> board,
                      std::shared_ptr<Pocket> pocket,
                      std::shared_ptr<RewardResourceModule> rewardResourceModule) = 0;
};

}  // namespace morvik::mathcross
