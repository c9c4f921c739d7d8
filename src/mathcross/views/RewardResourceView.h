// The coin lying on a board square. The board view places one per rewarded square; when a tile
// lands there the coin is collected once: one coin goes to the player at once through the game's
// coin counter, flying from the marker's place, and the marker is destroyed.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/RewardResourceModule.h"

namespace morvik::mathcross {

class RewardResourceView : public engine::Component {
    ENGINE_COMPONENT(RewardResourceView)

    static constexpr int32_t COINS_PER_REWARD = 1;

    // The board square in model coordinates.
    engine::Int2 Index() const { return _index; }

    void Init(engine::Int2 index, std::shared_ptr<RewardResourceModule> rewardResourceModule);
    // Pays the coin (without a counter nothing is paid) and destroys the marker at the end of the
    // frame, so the fly effect still finds where it started.
    void Collect();

private:
    engine::Int2 _index;
    std::shared_ptr<RewardResourceModule> _rewardResourceModule;
};

}  // namespace morvik::mathcross
