/*
 * Remembers a square and the shared coin counter; Collect pays before it destroys the marker,
 * because the payment is given the marker's element.
 */
#include "mathcross/views/RewardResourceView.h"

#include "engine/core/GameObject.h"

namespace morvik::mathcross {

void RewardResourceView::Init(engine::Int2 index,
                              std::shared_ptr<RewardResourceModule> rewardResourceModule) {
    _index = index;
    _rewardResourceModule = std::move(rewardResourceModule);
}

void RewardResourceView::Collect() {
    if (_rewardResourceModule) _rewardResourceModule->IncResource(COINS_PER_REWARD, Owner());
    engine::GameObject::Destroy(Owner());
}

}  // namespace morvik::mathcross
